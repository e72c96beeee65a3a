/*
 * Builds a PDF in memory as one growing string, noting the byte offset at which each numbered
 * object starts. Object numbers are reserved before their objects are written, so a page can point
 * to the page tree and resources that are only written at the end. Callers get fonts through
 * FontOf, add pages in reading order, then call Finish once, which writes the fonts and shared
 * objects, then the offset table and trailer.
 */
#include "app/pdf_file.h"

#include <QDateTime>
#include <algorithm>
#include <cstdio>

namespace velmora {

namespace {

// The full league's 490 KB of streams (pages, fonts, maps): level 1 packs them to 87 KB in 4 ms,
// level 2 to 76 KB in about the same, level 6 (zlib's default) to 59 KB in three times as long.
constexpr int kCompression = 2;

// Each UTF-16 unit becomes four hex digits, high digit first: "Ж" (U+0416) gives <FEFF0416>. A
// character beyond the 16-bit range comes out as its two surrogates, as UTF-16 requires.
std::string Text(const QString& text) {
    // UTF-16 with its byte order mark, in hex: any character, nothing to escape.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "<FEFF";
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        for (int shift = 12; shift >= 0; shift -= 4)
            out += kHex[(u >> shift) & 0xf];
    }
    return out + '>';
}

}  // namespace

PdfFile::PdfFile() {
    out_.reserve(std::size_t{128} * 1024);
    // The comment of four bytes above 127 tells transfer tools that the file is binary.
    out_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    catalog_ = Reserve();
    pageTree_ = Reserve();
    resources_ = Reserve();
}

PdfFile::~PdfFile() = default;

// Objects may be written in any order of number, so the table grows to fit the highest one seen.
// The offset has to be taken before the header is appended, since it must point at the object's
// number.
void PdfFile::Begin(int object) {
    if (offsets_.size() <= static_cast<std::size_t>(object))
        offsets_.resize(static_cast<std::size_t>(object) + 1);
    offsets_[static_cast<std::size_t>(object)] = out_.size();
    out_ += std::to_string(object);
    out_ += " 0 obj\n";
}

void PdfFile::Stream(int object, const std::string& dictionary, const char* data, std::size_t size) {
    // zlib's stream, after the four bytes of length qCompress puts first.
    const QByteArray packed =
        qCompress(reinterpret_cast<const uchar*>(data), static_cast<qsizetype>(size), kCompression);
    // Length counts the packed bytes alone, neither the four dropped here nor the newline before
    // "endstream".
    const std::size_t length = static_cast<std::size_t>(packed.size()) - 4;
    Begin(object);
    out_ += "<<";
    out_ += dictionary;
    out_ += "/Filter/FlateDecode/Length ";
    out_ += std::to_string(length);
    out_ += ">>\nstream\n";
    out_.append(packed.constData() + 4, length);
    out_ += "\nendstream\nendobj\n";
}

// Size is not in the key, so one face at several sizes shares a subset. An unusable face is kept
// too: later calls find it and return null without building the subset again.
PdfFile::Font* PdfFile::FontOf(const QRawFont& face) {
    const QString key = face.familyName() + QLatin1Char('\n') + face.styleName() + QLatin1Char('\n') +
                        QString::number(face.weight()) + QLatin1Char('\n') + QString::number(face.style());
    for (auto& [name, font] : fonts_)
        if (name == key)
            return font->subset.Usable() ? font.get() : nullptr;
    auto font = std::make_unique<Font>(Font{PdfFontSubset(face), {}, 0});
    // Unusable faces also take a number, so if the first face is unusable the second is still /F2.
    font->resource = "/F" + std::to_string(fonts_.size() + 1);
    if (font->subset.Usable())
        font->object = Reserve();
    fonts_.emplace_back(key, std::move(font));
    // The list holds pointers, so a Font stays at its address when later faces make the list grow.
    Font* made = fonts_.back().second.get();
    return made->subset.Usable() ? made : nullptr;
}

// All pages name the same resources object, so a font first met on a later page needs no change to
// those already written.
void PdfFile::AddPage(int width, int height, const std::string& content) {
    const int contents = Reserve(), page = Reserve();
    Stream(contents, {}, content.data(), content.size());
    Begin(page);
    out_ += "<</Type/Page/Parent " + std::to_string(pageTree_) + " 0 R/MediaBox[0 0 " +
            std::to_string(width) + ' ' + std::to_string(height) + "]/Resources " +
            std::to_string(resources_) + " 0 R/Contents " + std::to_string(contents) + " 0 R>>\nendobj\n";
    pages_.push_back(page);
}

// Call it after the last page, and once: the buffer is moved out to the caller.
std::string PdfFile::Finish(const QString& title, const QString& creator) {
    // The fonts: each a Type 0 font over its TrueType subset, glyphs named by their numbers.
    std::string fontList;
    for (auto& entry : fonts_) {
        Font& font = *entry.second;
        if (!font.subset.Usable())
            continue;
        const QByteArray file = font.subset.FontFile();
        const int program = Reserve(), descriptor = Reserve(), cid = Reserve(), unicode = Reserve();
        // Length1 is the font program's size before packing, while Stream adds the packed Length
        // itself.
        Stream(program, "/Length1 " + std::to_string(file.size()), file.constData(),
               static_cast<std::size_t>(file.size()));
        const std::string name = font.subset.FontName();
        Begin(descriptor);
        out_ += "<</Type/FontDescriptor/FontName/" + name + ' ' + font.subset.DescriptorMetrics() +
                "/FontFile2 " + std::to_string(program) + " 0 R>>\nendobj\n";
        Begin(cid);
        out_ += "<</Type/Font/Subtype/CIDFontType2/BaseFont/" + name +
                "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/FontDescriptor " +
                std::to_string(descriptor) + " 0 R/CIDToGIDMap/Identity/W" + font.subset.WidthsArray() +
                ">>\nendobj\n";
        const std::string cmap = font.subset.ToUnicode();
        // The codes in the page text are glyph numbers, so readers need this map to copy or search
        // the text.
        Stream(unicode, {}, cmap.data(), cmap.size());
        Begin(font.object);
        out_ += "<</Type/Font/Subtype/Type0/BaseFont/" + name + "/Encoding/Identity-H/DescendantFonts[" +
                std::to_string(cid) + " 0 R]/ToUnicode " + std::to_string(unicode) + " 0 R>>\nendobj\n";
        // No separator is needed between entries, because the slash of the next name ends the
        // previous one.
        fontList += font.resource + ' ' + std::to_string(font.object) + " 0 R";
    }
    Begin(resources_);
    out_ += "<</Font<<" + fontList + ">>/ProcSet[/PDF/Text]>>\nendobj\n";
    Begin(pageTree_);
    out_ += "<</Type/Pages/Count " + std::to_string(pages_.size()) + "/Kids[";
    for (const int page : pages_)
        out_ += std::to_string(page) + " 0 R ";
    out_ += "]>>\nendobj\n";
    Begin(catalog_);
    out_ += "<</Type/Catalog/Pages " + std::to_string(pageTree_) + " 0 R>>\nendobj\n";
    // The last number reserved: the table and trailer below take next_ as the final count.
    const int info = Reserve();
    Begin(info);
    out_ += "<</Title" + Text(title) + "/Creator" + Text(creator) + "/Producer" + Text(creator) +
            "/CreationDate(D:" +
            QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toStdString() +
            "Z)>>\nendobj\n";

    // Taken before the table is appended, as startxref must give the position of the word "xref".
    const std::size_t xref = out_.size();
    offsets_.resize(static_cast<std::size_t>(next_));
    out_ += "xref\n0 " + std::to_string(next_) + "\n0000000000 65535 f \n";
    char line[24];
    for (std::size_t k = 1; k < offsets_.size(); ++k) {
        // Each entry must be exactly 20 bytes, hence the space before the newline. The file header
        // is 15 bytes long, so the first object written gets "0000000015 00000 n ".
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offsets_[k]);
        out_ += line;
    }
    out_ += "trailer\n<</Size " + std::to_string(next_) + "/Root " + std::to_string(catalog_) + " 0 R/Info " +
            std::to_string(info) + " 0 R>>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return std::move(out_);
}

}  // namespace velmora
