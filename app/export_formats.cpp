#include "app/export_formats.h"

#include <QtGlobal>
#include <iterator>

#include "app/pdf_export.h"
#include "app/race_pictures.h"
#include "files/csv_export.h"
#include "files/html5_export.h"
#include "files/html_report.h"
#include "files/json_export.h"
#include "files/text_report.h"

namespace velmora {

namespace {

std::string TextReportBytes(const League& league, const LeagueFigures& figures, Language /*language*/) {
    StatsArray stats;
    FillStatsRecords(league, figures.standings, stats);
    return WriteTextReport(league, stats);
}

// The old page as the window makes it: the standings and then the games page's race counters
// stop it where a damaged score would stop the window.
std::string OldPageBytes(const League& league, const LeagueFigures& figures, Language /*language*/) {
    ThrowRacesError(figures);
    return WriteHtmlPage(ResultRows(league, figures.standings), league.games);
}

std::string GamesCsvBytes(const League& league, const LeagueFigures& /*figures*/, Language language) {
    return WriteGamesCsv(league, language);
}

// The JSON's keys and values are the same in every language.
std::string JsonBytes(const League& league, const LeagueFigures& figures, Language /*language*/) {
    return WriteJson(league, figures);
}

std::string StandingsCsvBytes(const League& league, const LeagueFigures& figures, Language language) {
    return WriteStandingsCsv(league, figures, language);
}

std::string Html5Bytes(const League& league, const LeagueFigures& figures, Language language) {
    return WriteHtml5Page(league, figures, language);
}

std::string PdfBytes(const League& league, const LeagueFigures& figures, Language language) {
    return WritePdf(league, figures, language);
}

constexpr ExportFormatRow kFormats[] = {
    {.format = ExportFormat::Text,
     .name = "text",
     .file_type = QT_TRANSLATE_NOOP("ExportFormats", "Text Files"),
     .extension = "txt",
     .figures = kStandingsFigures,
     .to_stdout = true,
     .needs_gui = false,
     .write = TextReportBytes},
    {.format = ExportFormat::Page,
     .name = "page",
     .file_type = QT_TRANSLATE_NOOP("ExportFormats", "HTML Files"),
     .extension = "htm",
     .figures = kStandingsFigures | kRaceFigures,
     .to_stdout = false,
     .needs_gui = true,
     .write = OldPageBytes,
     .files = PageWithPictureFiles},
    {.format = ExportFormat::Html,
     .name = "html",
     .file_type = QT_TRANSLATE_NOOP("ExportFormats", "HTML5 Files"),
     .extension = "html",
     .figures = kHtml5PageFigures,
     .to_stdout = false,
     .needs_gui = false,
     .write = Html5Bytes,
     .menu_action = "ActionExportHtml",
     .menu_text = QT_TRANSLATE_NOOP("ExportFormats", "Страница HTML5...")},
    {.format = ExportFormat::Json,
     .name = "json",
     .file_type = QT_TRANSLATE_NOOP("ExportFormats", "JSON Files"),
     .extension = "json",
     .figures = kJsonFigures,
     .to_stdout = true,
     .needs_gui = false,
     .write = JsonBytes,
     .menu_action = "ActionExportJson",
     .menu_text = QT_TRANSLATE_NOOP("ExportFormats", "JSON...")},
    {.format = ExportFormat::Csv,
     .name = "csv",
     .file_type = QT_TRANSLATE_NOOP("ExportFormats", "CSV Files"),
     .extension = "csv",
     .figures = kStandingsCsvFigures,
     .to_stdout = true,
     .needs_gui = false,
     .write = StandingsCsvBytes,
     .menu_action = "ActionExportCsv",
     .menu_text = QT_TRANSLATE_NOOP("ExportFormats", "CSV таблица...")},
    {.format = ExportFormat::GamesCsv,
     .name = "games-csv",
     .file_type = QT_TRANSLATE_NOOP("ExportFormats", "CSV Files"),
     .extension = "csv",
     .figures = 0,
     .to_stdout = true,
     .needs_gui = false,
     .write = GamesCsvBytes,
     .menu_action = "ActionExportGamesCsv",
     .menu_text = QT_TRANSLATE_NOOP("ExportFormats", "CSV игры..."),
     .name_suffix = "-games"},
    {.format = ExportFormat::Pdf,
     .name = "pdf",
     .file_type = QT_TRANSLATE_NOOP("ExportFormats", "PDF Files"),
     .extension = "pdf",
     .figures = kPdfFigures,
     .to_stdout = false,
     .needs_gui = true,
     .write = PdfBytes,
     .menu_action = "ActionExportPdf",
     .menu_text = QT_TRANSLATE_NOOP("ExportFormats", "PDF...")},
};

// ExportFormatOf looks a row up by the format's value.
constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < std::size(kFormats); ++i)
        if (static_cast<std::size_t>(kFormats[i].format) != i)
            return false;
    return true;
}
static_assert(InEnumOrder(), "the rows of kFormats follow ExportFormat's order");

}  // namespace

std::span<const ExportFormatRow> ExportFormats() {
    return kFormats;
}

const ExportFormatRow& ExportFormatOf(ExportFormat format) {
    return kFormats[static_cast<std::size_t>(format)];
}

std::optional<ExportFormat> ExportFormatByName(std::string_view name) {
    for (const ExportFormatRow& row : kFormats)
        if (row.name == name)
            return row.format;
    return std::nullopt;
}

std::string_view ExportFormatName(ExportFormat format) {
    const auto i = static_cast<std::size_t>(format);
    return i < std::size(kFormats) ? kFormats[i].name : std::string_view();
}

unsigned ExportFigureParts(ExportFormat format) {
    return ExportFormatOf(format).figures;
}

std::string ExportFileFilter(const ExportFormatRow& row) {
    std::string filter(row.file_type);
    filter += "|*.";
    filter += row.extension;
    return filter;
}

}  // namespace velmora
