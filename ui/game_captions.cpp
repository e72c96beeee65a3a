/*
 * Paints a warning sign before the captions of games outside the table, holds back an edit that
 * would put a game there until the user agrees, and counts such games in the status bar. The
 * delegate takes the sign from the model's OutsideTableRole, but judges an edit itself by reading
 * the old and the new caption against the roster. A confirmed edit reaches the model from a queued
 * call, after setModelData has returned. The count is read again when the document reports a
 * change to its games or roster.
 */
#include "ui/game_captions.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStatusBar>

#include "app/cp1251.h"
#include "app/error_message.h"
#include "app/league_document.h"
#include "app/league_models.h"
#include "league/roster_edit.h"
#include "ui/object_names.h"

namespace velmora {

namespace {

// The room the sign takes before a marked caption.
int MarkWidth(const QStyleOptionViewItem& option) {
    return std::min(option.rect.height(), 16) + 2;
}

// A small warning sign, drawn at the row's height: an amber triangle with an exclamation mark.
void DrawMark(QPainter* painter, const QRect& row) {
    // A row 20 high gives a side of 14: the sign spans 2 to 16 pixels from the left, and the
    // caption starts at 18, where MarkWidth puts it.
    const qreal side = std::min(row.height(), 16) - 2;
    const QRectF box(row.left() + 2, row.top() + (row.height() - side) / 2.0, side, side);
    // The caption is painted with the same painter afterwards, so the pen, brush and antialiasing
    // set here must not outlive the sign.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(box.center().x(), box.top());
    triangle.lineTo(box.right(), box.bottom());
    triangle.lineTo(box.left(), box.bottom());
    triangle.closeSubpath();
    painter->setPen(QPen(QColor(0x8a, 0x5a, 0x00), 1));
    painter->setBrush(QColor(0xf2, 0xb1, 0x1c));
    painter->drawPath(triangle);
    painter->setPen(
        QPen(QColor(0x30, 0x20, 0x00), std::max<qreal>(1.2, side / 9.0), Qt::SolidLine, Qt::RoundCap));
    const qreal x = box.center().x();
    // Stem and dot are placed by fractions of the side, so they stay inside the triangle in low
    // rows too. The round cap makes the single point a round dot.
    painter->drawLine(QPointF(x, box.top() + side * 0.35), QPointF(x, box.top() + side * 0.68));
    painter->drawPoint(QPointF(x, box.top() + side * 0.84));
    painter->restore();
}

}  // namespace

GameCaptionDelegate::GameCaptionDelegate(const LeagueDocument* document, QObject* parent)
    : CaptionDelegate(parent), document_(document) {}

void GameCaptionDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    if (index.data(GameListModel::OutsideTableRole).toString().isEmpty()) {
        CaptionDelegate::paint(painter, option, index);
        return;
    }
    // The selection covers the sign too; the caption moves over by its width.
    if (option.state.testFlag(QStyle::State_Selected)) {
        const QPalette::ColorGroup group = !option.state.testFlag(QStyle::State_Enabled) ? QPalette::Disabled
                                           : option.state.testFlag(QStyle::State_Active) ? QPalette::Active
                                                                                         : QPalette::Inactive;
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    }
    DrawMark(painter, option.rect);
    QStyleOptionViewItem moved(option);
    moved.rect.setLeft(option.rect.left() + MarkWidth(option));
    CaptionDelegate::paint(painter, moved, index);
}

void GameCaptionDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                       const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line == nullptr) {
        CaptionDelegate::setModelData(editor, model, index);
        return;
    }
    QString typed = line->text();
    typed.remove(QLatin1Char('\r'));
    typed.remove(QLatin1Char('\n'));
    const std::string before = ToCp1251(index.data(Qt::EditRole).toString());
    const std::string after = ToCp1251(typed);
    const CaptionReader reader(document_->league().roster);
    // The question is only for the step from two players to anything else. An unchanged caption,
    // one that was already outside the table and one that still names two players take the
    // ordinary path.
    if (before == after || reader.Read(before) != CaptionPlayers::Two ||
        reader.Read(after) == CaptionPlayers::Two) {
        CaptionDelegate::setModelData(editor, model, index);
        return;
    }
    // Asked once the editor has closed: a message box over an editor being committed would take
    // its focus from under it.
    QWidget* owner = editor->window();
    // Rows may move or vanish and the model may be destroyed before the answer comes. The
    // persistent index follows its row and turns invalid when the row is removed; the QPointer
    // becomes null with the model.
    QPointer<QAbstractItemModel> target(model);
    const QPersistentModelIndex game(index);
    // The delegate is the call's context, so a call still waiting is dropped if the delegate is
    // destroyed. The cast is needed because invokeMethod takes a non-const object.
    QMetaObject::invokeMethod(
        const_cast<GameCaptionDelegate*>(this),
        [owner, target, game, typed] {
            QMessageBox box(QMessageBox::Question, ApplicationTitle(),
                            tr("Игра больше не будет относиться к игрокам лиги, и её счёт перестанет "
                               "учитываться. Изменить?"),
                            QMessageBox::Yes | QMessageBox::No, owner);
            box.setObjectName(QString::fromLatin1(names::kCaptionLeavesTableMessage));
            box.setDefaultButton(QMessageBox::No);
            // Both are tested after exec(), whose event loop lets the league change while the
            // question is open. With No nothing is written and the old caption stays.
            if (box.exec() == QMessageBox::Yes && target != nullptr && game.isValid())
                target->setData(game, typed, Qt::EditRole);
        },
        Qt::QueuedConnection);
}

OutsideGamesStatus::OutsideGamesStatus(const LeagueDocument* document, QStatusBar* bar)
    : QLabel(bar), document_(document), bar_(bar) {
    setObjectName(QString::fromLatin1(names::kOutsideGamesStatus));
    bar_->setObjectName(QString::fromLatin1(names::kStatusBar));
    bar_->addPermanentWidget(this);
    setToolTip(
        tr("Игры, чьё название не называет двух игроков лиги: на странице «Счет игр» они отмечены "
           "знаком, подсказка говорит почему."));
    connect(document_, &LeagueDocument::changed, this, [this](LeagueDocument::Changes what) {
        if (what & LeagueDocument::GamesAndRoster)
            Refresh();
    });
    // A message someone else shows keeps the bar up as long as it is there.
    connect(bar_, &QStatusBar::messageChanged, this, &OutsideGamesStatus::ShowBar);
    Refresh();
}

void OutsideGamesStatus::Refresh() {
    const int count = document_->gameList()->OutsideTableCount();
    setText(tr("Игр вне таблицы: %1").arg(count));
    // Set before ShowBar, which reads this label's hidden flag to decide about the bar.
    setVisible(count > 0);
    ShowBar();
}

void OutsideGamesStatus::ShowBar() {
    // isHidden() tells whether the label itself was hidden. isVisible() would be false for as long
    // as the bar is hidden, and so the bar could not come back for a new count.
    bar_->setVisible(!isHidden() || !bar_->currentMessage().isEmpty());
}

}  // namespace velmora
