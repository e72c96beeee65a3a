// "Добавить список…": players typed or pasted one a line ("name", "name,race", "name;race" or
// "name<Tab>race"), or read from a .txt or .csv file, previewed line by line as each will be
// added or why it will not be, and added all at once as one step.
#pragma once

#include <QDialog>
#include <QTimer>
#include <string>
#include <utility>
#include <vector>

#include "ui/controls.h"

class QDialogButtonBox;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace velmora {

class LeagueDocument;

class PlayerListDialog : public QDialog {
    Q_OBJECT
public:
    PlayerListDialog(const LeagueDocument* document, QWidget* parent = nullptr);

    // Before exec(): the text to start from and the race letter a line without one takes.
    void Start(const QString& text, char defaultRace);
    // Reads a list file into the text: UTF-8 when it is that, Windows-1251 otherwise. Says why
    // and gives false when it cannot be read.
    bool LoadFile(const QString& path);
    // After exec() accepted: the players to add, in order, as the league holds them.
    const std::vector<std::pair<std::string, char>>& Accepted() const { return accepted_; }

    // The preview made from the text now (done on its own a moment after typing stops).
    void Preview();

    void accept() override;

private:
    void ChooseFile();

    const LeagueDocument* document_;
    char defaultRace_ = 'Z';
    PlainLabel* hint_;
    QPlainTextEdit* text_;
    QPushButton* fileButton_;
    QTreeWidget* preview_;
    PlainLabel* summary_;
    QDialogButtonBox* buttons_;
    QTimer typed_;
    LeagueFileDialog openDialog_;
    std::vector<std::pair<std::string, char>> accepted_;
    // The players added although alike to another (name, the other's name), asked about on Add.
    std::vector<std::pair<QString, QString>> alike_;
};

}  // namespace velmora
