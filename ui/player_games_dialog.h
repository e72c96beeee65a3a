// The player's games dialog: every game of the player selected in the results table, with its
// score; a double click sets a game's score.
#pragma once

#include <QDialog>
#include <string>

#include "app/league_models.h"
#include "ui/controls.h"

namespace velmora {

class RaceRecordView;

class PlayerGamesDialog : public QDialog {
    Q_OBJECT
public:
    explicit PlayerGamesDialog(QWidget* parent = nullptr);

    void FormShow();
    void ListView1DblClick(QObject* sender);
    void FormClose();

    // The game caption a row copies, as the league holds it.
    std::string RowCaption(int row) const;

    TListView* ListView1;
    PlayerGamesModel* Games;
    RaceRecordView* RaceRecordView1;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
};

extern PlayerGamesDialog* Form3;

}  // namespace velmora
