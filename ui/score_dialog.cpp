#include "ui/score_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "app/cp1251.h"
#include "app/shown_text.h"
#include "ui/application.h"
#include "ui/object_names.h"

namespace velmora {

namespace {

// The dialog's first layout, for a caption line of no height: the list above the button.
constexpr int kClientWidth = 127;
constexpr int kClientHeight = 75;
constexpr int kMargin = 8;
constexpr int kCaptionGap = 6;

}  // namespace

ScoreDialog::ScoreDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QString::fromLatin1(names::kScoreDialog));
    setWindowTitle(tr("Счет"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    caption_ = Place(new PlainLabel(QString(), this), names::kScoredGameLabel, kMargin, kMargin);
    scores_ = Place(new QComboBox(this), names::kScoreChoice, 32, 8, 57, 19);
    for (const char* score : kScoreChoices)
        scores_->addItem(QString::fromLatin1(score));
    scores_->setCurrentIndex(0);
    okButton_ = Place(new GlyphButton(GlyphButton::Kind::Ok, QStringLiteral("OK"), this),
                      names::kScoreOkButton, 24, 40, 75, 25);
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    Arrange(QString());
}

int ScoreDialog::TitleWidth() const {
    // The window manager draws the title; Qt's title-bar font and height are the nearest guess
    // of its text and of the icon and close button on either side of it.
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    const int bar =
        std::max(metrics.height(), style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
    return metrics.horizontalAdvance(windowTitle()) + 3 * bar + 2 * kMargin;
}

void ScoreDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // A font that reaches the dialog after the game was given (the desktop's changed while the
    // program runs) needs the caption's line measured again.
    if (event->type() == QEvent::FontChange && okButton_ != nullptr)
        Arrange(captionText_);
}

void ScoreDialog::Arrange(const QString& caption) {
    captionText_ = caption;
    const QFontMetrics metrics = caption_->fontMetrics();
    const int lineHeight = metrics.height();
    const int comboWidth = std::max(57, scores_->sizeHint().width());
    // A pixel or two over the rounded advance, which can fall short of the laid-out text.
    const int captionWidth = caption.isEmpty() ? 0 : metrics.horizontalAdvance(caption) + 2;
    int width = std::max({kClientWidth, TitleWidth(), captionWidth + 2 * kMargin, comboWidth + 2 * kMargin});
    // A caption wider than the screen is shortened in the middle; the tool tip holds it whole, as
    // far as any text is shown whole (ShownText).
    const QScreen* on = parentWidget() != nullptr ? parentWidget()->screen() : screen();
    if (on != nullptr)
        width = std::min(width, std::max(kClientWidth, on->availableGeometry().width() - 4 * kMargin));
    const QString shown = metrics.elidedText(caption, Qt::ElideMiddle, width - 2 * kMargin);
    caption_->setText(shown);
    caption_->setToolTip(shown == caption ? QString() : caption);
    caption_->setGeometry(kMargin, kMargin, width - 2 * kMargin, lineHeight);

    const int down = lineHeight + kCaptionGap;
    const int across = (width - kClientWidth) / 2;
    scores_->setGeometry((width - comboWidth) / 2, 8 + down, comboWidth, 19);
    okButton_->setGeometry(24 + across, 40 + down, 75, 25);
    setFixedSize(width, kClientHeight + down);
}

void ScoreDialog::SetGame(const std::string& caption, const std::string& score) {
    Arrange(ShownText(caption));
    const int current = scores_->findText(FromCp1251(score));
    scores_->setCurrentIndex(current >= 0 ? current : 0);
}

std::string ScoreDialog::ChosenScore() const {
    return ToCp1251(scores_->currentText());
}

}  // namespace velmora
