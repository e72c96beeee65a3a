// The score dialog: the sixteen series results; OK writes the chosen one into one game.
#pragma once

#include <QDialog>

#include "ui/controls.h"

namespace velmora {

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    void glBitBtn1Click(QObject* sender);

    QComboBox* ComboBox1;
    TglBitBtn* glBitBtn1;
};

// The scores offered, in the dialog's order; "0:0" marks a game as not played.
inline constexpr const char* kScoreChoices[16] = {"3:0", "3:1", "3:2", "0:3", "1:3", "2:3", "2:0", "2:1",
                                                  "0:2", "1:2", "0:1", "1:0", "3:3", "2:2", "1:1", "0:0"};

extern TForm2* Form2;

}  // namespace velmora
