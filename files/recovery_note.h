// The recovery file: a note of a few text lines, an empty line, and then the league file's bytes
// exactly as a save would write them. One file, so that one atomic write keeps the note and the
// league in step.
//
//     Velmora recovery 1
//     pid: 4242
//     file: /home/ann/leagues/wolves%20cup.vlm
//     changed: 2026-03-01T18:04:05.120Z
//     size: 87
//     sha256: 5c0f...
//     stamp: 1 1 86 1772388245 120000000 9f3ac2d41e07b865
//
//     <the league file's bytes>
//
// `file` is the league's own file, UTF-8 percent-encoded (letters, digits, "-._~/" as they are);
// `changed` the last change in UTC; `size` and `sha256` those of the league bytes. `stamp` is the
// league's own file as last read or saved: exists, readable, size, modification seconds and
// nanoseconds, content hash in hex. Notes written before the stamp was kept lack that line and
// still read; readers that do not know a line pass over it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/disk.h"

namespace velmora {

struct RecoveryNote {
    std::int64_t pid = 0;  // the process that wrote the file
    // The league's own file as UTF-8 bytes; empty when it has none yet.
    std::string belongsTo;
    // The last change, in milliseconds since 1970-01-01 00:00 UTC; years 0 to 9999 only.
    std::int64_t changedMs = 0;
    // The league's own file as last read or saved; none in notes written before it was kept.
    std::optional<FileStamp> stamp;

    bool operator==(const RecoveryNote&) const = default;
};

struct RecoveryFile {
    RecoveryNote note;
    std::string league;  // the league file's bytes

    bool operator==(const RecoveryFile&) const = default;
};

// The earliest and latest change time a note can carry (0000-01-01 and 9999-12-31, UTC).
inline constexpr std::int64_t kEarliestRecoveryChange = -62167219200000;
inline constexpr std::int64_t kLatestRecoveryChange = 253402300799999;

// The recovery file's bytes. A note without a stamp is written exactly as before it was kept.
std::string ComposeRecoveryFile(const RecoveryNote& note, std::string_view league);
// What comes before the league bytes in that file, for a writer that writes the two pieces one
// after the other rather than join them.
std::string RecoveryFileHead(const RecoveryNote& note, std::string_view league);

// The note and the league bytes, or nullopt when they do not hold together: no "Velmora
// recovery 1" line first, no empty line after the note, a line that is not "key: value", one of
// pid, file, changed, size and sha256 missing or malformed, the league bytes not of that size
// or checksum, or a stamp line that does not read. Of a key given twice the last one counts.
// The league bytes themselves are not read as a league here.
std::optional<RecoveryFile> ParseRecoveryFile(std::string_view file);

}  // namespace velmora
