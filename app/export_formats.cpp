/*
 * Keeps a constant table that says how each export format is named, offered and written, and gives
 * read access to it. The small functions before the table are adapters: they fit writers with
 * differing parameter lists to the function pointer types a row can hold, so a caller runs a
 * format through its row without knowing the writer behind it. A row's position equals its enum
 * value, which is checked at compile time and makes lookup by format plain indexing.
 */
#include "app/export_formats.h"

#include <QtGlobal>
#include <iterator>

#include "app/league_pictures.h"
#include "app/pdf_export.h"
#include "app/race_pictures.h"
#include "files/chat_tables.h"
#include "files/csv_export.h"
#include "files/html5_export.h"
#include "files/html_report.h"
#include "files/ics_export.h"
#include "files/json_export.h"
#include "files/rounds_text.h"
#include "files/text_report.h"

namespace velmora {

namespace {

// WriteTextReport takes records rather than figures, so the standings are first put into a
// StatsArray; the Text row asks for kStandingsFigures for this reason.
std::string TextReportBytes(const League& league, const LeagueFigures& figures, Language /*language*/) {
    StatsArray stats;
    FillStatsRecords(league, figures.standings, stats);
    return WriteTextReport(league, stats);
}

// The old page as the window makes it: the standings and then the games page's race counters
// stop it where a damaged score would stop the window.
std::string OldPageBytes(const League& league, const LeagueFigures& figures, Language /*language*/) {
    // Comes before the rows are built, so that a throw here costs no work on the page. The Page
    // row asks for kRaceFigures beside kStandingsFigures, as both this check and the rows read
    // `figures`.
    ThrowRacesError(figures);
    // `rows` is a local vector, so its entries can be emptied without touching the league or the
    // figures. Swapping with a fresh string gives a long buffer back at once, where clear() would
    // usually keep the capacity.
    std::vector<ResultRow> rows = ResultRows(league, figures.standings);
    // The page shows the names, not the entries: a name may be megabytes long.
    for (ResultRow& row : rows)
        std::string().swap(row.entry);
    return WriteHtmlPage(rows, league.games);
}

// Ignores the figures, so its row can ask for 0 parts: the games come from the league itself.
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

// A plain function pointer cannot carry the picture kind along, so the kind is a template argument
// and each PNG row names its own instance. PicturesPng makes one string of the pictures, and the
// row's `files` turns that string into paths with their bytes.
template <PictureKind K>
std::string PicturesBytes(const League& league, const LeagueFigures& figures, const PictureOptions& options) {
    return PicturesPng(LeaguePictures(K, league, figures, options));
}

// The pictures' words are the installed translator's.
template <PictureKind K>
std::string DefaultPicturesBytes(const League& league, const LeagueFigures& figures, Language /*language*/) {
    // The empty braces are a default PictureOptions, so `write` gives the same as `write_picture`
    // called with default options.
    return PicturesBytes<K>(league, figures, {});
}

using Pieces = std::function<void(std::string_view)>;

// The extra `write` argument picks the overload that hands out pieces. This function and
// GamesCsvBytes have to yield the same bytes, since callers choose between them just by whether
// `stream` is set.
void GamesCsvPieces(const League& league, const LeagueFigures& /*figures*/, Language language,
                    const Pieces& write) {
    WriteGamesCsv(league, language, write);
}

void JsonPieces(const League& league, const LeagueFigures& figures, Language /*language*/,
                const Pieces& write) {
    WriteJson(league, figures, write);
}

void StandingsCsvPieces(const League& league, const LeagueFigures& figures, Language language,
                        const Pieces& write) {
    WriteStandingsCsv(league, figures, language, write);
}

void Html5Pieces(const League& league, const LeagueFigures& figures, Language language, const Pieces& write) {
    WriteHtml5Page(league, figures, language, write);
}

// A writer whose bytes are the same in every language.
template <std::string (*Write)(const League&, const LeagueFigures&)>
std::string Neutral(const League& league, const LeagueFigures& figures, Language /*language*/) {
    // The row's pointer type has a language parameter that `Write` lacks, and this wrapper drops
    // it. Writers such as WriteChatTable already take a language and stand in the table directly.
    return Write(league, figures);
}

// Fields left out of a row keep the defaults of ExportFormatRow, so null means "not offered" or
// "no such writer". Those given must stand in the order the struct declares them, or the row does
// not compile. `stream` and `to_stdout` are independent: html is streamed into its file yet is not
// meant for standard output. A row with `write_picture` needs `files` as well, and one with a null
// `write` must set `archive`. QT_TRANSLATE_NOOP only marks a text for the translation tools, so
// the table holds the untranslated words.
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
     .stream = Html5Pieces,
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
     .stream = JsonPieces,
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
     .stream = StandingsCsvPieces,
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
     .stream = GamesCsvPieces,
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
    {.format = ExportFormat::Rounds,
     .name = "rounds",
     .file_type = "Text Files",
     .extension = "txt",
     .figures = kRoundsTextFigures,
     .to_stdout = true,
     .needs_gui = false,
     .write = Neutral<WriteRoundsText>,
     .menu_action = "ActionExportRounds",
     .menu_text = QT_TRANSLATE_NOOP("ExportFormats", "Туры текстом..."),
     .name_suffix = "-rounds"},
    {.format = ExportFormat::Ics,
     .name = "ics",
     .file_type = "iCalendar Files",
     .extension = "ics",
     .figures = kIcsFigures,
     .to_stdout = true,
     .needs_gui = false,
     .write = Neutral<WriteIcs>,
     .menu_action = "ActionExportIcs",
     .menu_text = QT_TRANSLATE_NOOP("ExportFormats", "Календарь туров (iCalendar)...")},
    // The archive's: a static site in a folder of its own, and JSON.
    {.format = ExportFormat::Site,
     .name = "site",
     .file_type = "",
     .extension = "",
     .figures = 0,
     .to_stdout = false,
     .needs_gui = false,
     .write = nullptr,
     .archive = true},
    {.format = ExportFormat::ArchiveJson,
     .name = "archive-json",
     .file_type = "JSON Files",
     .extension = "json",
     .figures = 0,
     .to_stdout = true,
     .needs_gui = false,
     .write = nullptr,
     .archive = true},
    {.format = ExportFormat::Markdown,
     .name = "markdown",
     .file_type = "Markdown Files",
     .extension = "md",
     .figures = kChatTableFigures,
     .to_stdout = true,
     .needs_gui = false,
     .write = WriteMarkdownTable,
     .copy_action = "ActionCopyMarkdown",
     .copy_text = QT_TRANSLATE_NOOP("ExportFormats", "Markdown (таблица для сайтов и чатов)")},
    {.format = ExportFormat::Chat,
     .name = "chat",
     .file_type = "Text Files",
     .extension = "txt",
     .figures = kChatTableFigures,
     .to_stdout = true,
     .needs_gui = false,
     .write = WriteChatTable,
     .copy_action = "ActionCopyChat",
     .copy_text = QT_TRANSLATE_NOOP("ExportFormats", "Для чата (моноширинный блок)"),
     .name_suffix = "-chat"},
    {.format = ExportFormat::Bbcode,
     .name = "bbcode",
     .file_type = "Text Files",
     .extension = "txt",
     .figures = kChatTableFigures,
     .to_stdout = true,
     .needs_gui = false,
     .write = WriteBbcodeTable,
     .copy_action = "ActionCopyBbcode",
     .copy_text = QT_TRANSLATE_NOOP("ExportFormats", "BBCode (таблица для форумов)"),
     .name_suffix = "-bbcode"},
    {.format = ExportFormat::PngStandings,
     .name = "png-standings",
     .file_type = "PNG Images",
     .extension = "png",
     .figures = kStandingsFigures,
     .to_stdout = false,
     .needs_gui = true,
     .write = DefaultPicturesBytes<PictureKind::Standings>,
     .files = PictureFiles,
     .menu_action = "ActionExportPngStandings",
     .menu_text = QT_TRANSLATE_NOOP("ExportFormats", "Картинка: турнирная таблица (PNG)..."),
     .write_picture = PicturesBytes<PictureKind::Standings>,
     .name_suffix = "-standings"},
    {.format = ExportFormat::PngCrosstable,
     .name = "png-crosstable",
     .file_type = "PNG Images",
     .extension = "png",
     .figures = kCrosstableFigures,
     .to_stdout = false,
     .needs_gui = true,
     .write = DefaultPicturesBytes<PictureKind::Crosstable>,
     .files = PictureFiles,
     .menu_action = "ActionExportPngCrosstable",
     .menu_text = QT_TRANSLATE_NOOP("ExportFormats", "Картинка: перекрёстная таблица (PNG)..."),
     .write_picture = PicturesBytes<PictureKind::Crosstable>,
     .name_suffix = "-crosstable"},
    {.format = ExportFormat::PngRaces,
     .name = "png-races",
     .file_type = "PNG Images",
     .extension = "png",
     .figures = kMatchupFigures | kRaceFigures,
     .to_stdout = false,
     .needs_gui = true,
     .write = DefaultPicturesBytes<PictureKind::Races>,
     .files = PictureFiles,
     .menu_action = "ActionExportPngRaces",
     .menu_text = QT_TRANSLATE_NOOP("ExportFormats", "Картинка: расы (PNG)..."),
     .write_picture = PicturesBytes<PictureKind::Races>,
     .name_suffix = "-races"},
    {.format = ExportFormat::PngForecast,
     .name = "png-forecast",
     .file_type = "PNG Images",
     .extension = "png",
     .figures = kForecastFigures,
     .to_stdout = false,
     .needs_gui = true,
     .write = DefaultPicturesBytes<PictureKind::Forecast>,
     .files = PictureFiles,
     .menu_action = "ActionExportPngForecast",
     .menu_text = QT_TRANSLATE_NOOP("ExportFormats", "Картинка: прогноз (PNG)..."),
     .write_picture = PicturesBytes<PictureKind::Forecast>,
     .name_suffix = "-forecast"},
};

// ExportFormatOf looks a row up by the format's value.
constexpr bool InEnumOrder() {
    // Runs at compile time. If the rows of Csv (4) and GamesCsv (5) changed places, i = 4 would
    // meet the value 5, the result would be false and the build would stop, instead of one format
    // being written as the other.
    for (std::size_t i = 0; i < std::size(kFormats); ++i)
        if (static_cast<std::size_t>(kFormats[i].format) != i)
            return false;
    return true;
}
static_assert(InEnumOrder(), "the rows of kFormats follow ExportFormat's order");

}  // namespace

// The span looks at a static table, so it and references to its rows stay valid for the whole run.
std::span<const ExportFormatRow> ExportFormats() {
    return kFormats;
}

// Does no range check, unlike ExportFormatName: `format` must be one of the enumerators, as any
// other value would index outside the table.
const ExportFormatRow& ExportFormatOf(ExportFormat format) {
    return kFormats[static_cast<std::size_t>(format)];
}

// Archive formats are found as well: "site" gives Site, whose `write` is null, so a caller has to
// look at `archive` before it writes. "CSV" finds nothing, as case counts.
std::optional<ExportFormat> ExportFormatByName(std::string_view name) {
    for (const ExportFormatRow& row : kFormats)
        if (row.name == name)
            return row.format;
    return std::nullopt;
}

std::string_view ExportFormatName(ExportFormat format) {
    // Unsigned, so one comparison covers both ends: with 18 rows the value 18 fails it, and a
    // negative value turns into a huge one and fails too. Both give an empty name.
    const auto i = static_cast<std::size_t>(format);
    return i < std::size(kFormats) ? kFormats[i].name : std::string_view();
}

// The parts are bits, as kStandingsFigures | kRaceFigures in the Page row shows, so the needs of
// several formats can be joined with | and computed once.
unsigned ExportFigureParts(ExportFormat format) {
    return ExportFormatOf(format).figures;
}

// Joins the type as the table holds it, untranslated, to the pattern: the text row gives "Text
// Files|*.txt".
std::string ExportFileFilter(const ExportFormatRow& row) {
    std::string filter(row.file_type);
    filter += "|*.";
    filter += row.extension;
    return filter;
}

}  // namespace velmora
