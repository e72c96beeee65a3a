#include "ui/score_dialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "app/cp1251.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/player_games_dialog.h"

namespace velmora {

ScoreDialog* Form2 = nullptr;

namespace {

// The dialog's first layout, for a caption line of no height: the list above the button.
constexpr int kClientWidth = 127;
constexpr int kClientHeight = 75;
constexpr int kMargin = 8;
constexpr int kCaptionGap = 6;

}  // namespace

ScoreDialog::ScoreDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(tr("Счет"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    glLabel1 = Place(new TglLabel(QString(), this), "glLabel1", kMargin, kMargin);
    ComboBox1 = Place(new QComboBox(this), "ComboBox1", 32, 8, 57, 19);
    for (const char* score : kScoreChoices)
        ComboBox1->addItem(QString::fromLatin1(score));
    ComboBox1->setCurrentIndex(0);
    glBitBtn1 =
        Place(new TglBitBtn(TglBitBtn::Kind::Ok, QStringLiteral("OK"), this), "glBitBtn1", 24, 40, 75, 25);
    glBitBtn1->setDefault(true);
    connect(glBitBtn1, &QPushButton::clicked, this,
            [this] { RunHandler([this] { glBitBtn1Click(glBitBtn1); }); });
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

void ScoreDialog::Arrange(const QString& caption) {
    const QFontMetrics metrics = glLabel1->fontMetrics();
    const int lineHeight = metrics.height();
    const int comboWidth = std::max(57, ComboBox1->sizeHint().width());
    // A pixel or two over the rounded advance, which can fall short of the laid-out text.
    const int captionWidth = caption.isEmpty() ? 0 : metrics.horizontalAdvance(caption) + 2;
    int width = std::max({kClientWidth, TitleWidth(), captionWidth + 2 * kMargin, comboWidth + 2 * kMargin});
    // A caption wider than the screen is shortened in the middle; the tool tip holds it whole.
    const QScreen* on = Form1 != nullptr ? Form1->screen() : screen();
    if (on != nullptr)
        width = std::min(width, std::max(kClientWidth, on->availableGeometry().width() - 4 * kMargin));
    const QString shown = metrics.elidedText(caption, Qt::ElideMiddle, width - 2 * kMargin);
    glLabel1->setText(shown);
    glLabel1->setToolTip(shown == caption ? QString() : caption);
    glLabel1->setGeometry(kMargin, kMargin, width - 2 * kMargin, lineHeight);

    const int down = lineHeight + kCaptionGap;
    const int across = (width - kClientWidth) / 2;
    ComboBox1->setGeometry((width - comboWidth) / 2, 8 + down, comboWidth, 19);
    glBitBtn1->setGeometry(24 + across, 40 + down, 75, 25);
    setFixedSize(width, kClientHeight + down);
}

ScoreDialog::Scored ScoreDialog::ScoredGame() const {
    if (Form1 == nullptr)
        return {};
    int game = -1;
    if (Form1->FromMainList) {
        game = Form1->ScoreDialogGame();
    } else if (Form3 != nullptr) {
        const int row = Form3->ListView1->selectedRow();
        if (row < 0)
            return {};
        game = Form1->FindGame(Form3->RowCaption(row));
        if (game < 0) {
            // A row whose game is gone: the dialog still names what the row shows.
            const Game& copy = Form3->Games->Row(row);
            return {copy.caption, copy.score};
        }
    }
    const std::vector<Game>& games = Form1->league().games;
    if (game < 0 || static_cast<std::size_t>(game) >= games.size())
        return {};
    const Game& scored = games[static_cast<std::size_t>(game)];
    return {scored.caption, scored.score};
}

void ScoreDialog::FormShow() {
    const Scored game = ScoredGame();
    Arrange(FromCp1251(game.caption));
    // The game's own score; one that is none of the choices (a damaged file) shows the first.
    const int current = ComboBox1->findText(FromCp1251(game.score));
    ComboBox1->setCurrentIndex(current >= 0 ? current : 0);
}

void ScoreDialog::setVisible(bool visible) {
    if (visible && !isVisible())
        FormShow();
    QDialog::setVisible(visible);
}

void ScoreDialog::glBitBtn1Click(QObject*) {
    const std::string score = ToCp1251(ComboBox1->currentText());
    if (Form1->FromMainList) {
        Form1->SetGameScore(Form1->ScoreDialogGame(), score);
        accept();
        Form1->TabSheet2Show(this);
        return;
    }
    const int row = Form3->ListView1->selectedRow();
    if (row >= 0)
        Form1->SetGameScore(Form1->FindGame(Form3->RowCaption(row)), score);
    Form3->FormShow();
    accept();
}

}  // namespace velmora
