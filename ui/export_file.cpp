#include "ui/export_file.h"

#include "files/disk.h"
#include "files/html_report.h"
#include "files/text_report.h"
#include "league/race_stats.h"
#include "league/standings.h"
#include "ui/pdf_export.h"
#include "ui/race_pictures.h"

namespace velmora {

namespace {

// The old page as the window makes it: the standings and then the games page's race counters are
// computed first, so that a damaged score stops the export where the window would stop it.
std::string OldPageBytes(const League& league) {
    StatsArray stats;
    const std::vector<ResultRow> rows = CalcResults(league, stats);
    CountMapsLost(league.games);
    CountMapsWon(league.games);
    return WriteHtmlPage(rows, league.games);
}

}  // namespace

bool ExportGoesToStdout(ExportFormat format) {
    return format == ExportFormat::Text || format == ExportFormat::Json || format == ExportFormat::Csv ||
           format == ExportFormat::GamesCsv;
}

std::string ExportBytes(ExportFormat format, const League& league) {
    switch (format) {
    case ExportFormat::Text: {
        StatsArray stats;
        CalcResults(league, stats);
        return WriteTextReport(league, stats);
    }
    case ExportFormat::Page: return OldPageBytes(league);
    case ExportFormat::Html: return WriteHtml5Page(league);
    case ExportFormat::Json: return WriteJson(league);
    case ExportFormat::Csv: return WriteStandingsCsv(league);
    case ExportFormat::GamesCsv: return WriteGamesCsv(league);
    case ExportFormat::Pdf: return WritePdf(league);
    }
    return {};
}

void WriteExport(ExportFormat format, const League& league, const std::string& path) {
    if (format == ExportFormat::Page) {
        // The page and its pictures land together or not at all.
        WriteFilesSafely(PageWithPictureFiles(path, OldPageBytes(league)));
        return;
    }
    WriteFileSafely(path, ExportBytes(format, league));
}

}  // namespace velmora
