/*
 * Lists the games of the player selected in the main window's results table and opens the score
 * dialog for a double-clicked one. The selected row's position serves as an index into
 * Form1->results(), so table and vector must keep the same order. FormShow refills the list when
 * the dialog appears and after a score is set; closing goes through done, which has the results
 * computed again.
 */
#include "ui/Unit3.h"

#include <QShowEvent>

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/application.h"
#include "ui/cp1251.h"

namespace velmora {

TForm3* Form3 = nullptr;

namespace {
// Item role for the caption's original bytes, so that RowCaption's lookups do not depend on
// converting the displayed text back.
constexpr int kCaptionBytes = Qt::UserRole;
}

TForm3::TForm3(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral(u"Все игры данного игрока"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(388, 296);
    setModal(true);
    ListView1 =
        Place(new TListView(this, {QString(), QString()}, {340, 40}, false), "ListView1", 0, 0, 388, 296);
    connect(ListView1, &TListView::DblClick, this,
            [this] { RunHandler([this] { ListView1DblClick(ListView1); }); });
}

std::string TForm3::RowCaption(const QTreeWidgetItem* row) {
    return row->data(0, kCaptionBytes).toByteArray().toStdString();
}

void TForm3::FormShow() {
    ListView1->clear();
    QTreeWidgetItem* player = Form1->ListView2->selectedItem();
    const int rank = player != nullptr ? Form1->ListView2->indexOfTopLevelItem(player) : -1;
    const std::vector<ResultRow>& results = Form1->results();
    if (rank < 0 || static_cast<std::size_t>(rank) >= results.size())
        return;
    // The player's own games, found by the whole entry, never by a part of another name.
    const std::string& entry = results[static_cast<std::size_t>(rank)].entry;
    QList<QTreeWidgetItem*> rows;
    for (const Game& game : Form1->league().games) {
        if (!IsPlayersGame(game.caption, entry))
            continue;
        auto* row = new QTreeWidgetItem({FromCp1251(game.caption), FromCp1251(game.score)});
        row->setData(0, kCaptionBytes, QByteArray::fromStdString(game.caption));
        rows.append(row);
    }
    ListView1->addTopLevelItems(rows);
    ListView1->clearSelection();
}

void TForm3::ListView1DblClick(QObject*) {
    Form2->move(frameGeometry().topLeft() + QPoint(50, 50));
    // Makes the score dialog take its game from this list's selection, so it must be set before
    // exec.
    Form1->FromMainList = false;
    if (ListView1->selectedItem() != nullptr)
        Form2->exec();
}

void TForm3::FormClose() {
    Form1->CalcResults();
}

void TForm3::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window, and
    // leave the list alone.
    if (!event->spontaneous())
        RunHandler([this] { FormShow(); });
}

void TForm3::done(int result) {
    QDialog::done(result);
    RunHandler([this] { FormClose(); });
}

}  // namespace velmora
