#include "app/export_file.h"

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
