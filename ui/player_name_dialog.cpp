/*
 * Asks for a player's new name and leaves the judgement of it to the caller. SetPlayer fills the
 * label and the field before exec(), OK passes the typed text to Check, and name() gives it to the
 * caller afterwards. No player is changed here.
 */
#include "ui/player_name_dialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/controls.h"
#include "ui/object_names.h"

namespace velmora {

PlayerNameDialog::PlayerNameDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QString::fromLatin1(names::kRenamePlayerDialog));
    setWindowTitle(tr("Переименовать игрока"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    label_ = new PlainLabel(QString(), this);
    label_->setObjectName(QString::fromLatin1(names::kRenamePlayerLabel));
    field_ = new TextField(this);
    field_->setObjectName(QString::fromLatin1(names::kRenamePlayerField));
    // A file dropped here is no name.
    field_->setAcceptDrops(false);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->setObjectName(QString::fromLatin1(names::kRenamePlayerButtons));
    buttons_->button(QDialogButtonBox::Ok)->setText(tr("Переименовать"));
    buttons_->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    connect(buttons_, &QDialogButtonBox::accepted, this, &PlayerNameDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &PlayerNameDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(field_);
    layout->addSpacing(6);
    layout->addWidget(buttons_);
    // As large as the texts need and no larger: one name in one line.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The fixed-size layout keeps the user from widening the dialog, so this minimum decides the
    // room for a name. With a W of 12 pixels, 22 of them make 264 and 300 is used; with 16 they
    // make 352.
    field_->setMinimumWidth(std::max(300, field_->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 22));
}

void PlayerNameDialog::SetPlayer(const QString& name) {
    label_->setText(tr("Новое имя игрока «%1»:").arg(name));
    field_->setText(name);
    // With the old name selected, typing replaces it at once.
    field_->selectAll();
    field_->setFocus();
}

QString PlayerNameDialog::name() const {
    return field_->text();
}

void PlayerNameDialog::accept() {
    // With no Check set, any name is accepted; calling an empty std::function would throw. After a
    // refusal the typed text stays in the field to be corrected.
    if (Check && !Check(name())) {
        field_->setFocus();
        return;
    }
    QDialog::accept();
}

}  // namespace velmora
