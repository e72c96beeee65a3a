// A folder of files written all at once, as the archive's site is: built whole in a new folder
// beside the old one and then swapped into its place, so that a visitor sees the old folder or
// the new one and never half of either, and a failure leaves the old one whole.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

// A folder that is not ours to replace: something other than a folder, or a folder that holds
// files but not the marker a folder written here carries. Nothing is written.
class FolderRefusedError : public std::runtime_error {
public:
    enum class Kind { NotAFolder, NotOurs };
    explicit FolderRefusedError(Kind kind)
        : std::runtime_error(kind == Kind::NotAFolder ? "not a folder" : "a folder of other files"),
          kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// Replaces the folder `folder` (links to it followed) with one holding `files` (paths relative to
// it, "a/b.html" making "a" too) and the marker file `marker`, empty. The folder is made when it
// is not there; one that is there is replaced only when it is empty or holds `marker`; else
// FolderRefusedError. The new folder is written and flushed beside the old one before the swap;
// on any failure it is removed, the old folder is as it was, and InOutError says why (a
// FileWriteError naming the file that failed). The old folder's files are removed after the swap.
// Folders that ended runs left beside it are removed first; one a run still holds is left alone.
void WriteFolderSafely(const std::string& folder,
                       const std::vector<std::pair<std::string, std::string>>& files,
                       std::string_view marker);

// Whether `inner` is `outer` or lies somewhere inside it, links followed (both must exist).
bool FolderHolds(const std::string& outer, const std::string& inner);

}  // namespace velmora
