// Arbitrary bytes as a recovery file, and arbitrary notes written and read back.
//
// Where the reader takes the input, its league bytes are the input's end, and writing that note
// and league again gives a file that reads back as the same note and league. Then the input is
// cut into a note (any bytes as the league's file name, any change time a note can carry, a
// stamp of any values or none) and a league: the file written for them must read back as exactly
// those, and end with the league bytes. A refusal of a written file, a read that differs, or a
// crash is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "files/recovery_note.h"

namespace {

using velmora::RecoveryFile;
using velmora::RecoveryNote;

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz_recovery_note: %s\n", what);
        std::abort();
    }
}

// Takes `count` bytes off the front of `input`, fewer when it has fewer.
std::string_view Take(std::string_view& input, std::size_t count) {
    const std::string_view taken = input.substr(0, count);
    input.remove_prefix(taken.size());
    return taken;
}

std::uint64_t Number(std::string_view bytes) {
    std::uint64_t value = 0;
    std::memcpy(&value, bytes.data(), bytes.size() < 8 ? bytes.size() : 8);
    return value;
}

void ReadsBackAsWritten(const RecoveryNote& note, std::string_view league) {
    const std::string file = velmora::ComposeRecoveryFile(note, league);
    Check(file.ends_with(league), "the written file does not end with the league bytes");
    const auto back = velmora::ParseRecoveryFile(file);
    Check(back.has_value(), "a written file was refused");
    Check(back->note == note, "the note did not read back as written");
    Check(back->league == league, "the league bytes did not read back as written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);

    if (const auto parsed = velmora::ParseRecoveryFile(input)) {
        Check(input.ends_with(parsed->league), "the league bytes read are not the file's end");
        ReadsBackAsWritten(parsed->note, parsed->league);
    }

    RecoveryNote note;
    note.pid = static_cast<std::int64_t>(Number(Take(input, 4)));
    const std::string_view nameLength = Take(input, 1);
    note.belongsTo =
        std::string(Take(input, nameLength.empty() ? 0 : static_cast<unsigned char>(nameLength[0])));
    const std::uint64_t span = velmora::kLatestRecoveryChange - velmora::kEarliestRecoveryChange + 1;
    note.changedMs =
        velmora::kEarliestRecoveryChange + static_cast<std::int64_t>(Number(Take(input, 8)) % span);
    const std::string_view flags = Take(input, 1);
    if (!flags.empty() && (flags[0] & 1)) {
        velmora::FileStamp stamp;
        stamp.exists = flags[0] & 2;
        stamp.readable = flags[0] & 4;
        stamp.size = static_cast<std::int64_t>(Number(Take(input, 8)));
        stamp.mtimeSeconds = static_cast<std::int64_t>(Number(Take(input, 8)));
        stamp.mtimeNanoseconds = static_cast<std::int64_t>(Number(Take(input, 8)));
        stamp.contentHash = Number(Take(input, 8));
        note.stamp = stamp;
    }
    ReadsBackAsWritten(note, input);
    return 0;
}
