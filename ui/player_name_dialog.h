// The rename dialog of the roster: the player's name in a field, refused characters refused as
// they are typed; a name the roster refuses keeps the dialog open.
#pragma once

#include <QDialog>
#include <functional>

class QDialogButtonBox;

namespace velmora {

class PlainLabel;
class TextField;

class PlayerNameDialog : public QDialog {
    Q_OBJECT
public:
    explicit PlayerNameDialog(QWidget* parent = nullptr);

    // Before exec(): the player's name now, which the field starts with, selected.
    void SetPlayer(const QString& name);
    // The name as typed.
    QString name() const;
    // Asked on OK with the name typed; false keeps the dialog open (it has said why).
    std::function<bool(const QString& name)> Check;

    void accept() override;

private:
    PlainLabel* label_;
    TextField* field_;
    QDialogButtonBox* buttons_;
};

}  // namespace velmora
