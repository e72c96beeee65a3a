// The score dialog: the sixteen series results. It is given the game to score and gives back the
// score chosen; the caller makes the change. Typing selects a score ("32", "3:2", "3" then "2"
// select 3:2) and Enter confirms; the list shows the focus in the selection's colour. The dialog
// can be made larger; the caption is shortened in the middle when it does not fit.
#pragma once

#include <QDialog>
#include <string>

class QSpacerItem;

#include "app/score_typing.h"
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
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The dialog's size for its caption, title and font.
    void Arrange();
    // The caption at the label's width, shortened in the middle when it does not fit.
    void ShowCaption();
    // A key typed anywhere in the dialog: true when it was a key of a score.
    bool TypeScoreKey(QKeyEvent* key);
    void ShowHint(const QString& text);

    QString caption_;
    // The caption of the game being scored, above the score list.
    PlainLabel* captionLabel_ = nullptr;
    // What typing does, and what was typed so far.
    PlainLabel* hint_ = nullptr;
    QComboBox* scores_ = nullptr;
    GlyphButton* okButton_ = nullptr;
    QSpacerItem* titleRoom_ = nullptr;
    ScoreTyping typing_;
};

// The scores offered, in the dialog's order; "0:0" marks a game as not played.
inline constexpr const char* kScoreChoices[16] = {"3:0", "3:1", "3:2", "0:3", "1:3", "2:3", "2:0", "2:1",
                                                  "0:2", "1:2", "0:1", "1:0", "3:3", "2:2", "1:1", "0:0"};

}  // namespace velmora
