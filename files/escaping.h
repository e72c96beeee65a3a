// The escaping engine under the UTF-8 exports (HTML5 page, JSON, CSV): a format's table of what
// each Windows-1251 byte becomes, the loop that copies league text through it eight plain bytes
// at a time, and the sink the bytes are written into. For the writers in files/ only.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "files/utf8.h"
#include "league/league.h"

namespace velmora::escaping {

// What one byte of league text becomes in a format: up to six bytes (an entity, an escape, or
// UTF-8), and whether it makes a CSV field quoted. Eight bytes in all, copied whole.
struct Piece {
    char bytes[6] = {};
    std::uint8_t size = 0;
    std::uint8_t quote = 0;
};
using PieceTable = std::array<Piece, 256>;
inline constexpr std::size_t kMaxPiece = 6;

constexpr Piece MakePiece(std::string_view text) {
    Piece piece;
    for (std::size_t i = 0; i < text.size(); ++i)
        piece.bytes[i] = text[i];
    piece.size = static_cast<std::uint8_t>(text.size());
    return piece;
}

constexpr Piece Utf8Piece(unsigned char byte) {
    const Utf8Char& u = kCp1251Utf8[byte];
    return MakePiece(std::string_view(u.bytes, u.size));
}

// Eight bytes at a time: whether a word holds a byte below n (n at most 0x80) or equal to c;
// exact as a yes or no. A format's Plain(word) is built from these.
inline constexpr std::uint64_t kOnes = 0x0101010101010101;
inline constexpr std::uint64_t kHighs = 0x8080808080808080;
constexpr std::uint64_t Below(std::uint64_t word, unsigned n) {
    return (word - kOnes * n) & ~word & kHighs;
}
constexpr std::uint64_t Holds(std::uint64_t word, unsigned char c) {
    return Below(word ^ (kOnes * c), 1);
}

// The room a text of `size` bytes may take at most, with a whole piece's slack.
constexpr std::size_t TextRoom(std::size_t size) {
    return kMaxPiece * size + sizeof(Piece);
}

// Writes league text at `p` (room of TextRoom made) and returns the end. `Text` is a format:
// its kTable of pieces and Plain(word), true for eight bytes it copies as they are. Plain words
// are copied whole; any other byte's piece comes from the table, copied whole and stepped on by
// its size. `quote` gathers whether a byte asks for quoting.
template <class Text>
[[gnu::always_inline]] inline char* Escape(char* p, std::string_view cp1251, unsigned& quote) {
    const char* in = cp1251.data();
    const char* const end = in + cp1251.size();
    auto piece = [&](char c) {
        const Piece& x = Text::kTable[static_cast<unsigned char>(c)];
        std::memcpy(p, &x, sizeof x);
        p += x.size;
        quote |= x.quote;
    };
    bool plain = true;  // every byte so far copied as it is
    for (; end - in >= 8; in += 8) {
        std::uint64_t word;
        std::memcpy(&word, in, 8);
        if (Text::Plain(word)) {
            std::memcpy(p, &word, 8);
            p += 8;
        } else {
            plain = false;
            for (int i = 0; i < 8; ++i)
                piece(in[i]);
        }
    }
    if (in == end)
        return p;
    if (plain && cp1251.size() >= 8) {
        // The last eight bytes, overlapping what was copied already, when they are plain too.
        std::uint64_t word;
        std::memcpy(&word, end - 8, 8);
        if (Text::Plain(word)) {
            std::memcpy(p - (8 - (end - in)), &word, 8);
            return p + (end - in);
        }
    }
    for (; in != end; ++in)
        piece(*in);
    return p;
}

template <class Text>
[[gnu::always_inline]] inline char* Escape(char* p, std::string_view cp1251) {
    unsigned quote = 0;
    return Escape<Text>(p, cp1251, quote);
}

// Raw writes at a cursor into room made beforehand: the hot loops keep the cursor in a local, so
// that the bytes they store cannot be taken for the sink's own fields.
template <std::size_t N>
[[gnu::always_inline]] inline char* Lit(char* p, const char (&literal)[N]) {
    std::memcpy(p, literal, N - 1);
    return p + N - 1;
}
inline constexpr std::size_t kIntRoom = 24;
[[gnu::always_inline]] inline char* IntAt(char* p, long long value) {
    if (value >= 0 && value < 10) {  // a score's maps, most counts of a small league
        *p = static_cast<char>('0' + value);
        return p + 1;
    }
    return std::to_chars(p, p + kIntRoom, value).ptr;
}

// The file's bytes written through a cursor into room made ahead, so that each piece costs one
// bounds check and a copy of a size mostly known when compiling; the string is cut to what was
// written at the end.
class Sink {
public:
    explicit Sink(std::size_t expected) {
        out_.resize(expected);
        p_ = out_.data();
        end_ = p_ + out_.size();
    }
    // A sink that hands its bytes on to `drain` whenever its room runs out, so that it holds at
    // most about kDrainBytes however large the file; Take() hands on the rest and gives nothing.
    static constexpr std::size_t kDrainBytes = std::size_t{1} << 20;
    Sink(std::size_t expected, std::function<void(std::string_view)> drain)
        : Sink(std::min(expected, kDrainBytes)) {
        drain_ = std::move(drain);
    }

    // Room for `n` more bytes at the cursor, which is returned; Commit moves it on.
    char* Room(std::size_t n) {
        if (static_cast<std::size_t>(end_ - p_) < n)
            Grow(n);
        return p_;
    }
    void Commit(char* cursor) { p_ = cursor; }

    template <std::size_t N>
    void Put(const char (&literal)[N]) {
        Room(N - 1);
        std::memcpy(p_, literal, N - 1);
        p_ += N - 1;
    }
    void Put(std::string_view text) {
        if (text.empty())  // an empty view may hold no pointer at all, which memcpy must not get
            return;
        Room(text.size());
        std::memcpy(p_, text.data(), text.size());
        p_ += text.size();
    }
    void Put(char c) {
        Room(1);
        *p_++ = c;
    }
    void Int(long long value) { Commit(IntAt(Room(kIntRoom), value)); }
    // A number with one decimal, as printf's "%.1f" writes it; not finite as 0.
    void Fixed1(double value);
    // The shortest text that reads back as the same double; not finite as 0.
    void Shortest(double value);
    std::string Take() && {
        out_.resize(static_cast<std::size_t>(p_ - out_.data()));
        if (drain_) {
            drain_(out_);
            return {};
        }
        return std::move(out_);
    }

private:
    void Grow(std::size_t n);

    std::string out_;
    char* p_ = nullptr;
    char* end_ = nullptr;
    std::function<void(std::string_view)> drain_;
};

// League text of any length, in pieces of at most kTextPiece bytes, each with room of its own: the
// room made for a whole text is six times its length, and a name may be megabytes long. Each byte
// is escaped alone, so the pieces join into the bytes Escape gives for the whole text.
inline constexpr std::size_t kTextPiece = std::size_t{64} * 1024;
template <class Text>
[[gnu::noinline]] void PutLongText(Sink& out, std::string_view cp1251, unsigned& quote) {
    while (cp1251.size() > kTextPiece) {
        out.Commit(Escape<Text>(out.Room(TextRoom(kTextPiece)), cp1251.substr(0, kTextPiece), quote));
        cp1251.remove_prefix(kTextPiece);
    }
    out.Commit(Escape<Text>(out.Room(TextRoom(cp1251.size())), cp1251, quote));
}

template <class Text>
[[gnu::always_inline]] inline void PutText(Sink& out, std::string_view cp1251, unsigned& quote) {
    if (cp1251.size() > kTextPiece)
        PutLongText<Text>(out, cp1251, quote);
    else
        out.Commit(Escape<Text>(out.Room(TextRoom(cp1251.size())), cp1251, quote));
}

template <class Text>
[[gnu::always_inline]] inline void PutText(Sink& out, std::string_view cp1251) {
    unsigned quote = 0;
    PutText<Text>(out, cp1251, quote);
}

// The bytes of every caption and score: what the estimates of a file's size start from.
std::size_t GameTextBytes(const League& league);

}  // namespace velmora::escaping
