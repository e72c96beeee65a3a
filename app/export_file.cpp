/*
 * Takes a league through one export: finds the format's table row, computes the figures it asks
 * for, runs its writer and hands the bytes to the file writers or to the caller. The shorter
 * overloads fill in the interface language or the figures and pass on to fuller ones, so the
 * choice between whole bytes, pieces and several files is made in a few places. The path checks
 * stand apart: the writing functions do not call them, so a caller runs them first.
 */
#include "app/export_file.h"

#include <QCoreApplication>
#include <QFile>
#include <exception>
#include <utility>

#include "app/language.h"
#include "app/league_pictures.h"
#include "app/race_pictures.h"
#include "files/disk.h"
#include "files/html_report.h"

namespace velmora {

namespace {

// Asks for no more than the row's `figures`, so a format with 0 there, such as games-csv, requests
// no part.
LeagueFigures FiguresFor(ExportFormat format, const League& league) {
    return ComputeLeagueFigures(league, {}, ExportFigureParts(format));
}

}  // namespace

std::vector<std::string> ExportFilePaths(ExportFormat format, const std::string& output) {
    if (ExportFormatOf(format).write_picture)
        return PicturePaths(output);
    std::vector<std::string> paths;
    if (format == ExportFormat::Page) {
        for (const std::string_view picture : kRacePictureNames)
            paths.push_back(SiblingPath(output, picture));
    }
    // The page goes last: ExportOutputClash tells it from its pictures by that place.
    paths.push_back(output);
    return paths;
}

// The first clash found is the answer: a path that is the league file is looked for first, then
// two paths that are one file. Both outer loops test i before lowering it, because an unsigned i
// can never be below 0.
QString ExportOutputClash(ExportFormat format, const std::string& output, const std::string& league) {
    const std::vector<std::string> paths = ExportFilePaths(format, output);
    const bool page = format == ExportFormat::Page;
    // The page is the last of its files; its own name is the one the user chose.
    for (std::size_t i = paths.size(); i-- > 0;) {
        if (league.empty() || !NamesSameFile(paths[i], league))
            continue;
        const QString name = QFile::decodeName(paths[i].c_str());
        // With four pictures and the page, the page has i = 4, and 4 + 1 < 5 is false, so it gets
        // the general message; a picture at 0 to 3 gets the one that calls it a picture.
        return page && i + 1 < paths.size()
                   ? QCoreApplication::translate(
                         "ExportFile", "Картинка страницы %1 — это сам файл лиги: выгрузка заменила бы лигу.")
                         .arg(name)
                   : QCoreApplication::translate("ExportFile",
                                                 "%1 — это сам файл лиги: выгрузка заменила бы лигу.")
                         .arg(name);
    }
    for (std::size_t i = paths.size(); i-- > 0;) {
        // As j stays below i, each pair is compared once: five paths take at most 4 + 3 + 2 + 1 =
        // 10 comparisons.
        for (std::size_t j = 0; j < i; ++j) {
            if (!NamesSameFile(paths[i], paths[j]))
                continue;
            const QString later = QFile::decodeName(paths[i].c_str());
            const QString earlier = QFile::decodeName(paths[j].c_str());
            // The two-argument arg() fills both markers in one pass, so a file name that itself
            // contains "%2" is left as it is.
            return i + 1 == paths.size()
                       ? QCoreApplication::translate(
                             "ExportFile",
                             "Страница %1 легла бы на свою же картинку %2: выберите для страницы другое имя.")
                             .arg(later, earlier)
                       : QCoreApplication::translate("ExportFile",
                                                     "Картинки страницы %1 и %2 — один и тот же файл.")
                             .arg(earlier, later);
        }
    }
    return {};
}

std::string ExportBytes(ExportFormat format, const League& league, const LeagueFigures& figures,
                        Language language) {
    return ExportFormatOf(format).write(league, figures, language);
}

std::string ExportBytes(ExportFormat format, const League& league, const LeagueFigures& figures) {
    return ExportBytes(format, league, figures, InterfaceLanguage());
}

std::string ExportBytes(ExportFormat format, const League& league, Language language) {
    return ExportBytes(format, league, FiguresFor(format, league), language);
}

std::string ExportBytes(ExportFormat format, const League& league) {
    return ExportBytes(format, league, InterfaceLanguage());
}

void ExportPieces(ExportFormat format, const League& league, Language language,
                  const std::function<void(std::string_view)>& write) {
    const ExportFormatRow& row = ExportFormatOf(format);
    // Computed before `write` is first called, so a throw here sends nothing out.
    const LeagueFigures figures = FiguresFor(format, league);
    if (row.stream != nullptr)
        row.stream(league, figures, language, write);
    else
        write(row.write(league, figures, language));
}

void ExportPieces(ExportFormat format, const League& league,
                  const std::function<void(std::string_view)>& write) {
    ExportPieces(format, league, InterfaceLanguage(), write);
}

void WriteExport(ExportFormat format, const League& league, const LeagueFigures& figures,
                 const std::string& path, Language language) {
    const ExportFormatRow& row = ExportFormatOf(format);
    if (row.stream != nullptr) {
        // Into the file as it is made: an export of megabyte names may be hundreds of megabytes.
        WriteFileSafelyInPieces(
            path, [&](const BytePieces& write) { row.stream(league, figures, language, write); });
        return;
    }
    // The bytes are complete before a file is touched, so a writer that throws leaves the disk as
    // it was.
    std::string bytes = row.write(league, figures, language);
    if (row.files)
        // The file and those beside it land together or not at all.
        WriteFilesSafely(row.files(path, std::move(bytes)));
    else
        WriteFileSafely(path, bytes);
}

void WriteExport(ExportFormat format, const League& league, const LeagueFigures& figures,
                 const std::string& path) {
    WriteExport(format, league, figures, path, InterfaceLanguage());
}

void WriteExport(ExportFormat format, const League& league, const std::string& path, Language language) {
    WriteExport(format, league, FiguresFor(format, league), path, language);
}

void WriteExport(ExportFormat format, const League& league, const std::string& path) {
    WriteExport(format, league, path, InterfaceLanguage());
}

std::string ExportBytes(ExportFormat format, const League& league, const PictureOptions& options) {
    const ExportFormatRow& row = ExportFormatOf(format);
    if (!row.write_picture)
        return ExportBytes(format, league);
    return row.write_picture(league, FiguresFor(format, league), options);
}

void WriteExport(ExportFormat format, const League& league, const std::string& path,
                 const PictureOptions& options) {
    WriteExport(format, league, path, options, InterfaceLanguage());
}

// `language` reaches just the formats without `write_picture`; a picture writer takes no language.
void WriteExport(ExportFormat format, const League& league, const std::string& path,
                 const PictureOptions& options, Language language) {
    const ExportFormatRow& row = ExportFormatOf(format);
    if (!row.write_picture) {
        WriteExport(format, league, path, language);
        return;
    }
    // `files` is called without a null check: a row that sets `write_picture` must set `files`
    // too, as the four PNG rows do.
    WriteFilesSafely(row.files(path, row.write_picture(league, FiguresFor(format, league), options)));
}

}  // namespace velmora
