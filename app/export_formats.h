// Every export format in one table: its name on the command line, its file filter and extension,
// the figures it needs, whether it may go to standard output, whether it needs a
// QGuiApplication, its writer and its entry in the window's export menu. The command line's help
// and checks, the window's menu and filters and the exports' dispatch all read it: adding a
// format is adding its row (and its name to ExportFormat).
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/export_language.h"
#include "league/figures.h"
#include "league/league.h"

namespace velmora {

// The formats, for code that means one of them; the table holds one row each, in this order.
enum class ExportFormat {
    Text,
    Page,
    Html,
    Json,
    Csv,
    GamesCsv,
    Pdf,
    Rounds,
    Ics,
    Site,
    ArchiveJson,
    Markdown,
    Chat,
    Bbcode,
    PngStandings,
    PngCrosstable,
    PngRaces,
    PngForecast
};

struct PictureOptions;

struct ExportFormatRow {
    ExportFormat format;
    std::string_view name;       // on the command line: "games-csv"
    std::string_view file_type;  // the save dialog's filter is "<file_type>|*.<extension>", translated
                                 // in the "ExportFormats" context
    std::string_view extension;
    unsigned figures;  // the FigureParts its writer reads
    bool to_stdout;    // may go to standard output (else only to a file)
    bool needs_gui;    // needs a QGuiApplication, though no window is shown (pictures, PDF)
    // The file's bytes, from figures of the same league holding at least `figures`, its words for
    // people in `language` (a format without such words ignores it).
    std::string (*write)(const League& league, const LeagueFigures& figures, Language language);
    // The same bytes handed to `write` piece by piece as they are made, for a file of any size;
    // null where the format has only the above.
    void (*stream)(const League& league, const LeagueFigures& figures, Language language,
                   const std::function<void(std::string_view)>& write) = nullptr;
    // The files the export writes at a path, given its bytes, for one WriteFilesSafely call;
    // null for the one file of the bytes alone (the old page adds its pictures).
    std::vector<std::pair<std::string, std::string>> (*files)(const std::string& path,
                                                              std::string bytes) = nullptr;
    // The window's export menu: the action's object name and its text, to translate in the
    // "ExportFormats" context; null for a format the menu does not offer.
    const char* menu_action = nullptr;
    const char* menu_text = nullptr;
    // An export of a clan archive (a folder of seasons) rather than of one league: `write` is null
    // and app/archive_export.h writes it.
    bool archive = false;
    // Правка → Копировать таблицу как…: the action's object name and its text, in the same
    // context; null for a format not copied as text.
    const char* copy_action = nullptr;
    const char* copy_text = nullptr;
    // Pictures: the bytes at the scale and in the colours chosen (`write` takes the defaults).
    std::string (*write_picture)(const League& league, const LeagueFigures& figures,
                                 const PictureOptions& options) = nullptr;
    // Put between the league's base name and the extension in the name the save dialog offers,
    // so that the two CSV files of one league do not take each other's name: "-games".
    std::string_view name_suffix = {};
};

// Every format, in ExportFormat's order.
std::span<const ExportFormatRow> ExportFormats();
const ExportFormatRow& ExportFormatOf(ExportFormat format);

// The format of a command-line name (exact, lower case); nullopt for any other name.
std::optional<ExportFormat> ExportFormatByName(std::string_view name);
std::string_view ExportFormatName(ExportFormat format);
// The figures a format needs (0 for the games CSV, which computes nothing).
unsigned ExportFigureParts(ExportFormat format);
// The save dialog's filter for a format: "HTML5 Files|*.html".
std::string ExportFileFilter(const ExportFormatRow& row);

}  // namespace velmora
