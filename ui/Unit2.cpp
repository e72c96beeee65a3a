/*
 * Lets the user pick one of the fixed series scores and, on OK, writes it into a single game
 * through the main window. Form1->FromMainList must be set before the dialog opens, since it
 * decides which game receives the score and which form is told about it afterwards.
 */
#include "ui/Unit2.h"

#include "ui/Unit1.h"
#include "ui/Unit3.h"
#include "ui/application.h"
#include "ui/cp1251.h"

namespace velmora {

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(tr("Счет"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(127, 75);
    setModal(true);

    ComboBox1 = Place(new QComboBox(this), "ComboBox1", 32, 8, 57, 19);
    for (const char* score : kScoreChoices)
        ComboBox1->addItem(QString::fromLatin1(score));
    ComboBox1->setCurrentIndex(0);
    glBitBtn1 =
        Place(new TglBitBtn(TglBitBtn::Kind::Ok, QStringLiteral("OK"), this), "glBitBtn1", 24, 40, 75, 25);
    glBitBtn1->setDefault(true);
    connect(glBitBtn1, &QPushButton::clicked, this,
            [this] { RunHandler([this] { glBitBtn1Click(glBitBtn1); }); });
}

void TForm2::glBitBtn1Click(QObject*) {
    const std::string score = ToCp1251(ComboBox1->currentText());
    if (Form1->FromMainList) {
        Form1->SetGameScore(Form1->ScoreDialogGame(), score);
        accept();
        Form1->TabSheet2Show(this);
        return;
    }
    // The row is turned into a game index through its full caption, because the player's dialog
    // lists a subset of the league's games. With no row selected nothing is written.
    const int row = Form3->ListView1->selectedRow();
    if (row >= 0)
        Form1->SetGameScore(Form1->FindGame(Form3->RowCaption(row)), score);
    Form3->FormShow();
    accept();
}

}  // namespace velmora
