// The tool bar's own glyphs: each drawn, each different, in a normal and a disabled look, at the
// sizes asked for, and on the seven buttons of the main window.
#include <QIcon>
#include <QImage>
#include <QSet>
#include <QTest>
#include <QToolButton>

#include "tests/ui/form_driver.h"
#include "ui/tool_glyphs.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

constexpr ToolGlyph kGlyphs[] = {ToolGlyph::New,        ToolGlyph::Open,     ToolGlyph::Save,
                                 ToolGlyph::TextReport, ToolGlyph::HtmlPage, ToolGlyph::About,
                                 ToolGlyph::Exit};

QImage Drawn(const QIcon& icon, int size, QIcon::Mode mode) {
    return icon.pixmap(QSize(size, size), 1.0, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Pixels something was drawn on.
int Inked(const QImage& image) {
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += qAlpha(image.pixel(x, y)) > 0;
    return inked;
}

bool Grey(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) > 0 && (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel)))
                return false;
        }
    return true;
}

}  // namespace

class ToolGlyphsTest : public QObject {
    Q_OBJECT
private slots:
    void eachGlyphIsDrawnInBothLooks_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("16 pixels") << 16;
        QTest::newRow("32 pixels, as at twice the ratio") << 32;
    }
    void eachGlyphIsDrawnInBothLooks() {
        QFETCH(int, size);
        QSet<QByteArray> seen;
        for (ToolGlyph glyph : kGlyphs) {
            const QIcon icon = ToolGlyphIcon(glyph);
            QVERIFY(!icon.isNull());
            const QImage normal = Drawn(icon, size, QIcon::Normal);
            const QImage disabled = Drawn(icon, size, QIcon::Disabled);
            QCOMPARE(normal.size(), QSize(size, size));
            // A shape, not an empty or a filled square.
            QVERIFY(Inked(normal) > size * size / 10);
            QVERIFY(Inked(normal) < size * size);
            QVERIFY(!Grey(normal));
            QVERIFY(Grey(disabled));
            QCOMPARE(Inked(disabled), Inked(normal));
            seen.insert(QByteArray(reinterpret_cast<const char*>(normal.constBits()), normal.sizeInBytes()));
        }
        QCOMPARE(seen.size(), 7);
    }

    // The buttons show them: a glyph of 16 pixels on each, none the same as another's.
    void theToolBarButtonsCarryTheGlyphs() {
        QVERIFY(StartForms());
        QSet<QByteArray> seen;
        for (const char* name : {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4",
                                 "SpeedButton5", "SpeedButton6", "SpeedButton7"}) {
            auto* button = Find<QToolButton>(Form1, name);
            const QImage shown = Drawn(button->icon(), 16, QIcon::Normal);
            QVERIFY2(Inked(shown) > 0, name);
            seen.insert(QByteArray(reinterpret_cast<const char*>(shown.constBits()), shown.sizeInBytes()));
        }
        QCOMPARE(seen.size(), 7);
        StopForms();
    }
};

VELMORA_UI_TEST_MAIN(ToolGlyphsTest)
#include "tool_glyphs_test.moc"
