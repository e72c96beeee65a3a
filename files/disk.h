// The one place that reads and writes files on disk, with the system's error codes kept.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The whole file. Throws InOutError mapped from the system's error (a folder is access denied).
std::string ReadWholeFile(const std::string& path);

// Replaces `path` with `bytes` only once all of them are written and flushed to a temporary file
// in the same folder; on any failure the earlier file is untouched, the temporary file is removed
// and InOutError says why.
void WriteFileSafely(const std::string& path, std::string_view bytes);

}  // namespace velmora
