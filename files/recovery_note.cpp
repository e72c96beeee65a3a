/*
 * Turns a recovery note and the league's bytes into one file with a text head, and reads such a
 * file back. Writing formats the note into "key: value" lines; reading cuts the head off at the
 * first empty line, gathers its lines by key and checks the league bytes against size and digest
 * before it parses the other values. The helpers come in pairs that must change together:
 * ParseTime, ParseStamp and PercentDecode take what FormatTime, FormatStamp and PercentEncode
 * write.
 */
#include "files/recovery_note.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <map>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "files/sha256.h"

namespace velmora {

namespace {

constexpr std::string_view kMagic = "Velmora recovery 1";
constexpr char kHexUpper[] = "0123456789ABCDEF";
constexpr char kHexLower[] = "0123456789abcdef";

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// As URLs encode a path: unreserved characters and '/' stay, every other byte is %XX.
std::string PercentEncode(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        // Unsigned, because a plain char may be signed and shifting a negative one would index
        // outside the digits. The byte 0xD0 becomes %D0.
        const auto byte = static_cast<unsigned char>(c);
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (kept) {
            out += c;
        } else {
            out += '%';
            out += kHexUpper[byte >> 4];
            out += kHexUpper[byte & 0xf];
        }
    }
    return out;
}

// A '%' without two hex digits after it is taken as it is.
std::string PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text: in "%41" i + 2 is 2 of 3 and passes, in a closing
        // "%4" it does not.
        const bool escape = text[i] == '%' && i + 2 < text.size();
        const int high = escape ? HexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high << 4 | low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Succeeds only when the number takes up the whole text. from_chars skips no blanks and takes no
// plus sign, so "12x", " 12", "+12", an empty text and a number too large for the type all fail.
template <class Number>
bool ReadNumber(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Refuses the minus sign that ReadNumber would accept for an int, so "-5" cannot pass as a
// two-character field of a time.
bool ReadDigits(std::string_view text, int& value) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    return ReadNumber(text, value);
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and back.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    // Counts years from March, so January and February belong to the year before and the leap day
    // comes last, where it shifts no other month.
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    // With m months since March, (153 * m + 2) / 5 is the number of days before that month: 0 for
    // March, 31 for April, 306 for January.
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    // For 1970-01-01 itself, era 4 gives 584388 and dayOfEra is 135080, together 719468, so the
    // result is 0.
    return era * 146097 + dayOfEra - 719468;
}

struct Civil {
    std::int64_t year;
    int month;
    int day;
};

Civil CivilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // Takes the leap days out before dividing by 365. The last day of an era, 146096, becomes
    // 146096 - 100 + 4 - 1 = 145999 and so year 399, not 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shifted = (5 * dayOfYear + 2) / 153;
    const int day = int(dayOfYear - (153 * shifted + 2) / 5 + 1);
    const int month = int(shifted < 10 ? shifted + 3 : shifted - 9);
    return {yearOfEra + era * 400 + (month <= 2), month, day};
}

bool LeapYear(std::int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(std::int64_t year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && LeapYear(year) ? 29 : kDays[month - 1];
}

void AppendPadded(std::string& out, std::int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (int(digits.size()) < width)
        out.append(std::size_t(width) - digits.size(), '0');
    out += digits;
}

// "yyyy-MM-ddTHH:mm:ss.zzzZ", ISO 8601 in UTC with milliseconds.
std::string FormatTime(std::int64_t ms) {
    // A time out of range is written as the nearest bound. This keeps the year at four digits, and
    // so the text at the 24 characters ParseTime insists on.
    ms = std::clamp(ms, kEarliestRecoveryChange, kLatestRecoveryChange);
    constexpr std::int64_t kDayMs = 86400000;
    // Rounds down, so ofDay is never negative: -1 ms gives day -1 and ofDay 86399999, written as
    // 1969-12-31T23:59:59.999Z.
    const std::int64_t days = ms >= 0 ? ms / kDayMs : (ms - kDayMs + 1) / kDayMs;
    const std::int64_t ofDay = ms - days * kDayMs;
    const Civil date = CivilFromDays(days);
    std::string out;
    AppendPadded(out, date.year, 4);
    out += '-';
    AppendPadded(out, date.month, 2);
    out += '-';
    AppendPadded(out, date.day, 2);
    out += 'T';
    AppendPadded(out, ofDay / 3600000, 2);
    out += ':';
    AppendPadded(out, ofDay / 60000 % 60, 2);
    out += ':';
    AppendPadded(out, ofDay / 1000 % 60, 2);
    out += '.';
    AppendPadded(out, ofDay % 1000, 3);
    out += 'Z';
    return out;
}

std::optional<std::int64_t> ParseTime(std::string_view text) {
    if (text.size() != 24 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != '.' || text[23] != 'Z')
        return std::nullopt;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, milli = 0;
    if (!ReadDigits(text.substr(0, 4), year) || !ReadDigits(text.substr(5, 2), month) ||
        !ReadDigits(text.substr(8, 2), day) || !ReadDigits(text.substr(11, 2), hour) ||
        !ReadDigits(text.substr(14, 2), minute) || !ReadDigits(text.substr(17, 2), second) ||
        !ReadDigits(text.substr(20, 3), milli))
        return std::nullopt;
    // The month's range is tested before DaysInMonth uses it as an index. Second 60 is refused, so
    // a leap second does not read.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59)
        return std::nullopt;
    return DaysFromCivil(year, month, day) * 86400000 + ((hour * 60 + minute) * 60 + second) * 1000LL + milli;
}

std::string FormatStamp(const FileStamp& stamp) {
    std::string out;
    out += stamp.exists ? '1' : '0';
    out += ' ';
    out += stamp.readable ? '1' : '0';
    out += ' ' + std::to_string(stamp.size) + ' ' + std::to_string(stamp.mtimeSeconds) + ' ' +
           std::to_string(stamp.mtimeNanoseconds) + ' ';
    // From the highest four bits down, with leading zeros kept, because ParseStamp requires 16
    // digits.
    for (int shift = 60; shift >= 0; shift -= 4)
        out += kHexLower[(stamp.contentHash >> shift) & 0xf];
    return out;
}

// Yields at least one part, and neighbouring separators give an empty part, so a doubled blank in
// a stamp makes seven fields and fails. The parts are views into the text and must not outlive its
// bytes.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

std::optional<FileStamp> ParseStamp(std::string_view text) {
    const std::vector<std::string_view> fields = Split(text, ' ');
    if (fields.size() != 6)
        return std::nullopt;
    auto flag = [](std::string_view field, bool& value) {
        value = field == "1";
        return field == "0" || field == "1";
    };
    FileStamp stamp;
    if (!flag(fields[0], stamp.exists) || !flag(fields[1], stamp.readable) ||
        !ReadNumber(fields[2], stamp.size) || !ReadNumber(fields[3], stamp.mtimeSeconds) ||
        !ReadNumber(fields[4], stamp.mtimeNanoseconds) || fields[5].size() != 16 ||
        std::from_chars(fields[5].data(), fields[5].data() + 16, stamp.contentHash, 16).ptr !=
            fields[5].data() + 16)
        return std::nullopt;
    return stamp;
}

}  // namespace

std::string ComposeRecoveryFile(const RecoveryNote& note, std::string_view league) {
    std::string out = RecoveryFileHead(note, league);
    out += league;
    return out;
}

// The head carries the size and digest of `league`, so a writer that adds the bytes itself must
// follow it with exactly these.
std::string RecoveryFileHead(const RecoveryNote& note, std::string_view league) {
    std::string out;
    out += kMagic;
    out += '\n';
    out += "pid: " + std::to_string(note.pid) + '\n';
    // Encoding leaves no line feed in the path, so a path can neither end its line early nor form
    // the empty line that closes the head.
    out += "file: " + PercentEncode(note.belongsTo) + '\n';
    out += "changed: " + FormatTime(note.changedMs) + '\n';
    out += "size: " + std::to_string(league.size()) + '\n';
    out += "sha256: " + Sha256Hex(league) + '\n';
    if (note.stamp)
        out += "stamp: " + FormatStamp(*note.stamp) + '\n';
    out += '\n';
    return out;
}

std::optional<RecoveryFile> ParseRecoveryFile(std::string_view file) {
    const std::size_t end = file.find("\n\n");
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::vector<std::string_view> lines = Split(file.substr(0, end), '\n');
    if (lines[0] != kMagic)
        return std::nullopt;
    std::map<std::string_view, std::string_view> fields;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::size_t colon = lines[i].find(": ");
        if (colon == 0 || colon == std::string_view::npos)
            return std::nullopt;
        fields[lines[i].substr(0, colon)] = lines[i].substr(colon + 2);
    }
    for (const char* key : {"pid", "file", "changed", "size", "sha256"}) {
        if (!fields.contains(key))
            return std::nullopt;
    }
    RecoveryFile parsed;
    parsed.league = std::string(file.substr(end + 2));
    std::uint64_t size = 0;
    // The size is compared first, so a file cut short fails without being hashed.
    if (!ReadNumber(fields["size"], size) || size != parsed.league.size() ||
        fields["sha256"] != Sha256Hex(parsed.league))
        return std::nullopt;
    const std::string_view pid = fields["pid"];
    if (!ReadNumber(pid, parsed.note.pid))
        return std::nullopt;
    parsed.note.belongsTo = PercentDecode(fields["file"]);
    const auto changed = ParseTime(fields["changed"]);
    if (!changed)
        return std::nullopt;
    parsed.note.changedMs = *changed;
    if (const auto stamp = fields.find("stamp"); stamp != fields.end()) {
        parsed.note.stamp = ParseStamp(stamp->second);
        if (!parsed.note.stamp)
            return std::nullopt;
    }
    return parsed;
}

}  // namespace velmora
