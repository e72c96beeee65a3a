// The score dialog: the sixteen series results; OK writes the chosen one into one game.
#pragma once

#include <QDialog>
#include <string>

#include "ui/controls.h"

namespace velmora {

class ScoreDialog : public QDialog {
    Q_OBJECT
public:
    explicit ScoreDialog(QWidget* parent = nullptr);

    // Before each showing: names the game to be scored and selects its current score.
    void FormShow();
    void glBitBtn1Click(QObject* sender);

    // The caption of the game being scored, above the score list.
    TglLabel* glLabel1;
    QComboBox* ComboBox1;
    TglBitBtn* glBitBtn1;

    // The narrowest client width that shows the whole title in the window's frame.
    int TitleWidth() const;

    void setVisible(bool visible) override;

private:
    struct Scored {
        std::string caption;
        std::string score;
    };
    // The game the dialog scores now: the main list's (FromMainList) or the player's games dialog's.
    Scored ScoredGame() const;
    void Arrange(const QString& caption);
};

// The scores offered, in the dialog's order; "0:0" marks a game as not played.
inline constexpr const char* kScoreChoices[16] = {"3:0", "3:1", "3:2", "0:3", "1:3", "2:3", "2:0", "2:1",
                                                  "0:2", "1:2", "0:1", "1:0", "3:3", "2:2", "1:1", "0:0"};

extern ScoreDialog* Form2;

}  // namespace velmora
