/*
 * Writes an archive folder out as a static site or as JSON and turns each outcome into an exit
 * status. RunArchiveExport reads one snapshot, complains on standard error about what could not be
 * read, and gives that same snapshot to the writer. The clash checks come before any write: the
 * site's needs only the two paths and so runs before the read, while the JSON's needs the season
 * names found by it. File functions get paths as encoded bytes in std::string; messages show them
 * as QString.
 */
#include "app/archive_export.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "app/archive_texts.h"
#include "app/error_message.h"
#include "files/archive_disk.h"
#include "files/archive_json.h"
#include "files/archive_site.h"
#include "files/disk.h"

namespace velmora {

namespace {

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString Shown(const std::string& path) {
    return QDir::toNativeSeparators(FileNameText(path));
}

// One line on standard error, as the league exports write theirs.
void Complain(const QString& message) {
    QString line = message;
    // An error text may hold line breaks; as spaces they keep one complaint to one line, so a
    // script can read the output line by line.
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray bytes = (QStringLiteral("velmora: ") + line + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

// Both "a" and "a/" with "b.vlm" give "a/b.vlm", so a folder typed with a trailing slash matches
// too.
std::string Joined(const std::string& folder, const std::string& name) {
    return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

bool IsSeasonFileName(const QString& name) {
    return name.endsWith(QLatin1String(".vlm"), Qt::CaseInsensitive);
}

}  // namespace

QString SiteOutputClash(const std::string& output, const std::string& archive) {
    // Two separate cases: the output is the archive itself, or a folder above it, as /data is for
    // an archive in /data/league. Replacing either would take the season files with it.
    if (NamesSameFile(output, archive) || FolderHolds(output, archive))
        return QCoreApplication::translate(
                   "ArchiveExport",
                   "сайт заменяет свою папку целиком, а в %1 лежит сам архив %2: выберите другую папку")
            .arg(Shown(output), Shown(archive));
    return {};
}

QString JsonOutputClash(const std::string& output, const ArchiveSnapshot& snapshot) {
    // Goes over all seasons of the snapshot, those that could not be read included, so a damaged
    // season file is not replaced either.
    for (const auto& season : snapshot.archive.seasons) {
        const std::string path = Joined(snapshot.folder, season->file);
        if (NamesSameFile(output, path))
            return QCoreApplication::translate("ArchiveExport",
                                               "%1 — это файл сезона архива: выгрузка не заменяет файлы лиг")
                .arg(Shown(output));
    }
    const std::string aliases = Joined(snapshot.folder, std::string(kAliasesFileName));
    if (NamesSameFile(output, aliases))
        return QCoreApplication::translate("ArchiveExport",
                                           "%1 — это список переименований архива: выгрузка его не заменяет")
            .arg(Shown(output));
    const QFileInfo file(FileNameText(output));
    // The file need not exist yet. absolutePath() resolves a bare name against the current folder,
    // so "new.vlm" given from inside the archive is caught, while "new.json" there passes.
    if (IsSeasonFileName(file.fileName()) && NamesSameFile(LocalPath(file.absolutePath()), snapshot.folder))
        return QCoreApplication::translate("ArchiveExport",
                                           "%1 лёг бы в архив как ещё один сезон: выберите другое имя")
            .arg(Shown(output));
    return {};
}

void WriteSite(const ArchiveSnapshot& snapshot, const std::string& output) {
    // The site is made from the snapshot before WriteFolderSafely is entered, so an exception
    // while making it leaves the output folder as it was.
    WriteFolderSafely(output, WriteArchiveSite(snapshot, ArchiveTextsOf(snapshot)), kSiteMarker);
}

QString FolderRefusedText(const std::exception& error, const QString& output) {
    // Whatever is not a NotAFolder refusal, an exception of another type included, gets the text
    // about other files below; call this for a FolderRefusedError only.
    const auto* refused = dynamic_cast<const FolderRefusedError*>(&error);
    if (refused != nullptr && refused->kind() == FolderRefusedError::Kind::NotAFolder)
        return QCoreApplication::translate("ArchiveExport", "%1 — не папка: сайт пишется в папку")
            .arg(output);
    return QCoreApplication::translate(
               "ArchiveExport",
               "в папке %1 уже лежат другие файлы, а сайт заменяет папку целиком: выберите пустую папку "
               "или папку прежнего сайта")
        .arg(output);
}

int RunArchiveExport(const CommandLine& command) {
    // Any format but Site takes the JSON path below.
    const bool site = command.format == ExportFormat::Site;
    const std::string archive = LocalPath(command.league);
    const std::string output = LocalPath(command.output);
    if (site) {
        if (const QString clash = SiteOutputClash(output, archive); !clash.isEmpty()) {
            Complain(clash);
            return kExitUsage;
        }
    }
    // The leagues themselves are kept for the site alone, as WriteSite needs them; the JSON is
    // written from a snapshot without them.
    const auto snapshot =
        ReadArchiveFolder(archive, {.allow_short = command.allowShort, .keep_leagues = site});
    if (snapshot->folder_error) {
        Complain(command.league + QStringLiteral(": ") + ErrorText(snapshot->folder_error));
        return kExitLeagueUnreadable;
    }
    // What cannot be read is said, and the rest exported.
    int seasons = 0;
    // The count only decides whether there is anything to export. Seasons with a problem stay in
    // the snapshot, and ArchiveTextsOf passes their texts to the writers.
    for (const auto& season : snapshot->archive.seasons) {
        if (season->ok())
            ++seasons;
        else
            Complain(Shown(Joined(archive, season->file)) + QStringLiteral(": ") +
                     SeasonProblemText(*season));
    }
    // Trouble with the aliases is reported but does not change the exit status.
    if (snapshot->aliases.error)
        Complain(Shown(Joined(archive, std::string(kAliasesFileName))) + QStringLiteral(": ") +
                 ErrorText(snapshot->aliases.error));
    for (const AliasProblem& problem : snapshot->aliases.aliases.problems)
        Complain(command.league + QStringLiteral(": ") + AliasProblemText(problem));
    // An empty folder and one where every season failed end with the same status; only the message
    // tells them apart.
    if (seasons == 0) {
        Complain(
            snapshot->archive.seasons.empty()
                ? QCoreApplication::translate("ArchiveExport", "%1: в папке нет ни одного файла лиги (.vlm)")
                      .arg(command.league)
                : QCoreApplication::translate("ArchiveExport", "%1: ни один сезон архива не прочитан")
                      .arg(command.league));
        return kExitLeagueUnreadable;
    }

    if (site) {
        // Handlers are tried in order, so the general one must stay last. A refused folder counts
        // as a usage error, since choosing another folder cures it; the others mean that writing
        // failed.
        try {
            WriteSite(*snapshot, output);
        } catch (const FolderRefusedError& error) {
            Complain(FolderRefusedText(error, command.output));
            return kExitUsage;
        } catch (const FileWriteError& error) {
            Complain(Shown(error.path()) + QStringLiteral(": ") + ErrorMessage(error));
            return kExitOutputUnwritable;
        } catch (const std::exception& error) {
            Complain(command.output + QStringLiteral(": ") + ErrorMessage(error));
            return kExitOutputUnwritable;
        }
        return kExitOk;
    }

    const std::string bytes = WriteArchiveJson(*snapshot, ArchiveTextsOf(*snapshot));
    if (command.output.isEmpty()) {
        const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        // fwrite may only have filled the buffer, so a full disk can show up first at the flush;
        // without that check a cut-off export would end with kExitOk.
        if (written != bytes.size() || std::fflush(stdout) != 0 || std::ferror(stdout)) {
            Complain(QCoreApplication::translate("CommandLine", "стандартный вывод: запись не удалась"));
            return kExitOutputUnwritable;
        }
        return kExitOk;
    }
    // Checked only for a named file, after standard output has been dealt with, and before
    // WriteFileSafely can replace anything.
    if (const QString clash = JsonOutputClash(output, *snapshot); !clash.isEmpty()) {
        Complain(clash);
        return kExitUsage;
    }
    try {
        WriteFileSafely(output, bytes);
    } catch (const std::exception& error) {
        Complain(command.output + QStringLiteral(": ") + ErrorMessage(error));
        return kExitOutputUnwritable;
    }
    return kExitOk;
}

}  // namespace velmora
