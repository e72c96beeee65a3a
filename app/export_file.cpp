#include "app/export_file.h"

#include <utility>

#include "files/disk.h"

namespace velmora {

namespace {

LeagueFigures FiguresFor(ExportFormat format, const League& league) {
    return ComputeLeagueFigures(league, {}, ExportFigureParts(format));
}

}  // namespace

std::string ExportBytes(ExportFormat format, const League& league, const LeagueFigures& figures) {
    return ExportFormatOf(format).write(league, figures);
}

std::string ExportBytes(ExportFormat format, const League& league) {
    return ExportBytes(format, league, FiguresFor(format, league));
}

void WriteExport(ExportFormat format, const League& league, const LeagueFigures& figures,
                 const std::string& path) {
    const ExportFormatRow& row = ExportFormatOf(format);
    std::string bytes = row.write(league, figures);
    if (row.files)
        // The file and those beside it land together or not at all.
        WriteFilesSafely(row.files(path, std::move(bytes)));
    else
        WriteFileSafely(path, bytes);
}

void WriteExport(ExportFormat format, const League& league, const std::string& path) {
    WriteExport(format, league, FiguresFor(format, league), path);
}

}  // namespace velmora
