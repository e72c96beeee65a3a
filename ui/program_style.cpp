#include "ui/program_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QToolTip>
#include <functional>
#include <utility>

namespace velmora {

namespace {

// A group box: room above its frame for the title, which sits that far in from the left with
// that much clear of the frame on each side.
constexpr int kGroupTop = 6;
constexpr int kTitleLeft = 6;
constexpr int kTitlePadding = 2;
constexpr int kFrameWidth = 1;

// Tool tips: navy on pale yellow with a navy line around; the text has always sat seven pixels in
// from the tip's edge, of which the tip itself adds one to this metric.
const QColor kTipInk(0x00, 0x00, 0x80);
const QColor kTipPaper(0xff, 0xff, 0xe1);
constexpr int kTipTextInset = 6;

// Flat tabs: the text this far from the frame across and down, a pixel of room after each tab.
constexpr int kTabPaddingAcross = 8;
constexpr int kTabPaddingDown = 3;
constexpr int kTabGap = 1;

bool FlatTabs(const QWidget* widget) {
    return widget != nullptr && widget->property(ProgramStyle::kFlatTabs).toBool();
}

// The tab's frame: all of its place but the room after it.
QRect TabFrame(const QStyleOptionTab& tab) {
    return QStyle::visualRect(tab.direction, tab.rect, tab.rect.adjusted(0, 0, -kTabGap, 0));
}

const QStyleOptionGroupBox* PlainGroupBox(const QStyleOption* option) {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    // A checkable group box, which the program has none of, keeps the desktop's look.
    return box != nullptr && !(box->subControls & QStyle::SC_GroupBoxCheckBox) ? box : nullptr;
}

// Where the title's text goes: its own width and the line's height, at least as wide as the text
// and a space, which is how Qt's common style measures a title.
QRect TitleText(const QStyleOptionGroupBox& box) {
    const QFontMetrics& metrics = box.fontMetrics;
    const QSize size =
        QSize(metrics.horizontalAdvance(box.text), metrics.height())
            .expandedTo(QSize(metrics.size(Qt::TextShowMnemonic, box.text + QLatin1Char(' ')).width(), 0));
    const QRect text(box.rect.left() + kTitleLeft + kTitlePadding, box.rect.top(), size.width(),
                     size.height());
    return QStyle::visualRect(box.direction, box.rect, text);
}

// An icon made by `make` when it is first drawn or measured: some of the style's standard icons
// are decoded from several PNG files as soon as they are asked for, and the tool bar and the menu
// bar each ask for their overflow arrow when made, though it shows only when they overflow.
class LaterIconEngine : public QIconEngine {
public:
    explicit LaterIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return Icon().pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new LaterIconEngine(*this); }
    QString key() const override { return QStringLiteral("velmora-later"); }

private:
    const QIcon& Icon() {
        if (make_) {
            icon_ = make_();
            make_ = nullptr;
        }
        return icon_;
    }

    std::function<QIcon()> make_;
    QIcon icon_;
};

}  // namespace

ProgramStyle::ProgramStyle() = default;

void ProgramStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
    const QStyleOptionGroupBox* box = control == CC_GroupBox ? PlainGroupBox(option) : nullptr;
    if (box == nullptr) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const bool titled = !box->text.isEmpty();
    const QRect text = titled ? TitleText(*box) : QRect();
    if (box->subControls & SC_GroupBoxFrame) {
        // One line around, broken where the title is.
        painter->save();
        QRegion around(box->rect);
        if (titled)
            around -= text.adjusted(-kTitlePadding, 0, kTitlePadding, 0);
        painter->setClipRegion(around);
        const QRect frame = box->rect.adjusted(0, kGroupTop, 0, 0);
        const QColor line = box->palette.color(QPalette::Mid);
        painter->fillRect(QRect(frame.left(), frame.top(), frame.width(), kFrameWidth), line);
        painter->fillRect(QRect(frame.left(), frame.bottom() - kFrameWidth + 1, frame.width(), kFrameWidth),
                          line);
        painter->fillRect(QRect(frame.left(), frame.top(), kFrameWidth, frame.height()), line);
        painter->fillRect(QRect(frame.right() - kFrameWidth + 1, frame.top(), kFrameWidth, frame.height()),
                          line);
        painter->restore();
    }
    if (titled) {
        int alignment = int(box->textAlignment);
        if (!proxy()->styleHint(SH_UnderlineShortcut, option, widget))
            alignment |= Qt::TextHideMnemonic;
        proxy()->drawItemText(painter, text, Qt::TextShowMnemonic | Qt::AlignHCenter | alignment,
                              box->palette, box->state & State_Enabled, box->text, QPalette::WindowText);
    }
}

QRect ProgramStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                   const QWidget* widget) const {
    const QStyleOptionGroupBox* box = control == CC_GroupBox ? PlainGroupBox(option) : nullptr;
    if (box == nullptr)
        return QProxyStyle::subControlRect(control, option, sub, widget);
    switch (sub) {
    case SC_GroupBoxFrame: return box->rect.adjusted(0, kGroupTop, 0, 0);
    case SC_GroupBoxContents:
        return box->rect.adjusted(kFrameWidth, kGroupTop + kFrameWidth, -kFrameWidth, -kFrameWidth);
    case SC_GroupBoxLabel: return TitleText(*box);
    default: return QProxyStyle::subControlRect(control, option, sub, widget);
    }
}

QSize ProgramStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                     const QWidget* widget) const {
    if (type == CT_GroupBox && PlainGroupBox(option) != nullptr)
        return size + QSize(2 * kFrameWidth, kGroupTop + 2 * kFrameWidth);
    if (type == CT_TabBarTab && FlatTabs(widget))
        return size +
               QSize(2 * (kTabPaddingAcross + kFrameWidth) + kTabGap, 2 * (kTabPaddingDown + kFrameWidth));
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

QRect ProgramStyle::subElementRect(SubElement element, const QStyleOption* option,
                                   const QWidget* widget) const {
    // The frame is the group's edge: nothing of it lies outside what the layout places.
    if (element == SE_GroupBoxLayoutItem && PlainGroupBox(option) != nullptr)
        return option->rect;
    return QProxyStyle::subElementRect(element, option, widget);
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    if (element == PE_PanelTipLabel) {
        const QRect& r = option->rect;
        painter->fillRect(r, kTipPaper);
        painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), kTipInk);
        painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), kTipInk);
        painter->fillRect(QRect(r.left(), r.top(), 1, r.height()), kTipInk);
        painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), kTipInk);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

int ProgramStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    if (metric == PM_ToolTipLabelFrameWidth)
        return kTipTextInset;
    // The flat tabs' room is their padding (sizeFromContents); the current tab does not move.
    if ((metric == PM_TabBarTabHSpace || metric == PM_TabBarTabVSpace ||
         metric == PM_TabBarTabShiftHorizontal || metric == PM_TabBarTabShiftVertical) &&
        FlatTabs(widget))
        return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void ProgramStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
    if (tab == nullptr || !FlatTabs(widget) ||
        (element != CE_TabBarTabShape && element != CE_TabBarTabLabel)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const bool current = tab->state.testFlag(State_Selected);
    const QRect frame = TabFrame(*tab);
    if (element == CE_TabBarTabShape) {
        painter->fillRect(frame, tab->palette.color(current ? QPalette::Button : QPalette::Dark));
        const QColor line = tab->palette.color(QPalette::Shadow);
        painter->fillRect(QRect(frame.left(), frame.top(), frame.width(), kFrameWidth), line);
        painter->fillRect(QRect(frame.left(), frame.bottom() - kFrameWidth + 1, frame.width(), kFrameWidth),
                          line);
        painter->fillRect(QRect(frame.left(), frame.top(), kFrameWidth, frame.height()), line);
        painter->fillRect(QRect(frame.right() - kFrameWidth + 1, frame.top(), kFrameWidth, frame.height()),
                          line);
        return;
    }
    QStyleOptionTab label(*tab);
    label.palette.setColor(QPalette::WindowText,
                           tab->palette.color(current ? QPalette::ButtonText : QPalette::Light));
    label.rect = frame.adjusted(kFrameWidth + kTabPaddingAcross, kFrameWidth + kTabPaddingDown,
                                -(kFrameWidth + kTabPaddingAcross), -(kFrameWidth + kTabPaddingDown));
    QProxyStyle::drawControl(element, &label, painter, widget);
}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
    if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    QStyleOption asked;
    if (option != nullptr)
        asked.direction = option->direction;
    else if (widget != nullptr)
        asked.direction = widget->layoutDirection();
    QPointer<QStyle> base(baseStyle());
    return QIcon(new LaterIconEngine(
        [base, icon, asked] { return base.isNull() ? QIcon() : base->standardIcon(icon, &asked, nullptr); }));
}

void UseProgramStyle() {
    if (qobject_cast<ProgramStyle*>(QApplication::style()) == nullptr)
        QApplication::setStyle(new ProgramStyle);
    QPalette tips = QToolTip::palette();
    for (const QPalette::ColorRole ink : {QPalette::ToolTipText, QPalette::WindowText, QPalette::Text})
        tips.setColor(ink, kTipInk);
    for (const QPalette::ColorRole paper : {QPalette::ToolTipBase, QPalette::Window, QPalette::Base})
        tips.setColor(paper, kTipPaper);
    QToolTip::setPalette(tips);
}

}  // namespace velmora
