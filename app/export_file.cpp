#include "app/export_file.h"

#include <QCoreApplication>
#include <QFile>
#include <exception>

#include "app/pdf_export.h"
#include "app/race_pictures.h"
#include "files/disk.h"
#include "files/html_report.h"
#include "files/text_report.h"

namespace velmora {

namespace {

// The old page as the window makes it: the standings and then the games page's race counters
// stop it where a damaged score would stop the window.
std::string OldPageBytes(const League& league, const LeagueFigures& figures) {
    if (figures.races_error)
        std::rethrow_exception(figures.races_error);
    return WriteHtmlPage(figures.rows, league.games);
}

LeagueFigures FiguresFor(ExportFormat format, const League& league) {
    return ComputeLeagueFigures(league, {}, ExportFigureParts(format));
}

}  // namespace

bool ExportGoesToStdout(ExportFormat format) {
    return format == ExportFormat::Text || format == ExportFormat::Json || format == ExportFormat::Csv ||
           format == ExportFormat::GamesCsv;
}

std::vector<std::string> ExportFilePaths(ExportFormat format, const std::string& output) {
    std::vector<std::string> paths;
    if (format == ExportFormat::Page) {
        for (const std::string_view picture : kRacePictureNames)
            paths.push_back(SiblingPath(output, picture));
    }
    paths.push_back(output);
    return paths;
}

QString ExportOutputClash(ExportFormat format, const std::string& output, const std::string& league) {
    const std::vector<std::string> paths = ExportFilePaths(format, output);
    const bool page = format == ExportFormat::Page;
    // The page is the last of its files; its own name is the one the user chose.
    for (std::size_t i = paths.size(); i-- > 0;) {
        if (league.empty() || !NamesSameFile(paths[i], league))
            continue;
        const QString name = QFile::decodeName(paths[i].c_str());
        return page && i + 1 < paths.size()
                   ? QCoreApplication::translate(
                         "ExportFile", "Картинка страницы %1 — это сам файл лиги: выгрузка заменила бы лигу.")
                         .arg(name)
                   : QCoreApplication::translate("ExportFile",
                                                 "%1 — это сам файл лиги: выгрузка заменила бы лигу.")
                         .arg(name);
    }
    for (std::size_t i = paths.size(); i-- > 0;) {
        for (std::size_t j = 0; j < i; ++j) {
            if (!NamesSameFile(paths[i], paths[j]))
                continue;
            const QString later = QFile::decodeName(paths[i].c_str());
            const QString earlier = QFile::decodeName(paths[j].c_str());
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

std::string ExportBytes(ExportFormat format, const League& league, const LeagueFigures& figures) {
    switch (format) {
    case ExportFormat::Text: return WriteTextReport(league, figures.stats);
    case ExportFormat::Page: return OldPageBytes(league, figures);
    case ExportFormat::Html: return WriteHtml5Page(league, figures);
    case ExportFormat::Json: return WriteJson(league, figures);
    case ExportFormat::Csv: return WriteStandingsCsv(league, figures);
    case ExportFormat::GamesCsv: return WriteGamesCsv(league);
    case ExportFormat::Pdf: return WritePdf(league, figures);
    }
    return {};
}

std::string ExportBytes(ExportFormat format, const League& league) {
    return ExportBytes(format, league, FiguresFor(format, league));
}

void WriteExport(ExportFormat format, const League& league, const LeagueFigures& figures,
                 const std::string& path) {
    if (format == ExportFormat::Page) {
        // The page and its pictures land together or not at all.
        WriteFilesSafely(PageWithPictureFiles(path, OldPageBytes(league, figures)));
        return;
    }
    WriteFileSafely(path, ExportBytes(format, league, figures));
}

void WriteExport(ExportFormat format, const League& league, const std::string& path) {
    WriteExport(format, league, FiguresFor(format, league), path);
}

}  // namespace velmora
