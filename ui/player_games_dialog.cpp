#include "ui/player_games_dialog.h"

#include "app/league_document.h"
#include "app/league_models.h"
#include "app/shown_text.h"
#include "league/roster.h"
#include "ui/application.h"
#include "ui/object_names.h"
#include "ui/pages/race_record_view.h"
#include "ui/score_dialog.h"

namespace velmora {

PlayerGamesDialog::PlayerGamesDialog(LeagueDocument* document, ScoreDialog* scoreDialog, QWidget* parent)
    : QDialog(parent), document_(document), scoreDialog_(scoreDialog) {
    setObjectName(QString::fromLatin1(names::kPlayerGamesDialog));
    setWindowTitle(tr("Все игры данного игрока"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    games_ = Place(new ReportView(this, {340, 40}, false), names::kPlayerGameList, 0, 0, 388, 296);
    rows_ = new PlayerGamesModel(this);
    games_->setModel(rows_);
    games_->setItemDelegate(new PlainRowDelegate(games_));
    // The player's record against each race, under the list; the dialog grows by its height.
    raceRecord_ = new RaceRecordView(this);
    raceRecord_->setObjectName(QString::fromLatin1(names::kPlayerRaceRecord));
    const int recordHeight = raceRecord_->sizeHint().height();
    raceRecord_->setGeometry(0, 296, 388, recordHeight);
    setFixedSize(388, 296 + recordHeight);
    connect(games_, &ReportView::doubleClickedAnywhere, this,
            [this] { RunHandler([this] { scoreSelectedGame(); }); });
    // An undo while the dialog is open shows at once.
    connect(document_, &LeagueDocument::changed, this, [this](LeagueDocument::Changes what) {
        if (isVisible() && (what & LeagueDocument::GamesAndRoster))
            RunHandler([this] { ShowGames(); });
    });
}

void PlayerGamesDialog::SetPlayer(const std::string& entry, std::string_view name) {
    entry_ = entry;
    // A shorter entry assigned keeps the memory of the one before, which may be megabytes long.
    entry_.shrink_to_fit();
    // The title names the player, as the results table does (without the race).
    setWindowTitle(name.empty() ? tr("Все игры данного игрока")
                                : tr("Все игры данного игрока: %1").arg(ShownText(name)));
    ShowGames();
}

void PlayerGamesDialog::ShowGames() {
    std::vector<Game> rows;
    // The player's own games, found by the whole entry, never by a part of another name.
    if (!entry_.empty())
        for (const Game& game : document_->league().games)
            if (IsPlayersGame(game.caption, entry_))
                rows.push_back(game);
    rows_->Fill(std::move(rows));
    games_->clearSelection();
    raceRecord_->Show(document_->league(), entry_);
}

void PlayerGamesDialog::scoreSelectedGame() {
    const int row = games_->selectedRow();
    if (row < 0)
        return;
    // The row is a copy; the game is found again by its caption. A row whose game is gone still
    // names what the row shows, and scoring it changes nothing.
    const Game shown = rows_->Row(row);
    const int game = document_->FindGame(shown.caption);
    const Game& scored = game >= 0 ? document_->league().games[static_cast<std::size_t>(game)] : shown;
    scoreDialog_->move(frameGeometry().topLeft() + QPoint(50, 50));
    scoreDialog_->SetGame(scored.caption, scored.score);
    if (scoreDialog_->exec() != QDialog::Accepted)
        return;
    document_->SetScore(game, scoreDialog_->ChosenScore());
    ShowGames();
}

}  // namespace velmora
