/*
 * Turns typed, pasted or loaded text into a checked list of new players. Start, LoadFile and a
 * pause in typing all lead to Preview, which passes the lines in order through a RosterListPlan
 * built on the document's roster and rebuilds the table, accepted_, alike_ and the state of the OK
 * button from nothing. On OK, accept runs Preview once more and asks about the names in alike_
 * before it closes the dialog. The document is only read here: the caller takes the players from
 * Accepted after exec().
 */
#include "ui/player_list_dialog.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/cp1251.h"
#include "app/error_message.h"
#include "app/league_document.h"
#include "files/disk.h"
#include "league/roster_edit.h"
#include "ui/application.h"
#include "ui/object_names.h"

namespace velmora {

namespace {

// A list of players is a few kilobytes; anything far larger is not one.
constexpr qint64 kMaxListFile = 1 << 20;

// The order is that of the header labels and of the three texts each preview row is made from.
enum Column { kLineColumn, kPlayerColumn, kNoteColumn };

QString RaceName(char letter) {
    return FromCp1251(RaceNameOf(RaceImageIndex(letter)));
}

}  // namespace

PlayerListDialog::PlayerListDialog(const LeagueDocument* document, QWidget* parent)
    : QDialog(parent), document_(document),
      openDialog_(this, LeagueFileDialog::Mode::Open, names::kPlayerListOpenDialog) {
    setObjectName(QString::fromLatin1(names::kPlayerListDialog));
    setWindowTitle(tr("Добавить список игроков"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setModal(true);
    openDialog_.filter = tr("Списки игроков|*.txt;*.csv");
    openDialog_.defaultExtension = QStringLiteral("txt");

    hint_ = new PlainLabel(QString(), this);
    hint_->setObjectName(QString::fromLatin1(names::kPlayerListHint));
    hint_->setWordWrap(true);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QString::fromLatin1(names::kPlayerListText));
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab must type a tab character here, as it is one of the separators between name and race.
    text_->setTabChangesFocus(false);
    fileButton_ = new QPushButton(tr("Из файла…"), this);
    fileButton_->setObjectName(QString::fromLatin1(names::kPlayerListFileButton));
    // Without this, Enter pressed while this button has the focus would open the file dialog
    // instead of going to the default button.
    fileButton_->setAutoDefault(false);
    preview_ = new QTreeWidget(this);
    preview_->setObjectName(QString::fromLatin1(names::kPlayerListPreview));
    preview_->setHeaderLabels({tr("Строка"), tr("Игрок"), tr("Примечание")});
    preview_->setRootIsDecorated(false);
    preview_->setUniformRowHeights(true);
    preview_->setSelectionMode(QAbstractItemView::NoSelection);
    preview_->setFocusPolicy(Qt::NoFocus);
    preview_->header()->setStretchLastSection(true);
    preview_->setColumnWidth(kLineColumn, preview_->fontMetrics().horizontalAdvance(tr("Строка")) + 24);
    preview_->setColumnWidth(kPlayerColumn, 170);
    summary_ = new PlainLabel(QString(), this);
    summary_->setObjectName(QString::fromLatin1(names::kPlayerListSummary));
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->setObjectName(QString::fromLatin1(names::kPlayerListButtons));
    buttons_->button(QDialogButtonBox::Ok)->setText(tr("Добавить"));
    buttons_->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    connect(buttons_, &QDialogButtonBox::accepted, this, &PlayerListDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &PlayerListDialog::reject);
    connect(fileButton_, &QPushButton::clicked, this, [this] { RunHandler([this] { ChooseFile(); }); });
    // The preview follows the typing a moment after it stops: a long paste is read once.
    typed_.setSingleShot(true);
    typed_.setInterval(150);
    connect(&typed_, &QTimer::timeout, this, &PlayerListDialog::Preview);
    // Each change restarts the running timer, so the 150 ms count from the last edit. qOverload<>
    // picks the start() without an argument, which keeps the interval set above.
    connect(text_, &QPlainTextEdit::textChanged, &typed_, qOverload<>(&QTimer::start));

    auto* textRow = new QHBoxLayout;
    textRow->addWidget(text_, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(fileButton_);
    side->addStretch(1);
    textRow->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint_);
    layout->addLayout(textRow, 2);
    layout->addWidget(preview_, 3);
    layout->addWidget(summary_);
    layout->addWidget(buttons_);
    resize(560, 480);
}

// The race is stored before the text is previewed, because Preview gives it to the plan for lines
// that name none. Setting the text also starts the typing timer; it is stopped since the preview
// is made here at once.
void PlayerListDialog::Start(const QString& text, char defaultRace) {
    defaultRace_ = defaultRace;
    hint_->setText(tr("Один игрок в строке: «имя», «имя,раса», «имя;раса» или «имя<Tab>раса». Раса — "
                      "название или буква (Zerg или Z), в любом регистре; строка без расы получит "
                      "выбранную в окне: %1.")
                       .arg(RaceName(defaultRace)));
    text_->setPlainText(text);
    typed_.stop();
    Preview();
    text_->setFocus();
}

bool PlayerListDialog::LoadFile(const QString& path) {
    const QFileInfo file(path);
    // A file of exactly 1048576 bytes is still read. A path that is no regular file passes this
    // test and is left to ReadWholeFile.
    if (file.isFile() && file.size() > kMaxListFile) {
        QMessageBox box(QMessageBox::Warning, ApplicationTitle(),
                        tr("Файл %1 слишком велик для списка игроков (больше 1 МБ).").arg(file.fileName()),
                        QMessageBox::Ok, this);
        box.setObjectName(QString::fromLatin1(names::kSimpleMessage));
        box.exec();
        return false;
    }
    // Read as the league file is read: an error says what the system said.
    const std::string bytes = ReadWholeFile(QFile::encodeName(path).toStdString());
    const QByteArray raw = QByteArray::fromStdString(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(raw);
    // One bad sequence condemns the whole decoding, and all the bytes are read again as
    // Windows-1251. For example, "Ив" saved in that encoding is C8 E2: C8 opens a two-byte UTF-8
    // sequence, E2 cannot continue it, so the fallback is taken. Plain ASCII gives the same text
    // either way.
    if (utf8.hasError())
        text = FromCp1251(bytes);
    text_->setPlainText(text);
    typed_.stop();
    Preview();
    return true;
}

// Cancelling the file dialog leaves the text as it was. The result of LoadFile is not needed, as
// its false comes after a message to the user.
void PlayerListDialog::ChooseFile() {
    if (openDialog_.Run())
        LoadFile(openDialog_.fileName);
}

// Everything is computed anew from the whole text, since a change in one line can alter the
// verdict on later ones, such as a repeat. Stopping the timer first keeps a pending tick from
// doing the same work again.
void PlayerListDialog::Preview() {
    typed_.stop();
    accepted_.clear();
    alike_.clear();
    preview_->clear();
    RosterListPlan plan(document_->league().roster);
    const QStringList lines = text_->toPlainText().split(QLatin1Char('\n'));
    QList<QTreeWidgetItem*> items;
    int refused = 0;
    const QColor refusedInk(0xb0, 0x20, 0x20);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        line.remove(QLatin1Char('\r'));
        // Adds one table row for line i, numbered from 1 as the user counts. A row that is not
        // added is also coloured and counted in refused, so the summary agrees with the red rows.
        auto item = [&](const QString& player, const QString& note, bool added) {
            auto* row = new QTreeWidgetItem({QString::number(i + 1), player, note});
            if (!added) {
                for (int c = 0; c < 3; ++c)
                    row->setForeground(c, refusedInk);
                ++refused;
            }
            row->setToolTip(kNoteColumn, note);
            items.append(row);
        };
        // This must come before ToCp1251, which can only carry characters that Windows-1251 has.
        // The line is not given to Take, so Skip tells the plan of it and its line numbers stay in
        // step with i.
        const QString unholdable = Unholdable(line);
        if (!unholdable.isEmpty()) {
            plan.Skip();
            item(line.trimmed(), tr("не добавлен: знака «%1» нет в кодировке Windows-1251").arg(unholdable),
                 false);
            continue;
        }
        const RosterListPlan::Line& planned = plan.Take(ToCp1251(line), defaultRace_);
        const QString name = FromCp1251(planned.name);
        using Verdict = RosterListPlan::Verdict;
        switch (planned.verdict) {
        // A blank line gets no row and enters neither count, but it still uses up its number.
        case Verdict::Blank: break;
        case Verdict::Add: {
            // The row shows the whole entry, for example "Ann(Z)", while accepted_ keeps the name
            // "Ann" and the letter Z apart.
            std::string entry = planned.name;
            entry.append("(").push_back(planned.race);
            entry.push_back(')');
            accepted_.emplace_back(planned.name, planned.race);
            QString note = RaceName(planned.race);
            // Likeness does not refuse a player: he is in accepted_ already, and the pair is kept
            // for the question in accept.
            if (!planned.alike.empty()) {
                alike_.emplace_back(name, FromCp1251(planned.alike));
                note = tr("%1; уже есть похожий игрок «%2»").arg(note, FromCp1251(planned.alike));
            }
            item(FromCp1251(entry), note, true);
            break;
        }
        case Verdict::EmptyName: item(line.trimmed(), tr("не добавлен: нет имени"), false); break;
        case Verdict::UnknownRace:
            item(name, tr("не добавлен: неизвестная раса «%1»").arg(FromCp1251(planned.raceText)), false);
            break;
        case Verdict::InRoster: item(name, tr("не добавлен: такой игрок уже есть"), false); break;
        case Verdict::InList:
            item(name, tr("не добавлен: повтор строки %1").arg(planned.sameAs + 1), false);
            break;
        case Verdict::RosterFull:
            item(name, tr("не добавлен: в лиге уже %1 игрок").arg(kMaxPlayers), false);
            break;
        }
    }
    preview_->addTopLevelItems(items);
    summary_->setText(
        tr("Будет добавлено игроков: %1. Не добавлено строк: %2.").arg(accepted_.size()).arg(refused));
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(!accepted_.empty());
}

// Each return before QDialog::accept() leaves the dialog open with its text, so the user can
// correct the list and press OK again.
void PlayerListDialog::accept() {
    // The text may have changed since the preview last followed it.
    Preview();
    if (accepted_.empty())
        return;
    if (!alike_.empty()) {
        QString question;
        if (alike_.size() == 1) {
            // Each pair holds the new name first and the existing one second, the reverse of their
            // order in this sentence. Both go into one arg() call, so a "%2" typed within a name
            // is not taken for a placeholder.
            question = tr("Уже есть игрок «%1». Добавить «%2» как другого игрока?")
                           .arg(alike_.front().second, alike_.front().first);
        } else {
            QStringList pairs;
            for (const auto& [name, other] : alike_)
                pairs << tr("«%1» (уже есть «%2»)").arg(name, other);
            question = tr("Эти имена похожи на имена других игроков: %1. Добавить их как других игроков?")
                           .arg(pairs.join(QStringLiteral(", ")));
        }
        QMessageBox box(QMessageBox::Question, ApplicationTitle(), question,
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setObjectName(QString::fromLatin1(names::kAlikeNameMessage));
        // Enter alone must not add the look-alikes. A no applies to the whole list, not just to
        // the names asked about.
        box.setDefaultButton(QMessageBox::No);
        if (box.exec() != QMessageBox::Yes)
            return;
    }
    QDialog::accept();
}

}  // namespace velmora
