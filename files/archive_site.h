// The archive as a static site for any web host or for opening from disk: index.html (the
// seasons with their champions, the all-time table, the ratings), one page per season (the
// league's HTML5 page) and one per player (career, rating chart as inline SVG, record by race,
// head-to-head). UTF-8, relative links only, the HTML5 page's look, light and dark.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/archive_folder.h"
#include "files/archive_text.h"

namespace velmora {

// The file that marks a folder as a site written here, so that a later export may replace it.
inline constexpr std::string_view kSiteMarker = ".velmora-site";

// Page names: "seasons/s-<name>.html" and "players/p-<name>.html", each name's bytes kept where
// they are a-z, 0-9 or "-" and written as "_xx" (hex) otherwise, so that any name gives a file
// name any host serves, and different names different files.
std::string SiteSlug(std::string_view bytes);

// The site's files, paths relative to its folder, for WriteFolderSafely. A season has a page when
// the snapshot kept its league (ArchiveReadOptions::keep_leagues) and it has figures.
std::vector<std::pair<std::string, std::string>> WriteArchiveSite(const ArchiveSnapshot& snapshot,
                                                                  const ArchiveTexts& texts);

}  // namespace velmora
