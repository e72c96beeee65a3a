// The score dialog: the sixteen series results. It is given the game to score and gives back the
// score chosen; the caller makes the change.
#pragma once

#include <QDialog>
#include <string>

#include "ui/controls.h"

namespace velmora {

class ScoreDialog : public QDialog {
    Q_OBJECT
public:
    explicit ScoreDialog(QWidget* parent = nullptr);

    // Before exec(): names the game (its caption as the league holds it) and selects its score;
    // a score that is none of the choices (a damaged file) selects the first.
    void SetGame(const std::string& caption, const std::string& score);
    // After exec() accepted: the score chosen, as the league holds it.
    std::string ChosenScore() const;

    // The narrowest client width that shows the whole title in the window's frame.
    int TitleWidth() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void Arrange(const QString& caption);

    // The game's caption in full, as last given.
    QString captionText_;
    // The caption of the game being scored, above the score list.
    PlainLabel* caption_ = nullptr;
    QComboBox* scores_ = nullptr;
    GlyphButton* okButton_ = nullptr;
};

// The scores offered, in the dialog's order; "0:0" marks a game as not played.
inline constexpr const char* kScoreChoices[16] = {"3:0", "3:1", "3:2", "0:3", "1:3", "2:3", "2:0", "2:1",
                                                  "0:2", "1:2", "0:1", "1:0", "3:3", "2:2", "1:1", "0:0"};

}  // namespace velmora
