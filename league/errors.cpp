/*
 * Words the messages of the program's exceptions. Each text is built while the std::runtime_error
 * base is constructed, so what() is fixed from then on. FromErrno narrows system error numbers to
 * table codes, which MessageFor words; unmapped numbers bypass that table through the protected
 * constructor.
 */
#include "league/errors.h"

#include <cerrno>

namespace velmora {

std::string InOutError::MessageFor(int code) {
    switch (code) {
    case 2: return "File not found";
    case 3: return "Invalid filename";
    case 4: return "Too many open files";
    case 5: return "File access denied";
    case 100: return "Read beyond end of file";
    case 101: return "Disk full";
    case kInvalidNumericInput: return "Invalid numeric input";
    default: return "I/O error " + std::to_string(code);
    }
}

InOutError::InOutError(int code) : std::runtime_error(MessageFor(code)), code_(code) {}

InOutError InOutError::FromErrno(int err) {
    switch (err) {
    case ENOENT: return InOutError(2);
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL: return InOutError(3);
    case EMFILE:
    case ENFILE: return InOutError(4);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY: return InOutError(5);
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return InOutError(101);
    // On Linux EIO is 5: the public constructor would word it "File access denied", this one gives
    // "I/O error 5".
    default:
        // Keep the system's own number; it must not be read as one of the table's codes.
        return InOutError(err, "I/O error " + std::to_string(err));
    }
}

// Whole megabytes, rounded down: 67108864 bytes reads "over 64 MB".
FileTooLargeError::FileTooLargeError(long long limitBytes)
    : InOutError(5, "File too large: over " + std::to_string(limitBytes / (1024LL * 1024)) + " MB") {}

namespace {
// The fixed wording takes 31 bytes, so reserving 32 extra lets the message grow without
// reallocating.
std::string ConvertMessage(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 32);
    message.append("'").append(text).append("' is not a valid integer value");
    return message;
}
}  // namespace

ConvertError::ConvertError(std::string_view text) : std::runtime_error(ConvertMessage(text)), text_(text) {}

LeagueLimitError::LeagueLimitError(Kind kind, long long count)
    : std::runtime_error(kind == Kind::TooManyPlayers ? "too many players: " + std::to_string(count)
                                                      : "too many games: " + std::to_string(count)),
      kind_(kind), count_(count) {}

std::string WithFullStop(std::string message) {
    // Compared unsigned, so bytes from 0x80 up, as in UTF-8 letters, sort after the stop too.
    // "Disk full" gains one; a message ending in '.' or '!' stays as it is.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message.push_back('.');
    return message;
}

}  // namespace velmora
