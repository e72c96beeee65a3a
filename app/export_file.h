// Every export, written to a file or given as bytes: the one entry point of the command line and
// of the window's export menu.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/export_formats.h"
#include "league/figures.h"
#include "league/league.h"

namespace velmora {

// Writes `format` of `league` to `path` through the safe write, so that an existing file is
// either replaced whole or left as it was. Page also writes its four BMP pictures beside the page.
// Throws ConvertError (a counted game with a damaged score, nothing written), InOutError (the
// file cannot be written) or std::runtime_error("Cannot create file <path>") for a picture.
// Pdf needs a QGuiApplication (any platform, offscreen included).
// The words meant for people (the HTML5 page, the PDF, the CSV headers) are in `language`, by
// default the interface's (InterfaceLanguage()); the JSON and the old report and page are the
// same in every language.
void WriteExport(ExportFormat format, const League& league, const std::string& path);
void WriteExport(ExportFormat format, const League& league, const std::string& path, Language language);

// The bytes of a format that is one file: every format but Page (which is several files; it
// gives only the page itself here). Pdf needs a QGuiApplication.
std::string ExportBytes(ExportFormat format, const League& league);
std::string ExportBytes(ExportFormat format, const League& league, Language language);
// The same bytes handed to `write` piece by piece where the format can make them so (the UTF-8
// formats), else in one piece: for standard output, so that an export of any size takes little
// memory. Throws as ExportBytes does, before the first piece.
void ExportPieces(ExportFormat format, const League& league,
                  const std::function<void(std::string_view)>& write);
void ExportPieces(ExportFormat format, const League& league, Language language,
                  const std::function<void(std::string_view)>& write);

// The same from figures already computed (ComputeLeagueFigures of the same league holding at
// least ExportFigureParts(format)), so that several formats of one league compute them once.
void WriteExport(ExportFormat format, const League& league, const LeagueFigures& figures,
                 const std::string& path);
void WriteExport(ExportFormat format, const League& league, const LeagueFigures& figures,
                 const std::string& path, Language language);
std::string ExportBytes(ExportFormat format, const League& league, const LeagueFigures& figures);
std::string ExportBytes(ExportFormat format, const League& league, const LeagueFigures& figures,
                        Language language);

// A picture format at the scale and in the colours of `options` (any other format ignores them,
// and is written in `language`).
void WriteExport(ExportFormat format, const League& league, const std::string& path,
                 const PictureOptions& options);
void WriteExport(ExportFormat format, const League& league, const std::string& path,
                 const PictureOptions& options, Language language);
std::string ExportBytes(ExportFormat format, const League& league, const PictureOptions& options);

// The files that writing `format` to `output` replaces: the page's four pictures and then the
// page, the numbered pictures a picture format may write and `output`, or `output` alone.
std::vector<std::string> ExportFilePaths(ExportFormat format, const std::string& output);

// Why `format` must not be written to `output`, in one line for the user; empty when it may be.
// No file of the export may be the league's own file `league` (empty: the league has none), nor
// may two of them be one file (the page named z.bmp), however they are spelled: "./", links and
// hard links name the same file. Checked before anything is written.
QString ExportOutputClash(ExportFormat format, const std::string& output, const std::string& league);

}  // namespace velmora
