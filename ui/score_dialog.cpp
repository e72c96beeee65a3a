#include "ui/score_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QStylePainter>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "app/cp1251.h"
#include "app/shown_text.h"
#include "ui/application.h"
#include "ui/object_names.h"

namespace velmora {

namespace {

// The dialog's first layout, for a caption line of no height: the list above the button.
constexpr int kClientWidth = 127;
constexpr int kMargin = 8;

// The score list: its current score drawn in the selection's colours while it has the focus, so
// that the control the keys go to can be seen at a glance.
class ScoreChoice : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        if (hasFocus()) {
            const QRect field =
                style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
            painter.fillRect(field, palette().brush(QPalette::Highlight));
            painter.setPen(palette().color(QPalette::HighlightedText));
        }
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

}  // namespace

ScoreDialog::ScoreDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QString::fromLatin1(names::kScoreDialog));
    setWindowTitle(tr("Счет"));
    // Resizable, with no buttons to minimise or maximise it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setModal(true);

    captionLabel_ = new PlainLabel(QString(), this);
    captionLabel_->setObjectName(QString::fromLatin1(names::kScoredGameLabel));
    // The caption is shortened to the width the dialog has; it never widens the dialog itself.
    captionLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    captionLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    hint_ = new PlainLabel(QString(), this);
    hint_->setObjectName(QString::fromLatin1(names::kScoreTypingHint));
    hint_->setAlignment(Qt::AlignCenter);
    hint_->setForegroundRole(QPalette::PlaceholderText);
    scores_ = new ScoreChoice(this);
    scores_->setObjectName(QString::fromLatin1(names::kScoreChoice));
    for (const char* score : kScoreChoices)
        scores_->addItem(QString::fromLatin1(score));
    scores_->setCurrentIndex(0);
    scores_->setMinimumWidth(57);
    scores_->installEventFilter(this);
    okButton_ = new GlyphButton(GlyphButton::Kind::Ok, QStringLiteral("OK"), this);
    okButton_->setObjectName(QString::fromLatin1(names::kScoreOkButton));
    okButton_->setMinimumSize(QSize(75, 25).expandedTo(okButton_->minimumSizeHint()));
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    // The least size is always what the controls need, however their texts change.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(6);
    // Holds the dialog as wide as its title needs.
    titleRoom_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    layout->addSpacerItem(titleRoom_);
    layout->addWidget(captionLabel_);
    layout->addWidget(scores_, 0, Qt::AlignHCenter);
    layout->addWidget(hint_);
    layout->addStretch(1);
    layout->addWidget(okButton_, 0, Qt::AlignHCenter);
    ShowHint(QString());
    SetGame({}, {});
}

int ScoreDialog::TitleWidth() const {
    // The window manager draws the title; Qt's title-bar font and height are the nearest guess
    // of its text and of the icon and close button on either side of it.
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    const int bar =
        std::max(metrics.height(), style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
    return metrics.horizontalAdvance(windowTitle()) + 3 * bar + 2 * kMargin;
}

void ScoreDialog::ShowHint(const QString& text) {
    hint_->setText(text.isEmpty() ? tr("Наберите счёт: 32 — это 3:2") : text);
}

void ScoreDialog::ShowCaption() {
    const QFontMetrics metrics = captionLabel_->fontMetrics();
    // A pixel or two over the rounded advance, which can fall short of the laid-out text.
    const int room = captionLabel_->contentsRect().width() - 2;
    const QString shown = metrics.horizontalAdvance(caption_) <= room
                              ? caption_
                              : metrics.elidedText(caption_, Qt::ElideMiddle, std::max(0, room));
    captionLabel_->setText(shown);
    captionLabel_->setToolTip(shown == caption_ ? QString() : caption_);
}

void ScoreDialog::SetGame(const std::string& caption, const std::string& score) {
    // As far as any text is shown whole (ShownText): the tool tip holds the rest of a long one.
    caption_ = ShownText(caption);
    captionLabel_->setVisible(!caption_.isEmpty());
    typing_.Reset();
    ShowHint(QString());
    const int current = scores_->findText(FromCp1251(score));
    scores_->setCurrentIndex(current >= 0 ? current : 0);
    scores_->setFocus();
    Arrange();
}

void ScoreDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // A font that reaches the dialog after the game was given (the desktop's changed while the
    // program runs) needs the caption's line measured again.
    if (event->type() == QEvent::FontChange && okButton_ != nullptr)
        Arrange();
}

void ScoreDialog::Arrange() {
    // As wide as the title and the caption need, no wider than the screen; the least is what the
    // controls need, so that nothing is cut off however the dialog is made smaller.
    const QFontMetrics metrics = captionLabel_->fontMetrics();
    const int captionWidth = caption_.isEmpty() ? 0 : metrics.horizontalAdvance(caption_) + 4;
    const QScreen* on = parentWidget() != nullptr ? parentWidget()->screen() : screen();
    const int screenWidth = on != nullptr
                                ? std::max(kClientWidth, on->availableGeometry().width() - 4 * kMargin)
                                : std::numeric_limits<int>::max();
    titleRoom_->changeSize(std::min(std::max(kClientWidth, TitleWidth()), screenWidth) - 2 * kMargin, 0,
                           QSizePolicy::Minimum, QSizePolicy::Fixed);
    layout()->invalidate();
    layout()->activate();
    const QSize least = minimumSizeHint();
    const int width = std::min(std::max({least.width(), captionWidth + 2 * kMargin}), screenWidth);
    resize(std::max(width, least.width()), least.height());
    ShowCaption();
}

std::string ScoreDialog::ChosenScore() const {
    return ToCp1251(scores_->currentText());
}

bool ScoreDialog::TypeScoreKey(QKeyEvent* key) {
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const QString text = key->text();
    if (modifiers != Qt::NoModifier || text.size() != 1)
        return false;
    switch (typing_.Type(text.front().unicode())) {
    case ScoreTyping::Outcome::Ignored: return false;
    case ScoreTyping::Outcome::Pending: {
        const QString first = QString::number(*typing_.first());
        // The first score the digit starts, as the list's own search would pick it.
        scores_->setCurrentIndex(std::max(0, scores_->findText(first, Qt::MatchStartsWith)));
        ShowHint(tr("%1:… — теперь вторая цифра").arg(first));
        return true;
    }
    case ScoreTyping::Outcome::Completed:
        scores_->setCurrentIndex(scores_->findText(QString::fromStdString(typing_.score())));
        ShowHint(QString());
        return true;
    case ScoreTyping::Outcome::Refused:
        QApplication::beep();
        ShowHint(tr("В счёте только цифры от 0 до 3"));
        return true;
    }
    return false;
}

bool ScoreDialog::eventFilter(QObject* watched, QEvent* event) {
    // The list would search its items by the typed text; a score's keys are the dialog's.
    if (watched == scores_ && event->type() == QEvent::KeyPress &&
        TypeScoreKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void ScoreDialog::keyPressEvent(QKeyEvent* event) {
    // Keys the OK button leaves unused come here.
    if (TypeScoreKey(event))
        return;
    QDialog::keyPressEvent(event);
}

void ScoreDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ShowCaption();
}

}  // namespace velmora
