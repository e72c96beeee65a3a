// The PDF file itself for the table pages: objects written one after another as each page is
// done, the fonts at the end as subsets of the glyphs the pages used, and the cross-reference
// table. Page contents are given as their operators, in points or in whatever the page's own
// transformation makes them.
#pragma once

#include <QByteArray>
#include <QRawFont>
#include <QString>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/pdf_font.h"

namespace velmora {

class PdfFile {
public:
    PdfFile();
    ~PdfFile();
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;

    // The font a glyph run is drawn in, by its face (not its size): its subset and its resource
    // name on every page ("/F1"); null when the face cannot be embedded.
    struct Font {
        PdfFontSubset subset;
        std::string resource;
        int object = 0;
    };
    Font* FontOf(const QRawFont& face);

    // A page of `width` by `height` points with its operators.
    void AddPage(int width, int height, const std::string& content);
    // The whole file.
    std::string Finish(const QString& title, const QString& creator);

private:
    int Reserve() { return next_++; }
    void Begin(int object);
    void Stream(int object, const std::string& dictionary, const char* data, std::size_t size);

    std::string out_;
    std::vector<std::size_t> offsets_;  // by object number, 0 unused
    std::vector<int> pages_;
    std::vector<std::pair<QString, std::unique_ptr<Font>>> fonts_;
    int next_ = 1, catalog_ = 0, pageTree_ = 0, resources_ = 0;
};

}  // namespace velmora
