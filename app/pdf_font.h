// A TrueType face as the PDF embeds it: only the glyphs a document draws, numbered from 1 in the
// order they are first drawn (0 is the face's missing glyph), written as a font file of their own
// with their widths and the characters they show (for copying and search).
#pragma once

#include <QByteArray>
#include <QRawFont>
#include <QString>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace velmora {

class PdfFontSubset {
public:
    // Unusable when the face has no TrueType outlines (no glyf and loca tables).
    explicit PdfFontSubset(const QRawFont& font);

    bool Usable() const { return usable_; }
    // The glyph's number in the subset, given on its first use.
    std::uint16_t Use(std::uint32_t glyph);
    // The advance of a glyph of the subset, in thousandths of the em, as the file's widths say.
    int Width(std::uint16_t cid) const { return widths_[cid]; }
    // The characters the face's glyph shows (one, or several for a ligature); the first given stays.
    void Shows(std::uint32_t glyph, const QString& characters);
    bool Shown(std::uint32_t glyph) const { return characters_.count(glyph) != 0; }

    // The PDF's pieces, once every glyph is used.
    // The subset's font file: the used glyphs and the parts they are built of, without hinting.
    QByteArray FontFile();
    std::string WidthsArray() const;  // the W array
    std::string ToUnicode() const;    // the CMap from the subset's glyphs to their characters
    // The descriptor's name (a tag of six capitals, '+', the face's PostScript name) and its metrics.
    std::string FontName() const;
    std::string DescriptorMetrics() const;

private:
    std::uint32_t Advance(std::uint32_t glyph) const;
    std::int16_t LeftBearing(std::uint32_t glyph) const;
    QByteArray GlyphData(std::uint32_t glyph) const;

    bool usable_ = false;
    QByteArray head_, hhea_, maxp_, hmtx_, loca_, glyf_, post_, os2_;
    std::string postScriptName_;
    int unitsPerEm_ = 1000;
    std::uint32_t glyphCount_ = 0, metricCount_ = 0;
    bool longOffsets_ = false;
    std::vector<std::uint32_t> glyphs_;  // the face's glyph of each of the subset's
    std::vector<int> widths_;
    std::unordered_map<std::uint32_t, std::uint16_t> cids_;
    std::unordered_map<std::uint32_t, std::u16string> characters_;  // by the face's glyph
};

}  // namespace velmora
