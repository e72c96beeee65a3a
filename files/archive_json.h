// The archive as JSON for other tools, UTF-8 (docs/archive.schema.json): the seasons with their
// standings or the reason they have none, the players with their careers and records, the
// all-time table, the ratings with their history (unrounded) and the head-to-head records.
#pragma once

#include <string>

#include "files/archive_folder.h"
#include "files/archive_text.h"

namespace velmora {

std::string WriteArchiveJson(const ArchiveSnapshot& snapshot, const ArchiveTexts& texts);

}  // namespace velmora
