#include "files/archive_aliases.h"

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "files/utf8.h"

namespace velmora {

namespace {

// The code page's upper half by character, for the way back.
const std::unordered_map<char32_t, char>& UpperHalfBytes() {
    static const std::unordered_map<char32_t, char> bytes = [] {
        std::unordered_map<char32_t, char> map;
        for (unsigned b = 0x80; b < 0x100; ++b)
            map.emplace(Cp1251CodePoint(static_cast<unsigned char>(b)), static_cast<char>(b));
        return map;
    }();
    return bytes;
}

// The next character of UTF-8 text, strictly: no overlong forms, no surrogates, nothing past
// U+10FFFF; nullopt for bytes that are none.
std::optional<char32_t> NextChar(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    if (first < 0x80) {
        ++at;
        return first;
    }
    int more = 0;
    char32_t c = 0;
    char32_t least = 0;
    if ((first & 0xE0) == 0xC0) {
        more = 1;
        c = first & 0x1F;
        least = 0x80;
    } else if ((first & 0xF0) == 0xE0) {
        more = 2;
        c = first & 0x0F;
        least = 0x800;
    } else if ((first & 0xF8) == 0xF0) {
        more = 3;
        c = first & 0x07;
        least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (at + static_cast<std::size_t>(more) >= text.size())
        return std::nullopt;
    for (int i = 1; i <= more; ++i) {
        const unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        c = c << 6 | (next & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    at += static_cast<std::size_t>(more) + 1;
    return c;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The two names of a line: split at the first " = " where there is one (so that a new name may
// hold "="), else at the first "=".
std::optional<std::pair<std::string_view, std::string_view>> SplitLine(std::string_view line) {
    std::size_t at = line.find(" = ");
    std::size_t width = 3;
    if (at == std::string_view::npos) {
        at = line.find('=');
        width = 1;
    }
    if (at == std::string_view::npos)
        return std::nullopt;
    return std::pair{Trimmed(line.substr(0, at)), Trimmed(line.substr(at + width))};
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Names as numbers, each with the name it was last mapped onto; `root` follows the chain with
// the path halved on the way, so that even a file of one long chain reads in linear time.
class Chains {
public:
    std::uint32_t Id(const std::string& name) {
        auto [it, added] = ids_.try_emplace(name, static_cast<std::uint32_t>(names_.size()));
        if (added) {
            names_.push_back(name);
            parent_.push_back(it->second);
            direct_.push_back(kNone);
        }
        return it->second;
    }
    std::uint32_t Root(std::uint32_t id) {
        while (parent_[id] != id) {
            parent_[id] = parent_[parent_[id]];
            id = parent_[id];
        }
        return id;
    }
    std::uint32_t Direct(std::uint32_t id) const { return direct_[id]; }
    void Link(std::uint32_t from, std::uint32_t to) {
        direct_[from] = to;
        parent_[from] = to;
    }
    const std::string& Name(std::uint32_t id) const { return names_[id]; }
    std::size_t size() const { return names_.size(); }

    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

private:
    std::unordered_map<std::string, std::uint32_t> ids_;
    std::vector<std::string> names_;
    std::vector<std::uint32_t> parent_;
    std::vector<std::uint32_t> direct_;
};

}  // namespace

bool Utf8ToCp1251(std::string_view utf8, std::string& cp1251) {
    cp1251.clear();
    cp1251.reserve(utf8.size());
    const auto& upper = UpperHalfBytes();
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<char32_t> c = NextChar(utf8, at);
        if (!c)
            return false;
        if (*c < 0x80) {
            cp1251.push_back(static_cast<char>(*c));
            continue;
        }
        const auto it = upper.find(*c);
        if (it == upper.end())
            return false;
        cp1251.push_back(it->second);
    }
    return true;
}

Aliases ParseAliases(std::string_view bytes) {
    Aliases aliases;
    if (bytes.starts_with(kByteOrderMark))
        bytes.remove_prefix(kByteOrderMark.size());
    Chains chains;
    int number = 0;
    std::string oldName, newName;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        ++number;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        const std::string_view text = Trimmed(line);
        if (text.empty() || text.front() == '#')
            continue;
        auto problem = [&](AliasProblem::Kind kind, std::string other = {}) {
            aliases.problems.push_back({.line = number, .kind = kind, .other = std::move(other)});
        };
        // A line that is no UTF-8 says so before anything about its names.
        bool utf8 = true;
        for (std::size_t at = 0; at < text.size() && utf8;)
            utf8 = NextChar(text, at).has_value();
        if (!utf8) {
            problem(AliasProblem::Kind::NotUtf8);
            continue;
        }
        const auto sides = SplitLine(text);
        if (!sides) {
            problem(AliasProblem::Kind::NoSeparator);
            continue;
        }
        if (sides->first.empty() || sides->second.empty()) {
            problem(AliasProblem::Kind::EmptyName);
            continue;
        }
        if (!Utf8ToCp1251(sides->first, oldName) || !Utf8ToCp1251(sides->second, newName)) {
            problem(AliasProblem::Kind::NotInCodePage);
            continue;
        }
        if (oldName == newName) {
            problem(AliasProblem::Kind::SameName);
            continue;
        }
        const std::uint32_t from = chains.Id(oldName);
        const std::uint32_t to = chains.Id(newName);
        if (const std::uint32_t earlier = chains.Direct(from); earlier != Chains::kNone) {
            if (earlier != to)
                problem(AliasProblem::Kind::Conflict, chains.Name(earlier));
            continue;
        }
        // The old name maps onto nothing yet, so it ends its own chain: the new name leads back
        // to it exactly when its chain ends there.
        if (chains.Root(to) == from) {
            problem(AliasProblem::Kind::Cycle);
            continue;
        }
        chains.Link(from, to);
    }
    for (std::uint32_t id = 0; id < chains.size(); ++id)
        if (chains.Direct(id) != Chains::kNone)
            aliases.map.emplace(chains.Name(id), chains.Name(chains.Root(id)));
    return aliases;
}

std::string WithAlias(std::string_view bytes, std::string_view oldName, std::string_view newName) {
    std::string line;
    AppendCp1251AsUtf8(line, oldName);
    line += " = ";
    AppendCp1251AsUtf8(line, newName);
    // The line must read back as exactly this mapping, alone.
    const Aliases back = ParseAliases(line);
    const auto it = back.map.find(std::string(oldName));
    if (!back.problems.empty() || back.map.size() != 1 || it == back.map.end() || it->second != newName)
        return {};
    std::string out(bytes);
    if (!out.empty() && !out.ends_with('\n'))
        out += '\n';
    out += line;
    out += '\n';
    return out;
}

}  // namespace velmora
