// The player's games dialog: every game of one player with its score and his record against each
// race; a double click scores a game through the score dialog, as one step of the document.
#pragma once

#include <QDialog>
#include <string>
#include <string_view>

class QSpacerItem;

#include "ui/controls.h"

namespace velmora {

class LeagueDocument;
class PlayerGamesModel;
class RaceRecordView;
class ScoreDialog;

class PlayerGamesDialog : public QDialog {
    Q_OBJECT
public:
    // Shows games of `document`; scores them through `scoreDialog`.
    PlayerGamesDialog(LeagueDocument* document, ScoreDialog* scoreDialog, QWidget* parent = nullptr);

    // Before exec(): the player whose games are shown, by his entry; `name` (the entry without
    // its race) is for the title. An empty entry shows no games.
    void SetPlayer(const std::string& entry, std::string_view name);

private:
    // The player's games as the document holds them now.
    void ShowGames();
    void scoreSelectedGame();

    LeagueDocument* document_;
    ScoreDialog* scoreDialog_;
    std::string entry_;
    ReportView* games_;
    PlayerGamesModel* rows_;
    RaceRecordView* raceRecord_;
    // Holds the dialog as wide as its title needs.
    QSpacerItem* titleRoom_;
};

}  // namespace velmora
