/*
 * Cuts a TrueType face down to the glyphs a document draws and makes the PDF pieces that describe
 * it. The constructor takes the face's tables and gives glyph 0 the number 0; after that Use()
 * hands out subset numbers in the order of its calls, and Shows() notes the text behind a glyph.
 * FontFile() adds the parts of composite glyphs to the same list, then rebuilds the tables that
 * depend on the numbering. WidthsArray(), ToUnicode() and FontName() read the list as it stands,
 * so a name taken before FontFile() can differ from one taken after it.
 */
#include "app/pdf_font.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace velmora {

namespace {

// The file's numbers are big-endian; a read past a table's end gives 0, so that a damaged
// table makes an empty glyph rather than a crash.
std::uint32_t U16(const QByteArray& t, qsizetype at) {
    // A lone last byte counts as past the end too: in a 5-byte table offset 3 reads, offset 4
    // gives 0.
    if (at < 0 || at + 2 > t.size())
        return 0;
    // Unsigned first: where char is signed, a low byte of 0x80 or more would spread its sign over
    // the high byte.
    return (std::uint32_t{static_cast<std::uint8_t>(t[at])} << 8) | static_cast<std::uint8_t>(t[at + 1]);
}
std::int16_t S16(const QByteArray& t, qsizetype at) {
    return static_cast<std::int16_t>(U16(t, at));
}
std::uint32_t U32(const QByteArray& t, qsizetype at) {
    return (U16(t, at) << 16) | U16(t, at + 2);
}
// No bounds check, unlike the readers: the caller sees to it that both bytes exist. For head, hhea
// and maxp the constructor's size tests do so.
void Put16(QByteArray& t, qsizetype at, std::uint32_t v) {
    t[at] = static_cast<char>(v >> 8);
    t[at + 1] = static_cast<char>(v);
}
void Put32(QByteArray& t, qsizetype at, std::uint32_t v) {
    Put16(t, at, v >> 16);
    Put16(t, at + 2, v & 0xffff);
}
void Append16(QByteArray& t, std::uint32_t v) {
    t.append(static_cast<char>(v >> 8));
    t.append(static_cast<char>(v));
}
void Append32(QByteArray& t, std::uint32_t v) {
    Append16(t, v >> 16);
    Append16(t, v & 0xffff);
}

// Adds big-endian 32-bit words and lets the sum wrap. A last word cut short is filled with zeros,
// so padding does not change the result: bytes 01 02 03 04 05 give 0x01020304 + 0x05000000 =
// 0x06020304.
std::uint32_t Checksum(const QByteArray& t) {
    std::uint32_t sum = 0;
    for (qsizetype i = 0; i < t.size(); i += 4) {
        std::uint32_t word = 0;
        for (qsizetype k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < t.size() ? static_cast<std::uint8_t>(t[i + k]) : 0u);
        sum += word;
    }
    return sum;
}

// Composite glyphs' component flags.
constexpr std::uint32_t kArgsAreWords = 0x0001, kHasScale = 0x0008, kMoreComponents = 0x0020,
                        kHasXYScale = 0x0040, kHasTwoByTwo = 0x0080, kHasInstructions = 0x0100;

// Calls `each(offset of the component's glyph index)` for each component of a composite glyph;
// returns the end of its components.
template <typename Each>
qsizetype Components(const QByteArray& glyph, Each each) {
    // Past the glyph's header: the contour count and four box edges, two bytes each.
    qsizetype at = 10;
    for (;;) {
        if (at + 4 > glyph.size())
            return glyph.size();
        // Read before the callback, because FontFile() rewrites these same bytes in its callback.
        const std::uint32_t flags = U16(glyph, at);
        each(at);
        // Flags and index take 4 bytes, the two arguments 4 or 2, then comes the scale if there is
        // one: flags 0x0029 step 4 + 4 + 2 = 10 bytes and say that another part follows.
        at += 4 + ((flags & kArgsAreWords) != 0 ? 4 : 2);
        if ((flags & kHasScale) != 0)
            at += 2;
        else if ((flags & kHasXYScale) != 0)
            at += 4;
        else if ((flags & kHasTwoByTwo) != 0)
            at += 8;
        // The last record may itself be cut short; FontFile() copies this many bytes, so the end
        // stays inside the data.
        if ((flags & kMoreComponents) == 0)
            return std::min(at, glyph.size());
    }
}

std::string Number(double v) {
    return std::to_string(static_cast<long>(std::lround(v)));
}

// Takes the first record that yields a name, else family and style, and then drops what a PDF name
// may not hold: "DejaVu Sans" with "Bold" becomes "DejaVuSans-Bold".
std::string PsName(const QByteArray& name, const QRawFont& font) {
    // The name table's PostScript name (id 6), Windows' UTF-16 or the Mac's ASCII.
    std::string found;
    const std::uint32_t count = U16(name, 2), strings = U16(name, 4);
    for (std::uint32_t r = 0; r < count && found.empty(); ++r) {
        // Records of 12 bytes follow a 6-byte header; their string offsets count from the start of
        // the string area, not of the table.
        const qsizetype at = 6 + 12 * static_cast<qsizetype>(r);
        const std::uint32_t platform = U16(name, at), id = U16(name, at + 6);
        const qsizetype length = U16(name, at + 8), offset = strings + U16(name, at + 10);
        if (id != 6 || offset + length > name.size())
            continue;
        if (platform == 3)
            for (qsizetype i = 0; i + 1 < length; i += 2)
                found += static_cast<char>(U16(name, offset + i) & 0x7f);
        else if (platform == 1)
            found.assign(name.constData() + offset, static_cast<std::size_t>(length));
    }
    if (found.empty())
        found = (font.familyName() + QLatin1Char('-') + font.styleName()).toStdString();
    // A PDF name: no spaces, delimiters or bytes outside printable ASCII.
    std::string clean;
    for (const char c : found)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_')
            clean += c;
    return clean.empty() ? std::string("Font") : clean;
}

}  // namespace

PdfFontSubset::PdfFontSubset(const QRawFont& font) {
    head_ = font.fontTable("head");
    hhea_ = font.fontTable("hhea");
    maxp_ = font.fontTable("maxp");
    hmtx_ = font.fontTable("hmtx");
    loca_ = font.fontTable("loca");
    glyf_ = font.fontTable("glyf");
    post_ = font.fontTable("post");
    os2_ = font.fontTable("OS/2");
    // These sizes cover the fixed offsets read and patched later, such as 50 in head, 34 in hhea
    // and 4 in maxp.
    usable_ = head_.size() >= 54 && hhea_.size() >= 36 && maxp_.size() >= 6 && !loca_.isEmpty() &&
              !glyf_.isEmpty() && !hmtx_.isEmpty();
    if (!usable_)
        return;
    // The lower bound keeps a damaged 0 from becoming a division by zero in the scaling.
    unitsPerEm_ = std::max<int>(16, static_cast<int>(U16(head_, 18)));
    longOffsets_ = S16(head_, 50) != 0;
    glyphCount_ = U16(maxp_, 4);
    // At least 1, since Advance() subtracts 1 from this unsigned count and 0 would wrap round.
    metricCount_ = std::max<std::uint32_t>(1, U16(hhea_, 34));
    postScriptName_ = PsName(font.fontTable("name"), font);
    // Claims number 0 before a caller can, so that drawn glyphs start at 1.
    Use(0);
}

// Glyphs past the full metrics share the last advance: with 3 metrics, glyph 5 reads entry 2, at
// byte 8.
std::uint32_t PdfFontSubset::Advance(std::uint32_t glyph) const {
    return U16(hmtx_, 4 * static_cast<qsizetype>(std::min(glyph, metricCount_ - 1)));
}

std::int16_t PdfFontSubset::LeftBearing(std::uint32_t glyph) const {
    if (glyph < metricCount_)
        return S16(hmtx_, 4 * static_cast<qsizetype>(glyph) + 2);
    // After the full metrics come bare bearings of two bytes: with 3 metrics, glyph 5 is at 12 + 4
    // = 16.
    return S16(hmtx_,
               4 * static_cast<qsizetype>(metricCount_) + 2 * static_cast<qsizetype>(glyph - metricCount_));
}

// Empty for a glyph without an outline, such as a space, and also for one out of range or with
// offsets that make no sense; FontFile() treats them alike.
QByteArray PdfFontSubset::GlyphData(std::uint32_t glyph) const {
    if (glyph >= glyphCount_)
        return {};
    const qsizetype g = glyph;
    // Short offsets are stored halved: 50 in the table means byte 100.
    const qsizetype start = longOffsets_ ? U32(loca_, 4 * g) : 2 * qsizetype{U16(loca_, 2 * g)};
    const qsizetype end = longOffsets_ ? U32(loca_, 4 * g + 4) : 2 * qsizetype{U16(loca_, 2 * g + 2)};
    if (end <= start || end > glyf_.size() || end - start < 10)
        return {};
    return glyf_.mid(start, end - start);
}

std::uint16_t PdfFontSubset::Use(std::uint32_t glyph) {
    // The next free number is the list's length, so glyphs_, widths_ and cids_ must grow together,
    // and only here. An advance of 1229 in an em of 2048 is kept as 600.
    const auto [it, added] = cids_.try_emplace(glyph, static_cast<std::uint16_t>(glyphs_.size()));
    if (added) {
        glyphs_.push_back(glyph);
        widths_.push_back(static_cast<int>(std::lround(Advance(glyph) * 1000.0 / unitsPerEm_)));
    }
    return it->second;
}

// Empty text is not recorded, so Shown() stays false and a later call can still give the
// characters.
void PdfFontSubset::Shows(std::uint32_t glyph, const QString& characters) {
    if (!characters.isEmpty())
        characters_.try_emplace(glyph, reinterpret_cast<const char16_t*>(characters.utf16()),
                                static_cast<std::size_t>(characters.size()));
}

QByteArray PdfFontSubset::FontFile() {
    // The parts of composite glyphs join the subset after the glyphs drawn; the list grows as it
    // is read (a part may be a composite too), so it is read by index.
    for (std::size_t k = 0; k < glyphs_.size();) {
        const QByteArray data = GlyphData(glyphs_[k++]);
        // A negative contour count marks a composite. Use() adds nothing for a glyph already
        // listed, so the loop ends even if parts refer to each other in a circle.
        if (!data.isEmpty() && S16(data, 0) < 0)
            Components(data, [&](qsizetype at) { Use(U16(data, at + 2)); });
    }
    // The list is complete from here on; loca, hmtx and the counts in hhea and maxp must all agree
    // with n.
    const std::size_t n = glyphs_.size();
    QByteArray glyf, loca, hmtx;
    for (std::size_t k = 0; k < n; ++k) {
        // Written before any `continue`, so that a skipped glyph starts where the next one does
        // and reads as empty.
        Append32(loca, static_cast<std::uint32_t>(glyf.size()));
        Append16(hmtx, Advance(glyphs_[k]));
        Append16(hmtx, static_cast<std::uint16_t>(LeftBearing(glyphs_[k])));
        const QByteArray data = GlyphData(glyphs_[k]);
        if (data.isEmpty())
            continue;
        const std::int16_t contours = S16(data, 0);
        if (contours >= 0) {
            // A simple glyph: its instructions left out.
            const qsizetype lengthAt = 10 + 2 * qsizetype{contours};
            // With 2 contours the instruction length is at 10 + 4 = 14; 30 bytes of instructions
            // then put the rest of the outline at 46.
            const qsizetype rest = lengthAt + 2 + qsizetype{U16(data, lengthAt)};
            if (rest > data.size())
                continue;
            glyf.append(data.constData(), lengthAt);
            Append16(glyf, 0);
            glyf.append(data.constData() + rest, data.size() - rest);
        } else {
            // A composite: its parts renumbered, its instructions left out.
            QByteArray copy = data;
            // Every part went through Use() in the first loop, so at() finds its number. The
            // instructions lie after the last part and fall away by copying only up to `end`.
            const qsizetype end = Components(copy, [&](qsizetype at) {
                Put16(copy, at, U16(copy, at) & ~kHasInstructions);
                Put16(copy, at + 2, cids_.at(U16(copy, at + 2)));
            });
            glyf.append(copy.constData(), end);
        }
        while (glyf.size() % 4 != 0)
            glyf.append('\0');
    }
    // One entry more than there are glyphs: it closes the last one.
    Append32(loca, static_cast<std::uint32_t>(glyf.size()));

    QByteArray head = head_.left(54), hhea = hhea_.left(36), maxp = maxp_, post;
    // Zero while the checksums are taken; the real value goes in at the very end.
    Put32(head, 8, 0);
    Put16(head, 50, 1);  // long offsets
    Put16(hhea, 34, static_cast<std::uint32_t>(n));
    Put16(maxp, 4, static_cast<std::uint32_t>(n));
    // The post table without glyph names (version 3).
    post = post_.size() >= 32 ? post_.left(32) : QByteArray(32, '\0');
    Put32(post, 0, 0x00030000);

    std::map<std::string, QByteArray*> tables = {{"glyf", &glyf}, {"head", &head}, {"hhea", &hhea},
                                                 {"hmtx", &hmtx}, {"loca", &loca}, {"maxp", &maxp},
                                                 {"post", &post}};
    if (os2_.size() >= 78)
        tables.emplace("OS/2", &os2_);
    const auto count = static_cast<std::uint32_t>(tables.size());
    std::uint32_t power = 1, log = 0;
    // The largest power of two within the count, for the directory's search fields: 7 tables give
    // 4 and 2, written as 64, 2 and 112 - 64 = 48.
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    QByteArray file;
    Append32(file, 0x00010000);
    Append16(file, count);
    Append16(file, power * 16);
    Append16(file, log);
    Append16(file, count * 16 - power * 16);
    std::uint32_t offset = 12 + 16 * count;
    qsizetype headAt = 0;
    for (const auto& [tag, table] : tables) {  // in the order of their tags, as the file needs
        file.append(tag.data(), 4);
        Append32(file, Checksum(*table));
        Append32(file, offset);
        Append32(file, static_cast<std::uint32_t>(table->size()));
        if (tag == "head")
            headAt = offset;
        // The directory holds the true length, but the offset moves by the padded one; the loop
        // below must pad in the same way or the offsets point wrong.
        offset += (static_cast<std::uint32_t>(table->size()) + 3) & ~3u;
    }
    for (const auto& entry : tables) {
        file.append(*entry.second);
        while (file.size() % 4 != 0)
            file.append('\0');
    }
    // Makes the whole file sum to the constant: the field was 0 in the sum, so adding constant
    // minus sum gives the constant. This needs head to start on a multiple of four.
    Put32(file, headAt + 8, 0xB1B0AFBA - Checksum(file));
    return file;
}

// One run from glyph 0 on: widths 600 and 500 give "[0[600 500 ]]".
std::string PdfFontSubset::WidthsArray() const {
    std::string w = "[0[";
    for (const int width : widths_) {
        w += std::to_string(width);
        w += ' ';
    }
    w += "]]";
    return w;
}

std::string PdfFontSubset::ToUnicode() const {
    static constexpr char kHex[] = "0123456789ABCDEF";
    auto hex16 = [](std::string& out, std::uint32_t v) {
        for (int shift = 12; shift >= 0; shift -= 4)
            out += kHex[(v >> shift) & 0xf];
    };
    std::vector<std::pair<std::uint16_t, const std::u16string*>> pairs;
    for (std::size_t cid = 1; cid < glyphs_.size(); ++cid) {
        // Parts that were only pulled in by composites usually have no characters and get no line.
        const auto found = characters_.find(glyphs_[cid]);
        if (found != characters_.end())
            pairs.emplace_back(static_cast<std::uint16_t>(cid), &found->second);
    }
    std::string cmap =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // At most a hundred to a section.
    for (std::size_t first = 0; first < pairs.size(); first += 100) {
        const std::size_t end = std::min(pairs.size(), first + 100);
        cmap += std::to_string(end - first) + " beginbfchar\n";
        for (std::size_t k = first; k < end; ++k) {
            cmap += '<';
            hex16(cmap, pairs[k].first);
            cmap += "> <";
            // UTF-16 units one after another: a ligature for "fi" is written <00660069>.
            for (const char16_t unit : *pairs[k].second)
                hex16(cmap, unit);
            cmap += ">\n";
        }
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return cmap;
}

std::string PdfFontSubset::FontName() const {
    // A tag of the glyphs it holds: another subset of the face gets another name.
    std::uint32_t hash = 2166136261u;
    // The order of the glyphs counts as well as the set, as it decides their numbers.
    for (const std::uint32_t g : glyphs_)
        hash = (hash ^ g) * 16777619u;
    std::string tag;
    for (int k = 0; k < 6; ++k) {
        tag += static_cast<char>('A' + hash % 26);
        hash /= 26;
    }
    return tag + '+' + postScriptName_;
}

std::string PdfFontSubset::DescriptorMetrics() const {
    const double scale = 1000.0 / unitsPerEm_;
    const double ascent = S16(hhea_, 4) * scale, descent = S16(hhea_, 6) * scale;
    // The cap height is there only from version 2 of the table on; otherwise the ascent stands in.
    const double cap = os2_.size() >= 90 && U16(os2_, 0) >= 2 ? S16(os2_, 88) * scale : ascent;
    // A signed 16.16 number: 0xFFF40000 is -12 degrees.
    const double italic = post_.size() >= 8 ? static_cast<std::int32_t>(U32(post_, 4)) / 65536.0 : 0;
    return "/Flags 4 /FontBBox [" + Number(S16(head_, 36) * scale) + ' ' + Number(S16(head_, 38) * scale) +
           ' ' + Number(S16(head_, 40) * scale) + ' ' + Number(S16(head_, 42) * scale) + "] /ItalicAngle " +
           Number(italic) + " /Ascent " + Number(ascent) + " /Descent " + Number(descent) + " /CapHeight " +
           Number(cap) + " /StemV 80";
}

}  // namespace velmora
