// The archive's exports, from the command line and the archive window alike: the static site,
// built beside its folder and swapped in at once, and the JSON.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

#include "app/command_line.h"
#include "files/archive_folder.h"

namespace velmora {

// Why the site must not be written to `output`, in one line; empty when it may. The site
// replaces its whole folder, so that folder may be neither the archive nor hold it.
QString SiteOutputClash(const std::string& output, const std::string& archive);
// Why the JSON must not be written to `output`: it would replace a season's file or
// aliases.txt, or be a new .vlm file in the archive, taken for a season next time.
QString JsonOutputClash(const std::string& output, const ArchiveSnapshot& snapshot);

// The site of a snapshot read with its leagues kept, written to `output`. Throws what
// WriteFolderSafely throws.
void WriteSite(const ArchiveSnapshot& snapshot, const std::string& output);
// FolderRefusedError in the user's words, naming the folder.
QString FolderRefusedText(const std::exception& error, const QString& output);

// `velmora --export site|archive-json [--output OUT] [--allow-short] ARCHIVE`: each season that
// cannot be read and each skipped line of aliases.txt on standard error, the rest exported.
// Status 0 done; 1 the folder cannot be read or holds no season that can; 2 an output that would
// replace the archive, a season, or a folder of other files; 3 the output cannot be written.
int RunArchiveExport(const CommandLine& command);

}  // namespace velmora
