#include "ui/player_games_dialog.h"

#include <QShowEvent>

#include "app/cp1251.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/pages/race_record_view.h"
#include "ui/score_dialog.h"

namespace velmora {

PlayerGamesDialog* Form3 = nullptr;

PlayerGamesDialog::PlayerGamesDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(tr("Все игры данного игрока"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    ListView1 = Place(new TListView(this, {340, 40}, false), "ListView1", 0, 0, 388, 296);
    Games = new PlayerGamesModel(this);
    ListView1->setModel(Games);
    ListView1->setItemDelegate(new PlainRowDelegate(ListView1));
    // The player's record against each race, under the list; the dialog grows by its height.
    RaceRecordView1 = new RaceRecordView(this);
    RaceRecordView1->setObjectName(QStringLiteral("RaceRecordView1"));
    const int recordHeight = RaceRecordView1->sizeHint().height();
    RaceRecordView1->setGeometry(0, 296, 388, recordHeight);
    setFixedSize(388, 296 + recordHeight);
    connect(ListView1, &TListView::DblClick, this,
            [this] { RunHandler([this] { ListView1DblClick(ListView1); }); });
}

std::string PlayerGamesDialog::RowCaption(int row) const {
    return row >= 0 && row < Games->rowCount() ? Games->Row(row).caption : std::string();
}

void PlayerGamesDialog::FormShow() {
    const int rank = Form1->ListView2->selectedRow();
    const std::vector<ResultRow>& results = Form1->results();
    std::vector<Game> rows;
    std::string entry;
    std::string name;
    if (rank >= 0 && static_cast<std::size_t>(rank) < results.size()) {
        // The player's own games, found by the whole entry, never by a part of another name.
        entry = results[static_cast<std::size_t>(rank)].entry;
        name = results[static_cast<std::size_t>(rank)].subItems[0];
        for (const Game& game : Form1->league().games)
            if (IsPlayersGame(game.caption, entry))
                rows.push_back(game);
    }
    // The title names the player, as the results table does (without the race).
    setWindowTitle(name.empty() ? tr("Все игры данного игрока")
                                : tr("Все игры данного игрока: %1").arg(FromCp1251(name)));
    Games->Fill(std::move(rows));
    ListView1->clearSelection();
    RaceRecordView1->Show(Form1->league(), entry);
}

void PlayerGamesDialog::ListView1DblClick(QObject*) {
    Form2->move(frameGeometry().topLeft() + QPoint(50, 50));
    Form1->FromMainList = false;
    if (ListView1->selectedRow() >= 0)
        Form2->exec();
}

void PlayerGamesDialog::FormClose() {
    Form1->CalcResults();
}

void PlayerGamesDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        RunHandler([this] { FormShow(); });
}

void PlayerGamesDialog::done(int result) {
    QDialog::done(result);
    RunHandler([this] { FormClose(); });
}

}  // namespace velmora
