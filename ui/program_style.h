// The program's look over the desktop's style: group boxes framed by one line in the palette's
// mid colour with the title over the frame, pale yellow tool tips in navy, flat tabs on the tab
// bars that ask for them, and the tool bar's overflow arrow made only when first shown. Drawn
// here rather than by style sheets, which would run every widget they reach through style-sheet
// matching.
#pragma once

#include <QProxyStyle>

namespace velmora {

class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Over the style the application would have had.
    ProgramStyle();

    // A tab bar with this property set true has flat tabs: each framed by one line in the
    // palette's shadow colour, light text on the dark colour, the current tab in the button's
    // colours.
    static constexpr char kFlatTabs[] = "velmoraFlatTabs";

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// Makes the program's style the application's (once) and gives tool tips their colours.
void UseProgramStyle();

}  // namespace velmora
