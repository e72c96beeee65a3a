/*
 * Keeps the channel's webhook address and makes a post to it from start to end as one blocking
 * call. The dialog writes the address straight to Settings, and PostStandingsToChannel reads it
 * from there, so no address passes between the two. Posting first secures an address, then
 * prepares pictures and summary, and then waits in a local event loop until ChannelPost reports
 * its outcome.
 */
#include "ui/channel_dialogs.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/channel_post.h"
#include "app/command_line.h"
#include "app/error_message.h"
#include "app/league_pictures.h"
#include "app/settings.h"
#include "ui/object_names.h"

namespace velmora {

ChannelSettingsDialog::ChannelSettingsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QString::fromLatin1(names::kChannelSettingsDialog));
    setWindowTitle(tr("Параметры"));
    auto* layout = new QVBoxLayout(this);
    auto* about =
        new QLabel(tr("Канал клана: адрес вебхука чат-сервера (в настройках канала — «Интеграции» → "
                      "«Вебхуки» → «Копировать URL»). Файл → «Опубликовать в канал» отправляет туда "
                      "картинку турнирной таблицы и строку итогов. Адрес — секрет: он хранится только "
                      "в файле настроек, доступном лишь вам, и нигде не показывается целиком."),
                   this);
    about->setWordWrap(true);
    layout->addWidget(about);
    stored_ = new QLabel(this);
    stored_->setObjectName(QString::fromLatin1(names::kStoredWebhookLabel));
    stored_->setTextInteractionFlags(Qt::NoTextInteraction);
    layout->addWidget(stored_);
    url_ = new QLineEdit(this);
    url_->setObjectName(QString::fromLatin1(names::kWebhookUrlField));
    // Typed or pasted, the secret stays hidden from anyone looking at the screen.
    url_->setEchoMode(QLineEdit::Password);
    url_->setPlaceholderText(tr("Вставьте новый адрес, https://…"));
    layout->addWidget(url_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    // A button of this role triggers neither accept nor reject, so the dialog stays open. The
    // address is deleted at once, and Cancel does not bring it back.
    QPushButton* forget = buttons->addButton(tr("Удалить адрес"), QDialogButtonBox::DestructiveRole);
    forget->setObjectName(QString::fromLatin1(names::kForgetWebhookButton));
    // accept is virtual, so this reaches the override with its checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(forget, &QPushButton::clicked, this, [this] {
        Settings::SetWebhookUrl(QString());
        url_->clear();
        ShowStored();
    });
    layout->addWidget(buttons);
    ShowStored();
    resize(480, sizeHint().height());
}

// Reads the settings back each time, so it has to be called after a change; the label gets the
// masked form.
void ChannelSettingsDialog::ShowStored() {
    const QString stored = Settings::WebhookUrl();
    stored_->setText(stored.isEmpty() ? tr("Адрес канала не задан.")
                                      : tr("Сейчас: %1").arg(MaskedWebhookUrl(stored)));
}

void ChannelSettingsDialog::accept() {
    const QString typed = url_->text().trimmed();
    if (typed.isEmpty()) {
        // Nothing new typed: the address kept stays.
        QDialog::accept();
        return;
    }
    const QString problem = WebhookUrlProblem(typed);
    if (!problem.isEmpty()) {
        QMessageBox box(QMessageBox::Warning, ApplicationTitle(), problem, QMessageBox::Ok, this);
        box.setObjectName(QString::fromLatin1(names::kWebhookRefusedMessage));
        box.exec();
        // Staying open leaves the typed text in place to be corrected.
        return;
    }
    Settings::SetWebhookUrl(typed);
    url_->clear();
    ShowStored();
    QDialog::accept();
}

namespace {

// The stored address goes before the environment variable. Read anew on each call, it picks up
// what the dialog has just saved.
QString ChannelUrl() {
    const QString stored = Settings::WebhookUrl();
    return stored.isEmpty() ? qEnvironmentVariable(kWebhookVariable) : stored;
}

void Say(QWidget* parent, QMessageBox::Icon icon, const QString& text, const char* name) {
    QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::Ok, parent);
    box.setObjectName(QString::fromLatin1(name));
    box.exec();
}

}  // namespace

// Once a post has started, returns only after the closing message is dismissed. `league` is read
// before the start, not while the event loop runs.
void PostStandingsToChannel(const League& league, QWidget* parent) {
    if (ChannelUrl().trimmed().isEmpty()) {
        QMessageBox box(QMessageBox::Information, ApplicationTitle(),
                        QCoreApplication::translate(
                            "velmora::ChannelSettingsDialog",
                            "Адрес канала ещё не задан. Вставьте адрес вебхука канала в Параметры — он "
                            "запомнится, и публиковать можно будет в одно действие."),
                        QMessageBox::Cancel, parent);
        box.setObjectName(QString::fromLatin1(names::kNoChannelMessage));
        QPushButton* settings =
            box.addButton(QCoreApplication::translate("velmora::ChannelSettingsDialog", "Параметры…"),
                          QMessageBox::AcceptRole);
        box.exec();
        if (box.clickedButton() != settings)
            return;
        ChannelSettingsDialog dialog(parent);
        // Save with an empty field also counts as accepted, so the address itself is checked
        // again.
        if (dialog.exec() != QDialog::Accepted || ChannelUrl().trimmed().isEmpty())
            return;
    }
    const LeagueFigures figures = ComputeLeagueFigures(league, {}, PictureFigures(PictureKind::Standings));
    std::vector<QByteArray> pngs;
    for (const QImage& picture : LeaguePictures(PictureKind::Standings, league, figures, ForPhones())) {
        // Encoded one at a time, so each picture gives an entry of its own; QByteArray copies the
        // bytes before the string goes.
        const std::string bytes = PicturesPng({picture});
        pngs.emplace_back(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    const QString summary = PostSummary(league, figures);

    ChannelPost post;
    // Equal bounds of 0 show a busy bar, as there are no steps to count.
    QProgressDialog progress(
        QCoreApplication::translate("velmora::ChannelSettingsDialog", "Публикация в канал…"),
        QCoreApplication::translate("velmora::ChannelSettingsDialog", "Отменить"), 0, 0, parent);
    progress.setObjectName(QString::fromLatin1(names::kPostProgress));
    progress.setWindowTitle(ApplicationTitle());
    progress.setWindowModality(Qt::WindowModal);
    // A post that ends sooner shows no progress box.
    progress.setMinimumDuration(300);
    PostOutcome outcome;
    QEventLoop loop;
    // Connected before Start, which may finish before it returns. The loop quits on this signal
    // alone, so a cancelled post has to emit it too.
    QObject::connect(&post, &ChannelPost::finished, &loop, [&](const PostOutcome& result) {
        outcome = result;
        loop.quit();
    });
    QObject::connect(&progress, &QProgressDialog::canceled, &post, &ChannelPost::Cancel);
    post.Start(ChannelUrl(), summary, std::move(pngs));
    // If the post is already over, quit has come too early to count and exec would wait for good.
    if (post.busy())
        loop.exec();
    // Takes the progress box away before the result is shown.
    progress.reset();
    if (outcome.ok)
        Say(parent, QMessageBox::Information,
            QCoreApplication::translate("velmora::ChannelSettingsDialog", "Опубликовано в канал: %1")
                .arg(summary),
            names::kPostDoneMessage);
    else
        Say(parent, QMessageBox::Warning,
            QCoreApplication::translate("velmora::ChannelSettingsDialog", "Публикация в канал не удалась. %1")
                .arg(outcome.message),
            names::kPostFailedMessage);
}

}  // namespace velmora
