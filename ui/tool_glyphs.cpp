/*
 * Turns a ToolGlyph into a QIcon that paints itself from vector shapes on demand. When a pixmap is
 * wanted, GlyphEngine looks through those it has already drawn; on a miss it paints a new one,
 * with InkFor() choosing the colours by mode and Draw() laying out the shapes in a 16 by 16 unit
 * square scaled to the size asked for.
 */
#include "ui/tool_glyphs.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <utility>
#include <vector>

namespace velmora {

namespace {

// Colours of a glyph; the disabled look draws every part in greys of the same lightness order.
struct Ink {
    QColor line, paper, fill, accent, warning;
};

// Only Disabled has its own colours; the Active and Selected modes look the same as Normal.
Ink InkFor(QIcon::Mode mode) {
    if (mode == QIcon::Disabled)
        return {QColor(0x9a, 0x9a, 0x9a), QColor(0xee, 0xee, 0xee), QColor(0xc8, 0xc8, 0xc8),
                QColor(0xb4, 0xb4, 0xb4), QColor(0xa8, 0xa8, 0xa8)};
    return {QColor(0x30, 0x30, 0x40), Qt::white, QColor(0xf0, 0xc0, 0x40), QColor(0x20, 0x60, 0xc0),
            QColor(0xc0, 0x20, 0x20)};
}

// A sheet with its top right corner folded, in a 16-unit square.
void Sheet(QPainter& p, const Ink& ink) {
    QPainterPath sheet;
    // Coordinates on halves keep thin lines crisp: a pen 1 unit wide centred on 1.5 covers 1 to 2,
    // exactly one pixel at size 16.
    sheet.moveTo(3, 1.5);
    sheet.lineTo(10, 1.5);
    sheet.lineTo(13, 4.5);
    sheet.lineTo(13, 14.5);
    sheet.lineTo(3, 14.5);
    sheet.closeSubpath();
    p.setBrush(ink.paper);
    p.drawPath(sheet);
    p.drawPolyline(QPolygonF({QPointF(10, 1.5), QPointF(10, 4.5), QPointF(13, 4.5)}));
}

// Shapes are painted back to front, so the order within a case matters. The pen and brush are left
// changed; paint() restores them.
void Draw(QPainter& p, ToolGlyph glyph, const Ink& ink) {
    p.setPen(QPen(ink.line, 1));
    switch (glyph) {
    case ToolGlyph::New: Sheet(p, ink); break;
    case ToolGlyph::Open: {
        // The darker back of the folder comes first, so that the front flap covers its lower part.
        p.setBrush(ink.fill.darker(115));
        p.drawPolygon(QPolygonF({QPointF(1.5, 3.5), QPointF(6, 3.5), QPointF(7.5, 5), QPointF(13.5, 5),
                                 QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
        p.setBrush(ink.fill);
        p.drawPolygon(
            QPolygonF({QPointF(3.5, 7.5), QPointF(15, 7.5), QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
        break;
    }
    case ToolGlyph::Save:
        p.setBrush(ink.accent);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(ink.paper);
        p.drawRect(QRectF(4, 1.5, 8, 5.5));
        p.setBrush(ink.line);
        p.drawRect(QRectF(9.5, 2.5, 1.5, 3));
        p.setBrush(ink.paper);
        p.drawRect(QRectF(3.5, 9.5, 9, 5));
        break;
    case ToolGlyph::TextReport:
        Sheet(p, ink);
        // Lines at heights 6.5, 8.5, 10.5 and 12.5; the last ends at 9 instead of 11, like the end
        // of a paragraph.
        for (int line = 0; line < 4; ++line)
            p.drawLine(QPointF(5, 6.5 + 2 * line), QPointF(line == 3 ? 9 : 11, 6.5 + 2 * line));
        break;
    case ToolGlyph::HtmlPage:
        p.setBrush(ink.accent.lighter(160));
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        // Without a brush the inner ellipse is only an outline, and the disc's colour shows
        // through.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(8, 8), 2.8, 6.5);
        p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
        p.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
        break;
    case ToolGlyph::About:
        p.setBrush(ink.accent);
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        p.setPen(Qt::NoPen);
        p.setBrush(ink.paper);
        p.drawEllipse(QPointF(8, 4.8), 1.2, 1.2);
        p.drawRect(QRectF(7, 7, 2, 5.5));
        break;
    case ToolGlyph::Exit:
        p.setPen(QPen(ink.warning, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        break;
    }
}

class GlyphEngine : public QIconEngine {
public:
    explicit GlyphEngine(ToolGlyph glyph) : glyph_(glyph) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Translation goes before scaling so that the offset stays in the painter's own units. For
        // a rect 24 wide the scale is 1.5, and unit 8 lands 12 to the right of its left edge.
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / 16.0, rect.height() / 16.0);
        Draw(*painter, glyph_, InkFor(mode));
        painter->restore();
    }

    // Drawn once for each size and look: the tool bar asks again on every repaint.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // The state is part of the key although paint() ignores it, so On and Off are stored as
        // separate, equal pictures.
        const Key key{size, mode, state};
        for (const auto& [drawnFor, drawn] : drawn_)
            if (drawnFor == key)
                return drawn;
        QPixmap drawn(size);
        // A new QPixmap has undefined contents, so it is cleared before the glyph is painted over
        // it.
        drawn.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixmap is copied into the cache and
            // returned.
            QPainter painter(&drawn);
            paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        }
        drawn_.emplace_back(key, drawn);
        return drawn;
    }

    // The copy starts with an empty cache and draws its pixmaps again when asked.
    QIconEngine* clone() const override { return new GlyphEngine(glyph_); }
    QString key() const override { return QStringLiteral("velmora-tool-glyph"); }

private:
    struct Key {
        QSize size;
        QIcon::Mode mode;
        QIcon::State state;
        bool operator==(const Key&) const = default;
    };
    ToolGlyph glyph_;
    std::vector<std::pair<Key, QPixmap>> drawn_;
};

}  // namespace

QIcon ToolGlyphIcon(ToolGlyph glyph) {
    // QIcon takes ownership of the engine.
    return QIcon(new GlyphEngine(glyph));
}

}  // namespace velmora
