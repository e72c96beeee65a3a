/*
 * Puts the archive's errors and skipped lines into translated sentences for people. ArchiveTextsOf
 * walks a snapshot and gathers the results of the other functions as UTF-8 strings for the
 * exports. ErrorText is the base that the season, folder and aliases texts share. Two encodings
 * meet here: file names are decoded by Qt's file name rules, names from the aliases as
 * Windows-1251.
 */
#include "app/archive_texts.h"

#include <QCoreApplication>
#include <QFile>

#include "app/cp1251.h"
#include "app/error_message.h"
#include "league/errors.h"

namespace velmora {

namespace {}  // namespace

// Rethrowing is how the exception behind the pointer is reached. A null pointer gives an empty
// text, which ArchiveTextsOf relies on for a folder that was listed without error.
QString ErrorText(const std::exception_ptr& error) {
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return ErrorMessage(e);
    } catch (...) {
        return QCoreApplication::translate("ArchiveTexts", "Неизвестная ошибка.");
    }
}

QString SeasonProblemText(const SeasonData& season) {
    switch (season.status) {
    case SeasonStatus::Ok: return {};
    case SeasonStatus::Unreadable: return ErrorText(season.error);
    case SeasonStatus::Short: {
        // The counts are copied into a read report so that ShortLeagueFileMessage can word the
        // sentence from them.
        LeagueReadReport read;
        read.playersPromised = season.players_promised;
        read.gamesPromised = season.games_promised;
        read.playersRead = season.players_read;
        read.gamesRead = season.games_read;
        return ShortLeagueFileMessage(read) + QLatin1Char(' ') +
               QCoreApplication::translate("ArchiveTexts", "Показатели сезона не учтены.");
    }
    case SeasonStatus::DamagedScore:
        return QCoreApplication::translate("ArchiveTexts",
                                           "Испорчен счёт игры: %1 Показатели сезона не учтены.")
            .arg(ErrorText(season.error));
    }
    // Reached only by a value outside the enumeration. With no default case, a compiler can warn
    // when a new status is left out of the switch.
    return {};
}

QString AliasProblemText(const AliasProblem& problem) {
    QString what;
    switch (problem.kind) {
    case AliasProblem::Kind::NotUtf8:
        what = QCoreApplication::translate("ArchiveTexts", "строка не в кодировке UTF-8");
        break;
    case AliasProblem::Kind::NoSeparator:
        what = QCoreApplication::translate("ArchiveTexts", "нет знака «=» между старым и новым именем");
        break;
    case AliasProblem::Kind::EmptyName:
        what = QCoreApplication::translate("ArchiveTexts", "пустое имя по одну сторону от «=»");
        break;
    case AliasProblem::Kind::NotInCodePage:
        what = QCoreApplication::translate(
            "ArchiveTexts", "в имени есть знак, которого не может быть в файле лиги (Windows-1251)");
        break;
    case AliasProblem::Kind::SameName:
        what = QCoreApplication::translate("ArchiveTexts", "имя объединяется само с собой");
        break;
    case AliasProblem::Kind::Conflict:
        what = QCoreApplication::translate("ArchiveTexts", "это имя уже объединено с «%1» строкой выше")
                   .arg(FromCp1251(problem.other));
        break;
    case AliasProblem::Kind::Cycle:
        what = QCoreApplication::translate("ArchiveTexts", "строка замкнула бы круг имён");
        break;
    }
    // The reason goes in last because it may contain a player's name: a "%2" in that name would
    // otherwise be taken for a place to fill.
    return QCoreApplication::translate("ArchiveTexts", "%1, строка %2: %3; строка пропущена.")
        .arg(QString::fromLatin1(kAliasesFileName.data(), static_cast<qsizetype>(kAliasesFileName.size())))
        .arg(problem.line)
        .arg(what);
}

ArchiveTexts ArchiveTextsOf(const ArchiveSnapshot& snapshot) {
    ArchiveTexts texts;
    texts.folder_problem = ErrorText(snapshot.folder_error).toStdString();
    texts.season_problems.reserve(snapshot.archive.seasons.size());
    // One entry per season in the same order, empty for a season that is Ok, so season_problems[i]
    // belongs to seasons[i]. Skipping the empty ones would shift the rest.
    for (const auto& season : snapshot.archive.seasons)
        texts.season_problems.push_back(SeasonProblemText(*season).toStdString());
    // Unlike the folder's text, this one has a file name in front, so without the test it would
    // not be empty when there is no error.
    if (snapshot.aliases.error)
        texts.aliases_problem =
            (QString::fromLatin1(kAliasesFileName.data(), static_cast<qsizetype>(kAliasesFileName.size())) +
             QStringLiteral(": ") + ErrorText(snapshot.aliases.error))
                .toStdString();
    for (const AliasProblem& problem : snapshot.aliases.aliases.problems)
        texts.alias_problems.push_back(AliasProblemText(problem).toStdString());
    return texts;
}

// The reverse of QFile::encodeName, for names kept as the bytes the file system uses.
QString FileNameText(const std::string& name) {
    return QFile::decodeName(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
}

}  // namespace velmora
