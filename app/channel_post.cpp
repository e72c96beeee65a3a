#include "app/channel_post.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/cp1251.h"
#include "league/analysis.h"

namespace velmora {

namespace {

bool Loopback(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// A text the service gave, with anything of the URL taken out: it holds the secret.
QString WithoutUrl(QString text, const QUrl& url) {
    for (const QString& secret : {url.toString(), url.toString(QUrl::FullyEncoded), url.path(),
                                  QString::fromUtf8(url.path(QUrl::FullyEncoded).toUtf8())})
        if (secret.size() > 1)
            text.replace(secret, MaskedWebhookUrl(url.toString()));
    return text;
}

// What the service said about a failure: Discord's {"message": ...}, or the start of the body.
QString ServiceMessage(const QByteArray& body, const QUrl& url) {
    const QJsonDocument json = QJsonDocument::fromJson(body);
    QString message;
    if (json.isObject() && json.object().value(QLatin1String("message")).isString())
        message = json.object().value(QLatin1String("message")).toString();
    else
        message = QString::fromUtf8(body.left(300));
    message = WithoutUrl(message.simplified(), url);
    return message.isEmpty() ? QCoreApplication::translate("ChannelPost", "без пояснений") : message;
}

// The wait a rate-limit answer asks for, in milliseconds: Retry-After in seconds, or the body's
// retry_after; a second when it says none.
qint64 RetryWait(QNetworkReply* reply, const QByteArray& body) {
    bool number = false;
    double seconds = QString::fromLatin1(reply->rawHeader("Retry-After")).trimmed().toDouble(&number);
    if (!number) {
        const QJsonDocument json = QJsonDocument::fromJson(body);
        const QJsonValue after =
            json.isObject() ? json.object().value(QLatin1String("retry_after")) : QJsonValue();
        number = after.isDouble();
        seconds = after.toDouble();
    }
    if (!number || !std::isfinite(seconds) || seconds < 0)
        seconds = 1;
    return static_cast<qint64>(std::ceil(seconds * 1000));
}

// The form's bytes, to be read once. Qt's HTTP/1.1 client sends a request again by itself when the
// connection closes before an answer comes, on a fresh connection as on a reused one, rewinding the
// body to do so; for a post that is a second post in the channel. A body that cannot be rewound
// makes Qt end the reply with ContentReSendError instead.
class ReadOnce : public QIODevice {
public:
    ReadOnce(QByteArray bytes, QObject* parent) : QIODevice(parent), bytes_(std::move(bytes)) {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return bytes_.size() - at_ + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 most) override {
        const qint64 count = std::min(most, bytes_.size() - at_);
        std::memcpy(data, bytes_.constData() + at_, static_cast<std::size_t>(count));
        at_ += count;
        return count;
    }
    qint64 writeData(const char* /*data*/, qint64 /*count*/) override { return -1; }

private:
    QByteArray bytes_;
    qint64 at_ = 0;
};

struct FormPart {
    QByteArray disposition, type, body;
};

// multipart/form-data of `parts`, with a boundary none of them holds; returns the body and sets
// `boundary`.
QByteArray Form(const std::vector<FormPart>& parts, QByteArray& boundary) {
    const auto inAny = [&parts](const QByteArray& text) {
        return std::any_of(parts.begin(), parts.end(),
                           [&text](const FormPart& part) { return part.body.contains(text); });
    };
    do {
        quint64 random[2];
        QRandomGenerator::global()->fillRange(random);
        boundary = "velmora-" + QByteArray(reinterpret_cast<const char*>(random), sizeof random).toHex();
    } while (inAny(boundary));
    QByteArray form;
    for (const FormPart& part : parts)
        form += "--" + boundary + "\r\nContent-Disposition: " + part.disposition +
                "\r\nContent-Type: " + part.type + "\r\n\r\n" + part.body + "\r\n";
    return form + "--" + boundary + "--\r\n";
}

}  // namespace

QString WebhookUrlProblem(const QString& text) {
    if (text.trimmed().isEmpty())
        return QCoreApplication::translate(
            "ChannelPost",
            "Адрес канала не задан: вставьте его в Правка → Параметры или задайте переменную "
            "VELMORA_WEBHOOK_URL.");
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return QCoreApplication::translate("ChannelPost",
                                           "Адрес канала неверен: нужен полный адрес вебхука, https://…");
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return {};
    if (scheme == QLatin1String("http") && Loopback(url.host()))
        return {};
    return QCoreApplication::translate(
        "ChannelPost",
        "Адрес канала должен начинаться с https:// (http:// — только для адресов этой машины, "
        "127.0.0.1 или localhost).");
}

QString MaskedWebhookUrl(const QString& text) {
    const QUrl url(text.trimmed());
    if (text.trimmed().isEmpty())
        return {};
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("••••••");
    QString shown = url.scheme() + QStringLiteral("://") + url.host();
    if (url.port() >= 0)
        shown += u':' + QString::number(url.port());
    return shown + QStringLiteral("/••••••");
}

QString PostSummary(const League& league, const LeagueFigures& figures) {
    std::size_t played = 0;
    for (const Game& game : league.games)
        played += PlayedMaps(game.score).has_value();
    if (figures.standings.empty())
        return QCoreApplication::translate("ChannelPost", "В лиге нет игроков; сыграно %1 из %2")
            .arg(played)
            .arg(league.games.size());
    const Standing& leader = figures.standings.front();
    return QCoreApplication::translate("ChannelPost", "Лидер: %1, очков: %2; сыграно %3 из %4")
        .arg(FromCp1251(EntryName(league.roster[leader.player])))
        .arg(leader.points)
        .arg(played)
        .arg(league.games.size());
}

ChannelPost::ChannelPost(QObject* parent) : QObject(parent), network_(new QNetworkAccessManager(this)) {
    deadline_.setSingleShot(true);
    retry_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] {
        timedOut_ = true;
        if (reply_)
            reply_->abort();
    });
    connect(&retry_, &QTimer::timeout, this, &ChannelPost::Send);
}

ChannelPost::~ChannelPost() {
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
}

void ChannelPost::Start(const QString& url, const QString& summary, std::vector<QByteArray> pngs) {
    busy_ = true;
    retried_ = false;
    const QString problem = WebhookUrlProblem(url);
    if (!problem.isEmpty()) {
        // Said after Start returns, as every other outcome is.
        QMetaObject::invokeMethod(
            this,
            [this, problem] {
                Finish({false, 0, problem});
            },
            Qt::QueuedConnection);
        return;
    }
    url_ = QUrl(url.trimmed());
    summary_ = summary;
    pngs_ = std::move(pngs);
    Send();
}

void ChannelPost::Send() {
    QJsonArray attachments;
    std::vector<QString> names;
    for (std::size_t i = 0; i < pngs_.size(); ++i) {
        names.push_back(pngs_.size() == 1 ? QStringLiteral("standings.png")
                                          : QStringLiteral("standings-%1.png").arg(i + 1));
        attachments.append(QJsonObject{{QStringLiteral("id"), static_cast<int>(i)},
                                       {QStringLiteral("filename"), names.back()}});
    }
    std::vector<FormPart> parts;
    parts.push_back({"form-data; name=\"payload_json\"", "application/json",
                     QJsonDocument(QJsonObject{{QStringLiteral("content"), summary_},
                                               {QStringLiteral("attachments"), attachments}})
                         .toJson(QJsonDocument::Compact)});
    for (std::size_t i = 0; i < pngs_.size(); ++i)
        parts.push_back(
            {QStringLiteral("form-data; name=\"files[%1]\"; filename=\"%2\"").arg(i).arg(names[i]).toUtf8(),
             "image/png", pngs_[i]});
    QByteArray boundary;
    const QByteArray form = Form(parts, boundary);

    QNetworkRequest request(url_);
    request.setTransferTimeout(timeout_);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Velmora"));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArray("multipart/form-data; boundary=" + boundary));
    request.setHeader(QNetworkRequest::ContentLengthHeader, form.size());
    // A redirect could carry the secret elsewhere: none is followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Qt would otherwise first read the body whole into a buffer of its own, one it can rewind.
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    // HTTP/1.1 only: its resending is what the body above stops; Qt's HTTP/2 client resends by
    // paths of its own.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // Every request on a connection of its own: a kept one the service has since closed would fail
    // the post as unanswered although it never arrived. Qt keeps and reuses a connection even when
    // the request says "Connection: close", so the kept ones are dropped here.
    network_->clearConnectionCache();
    timedOut_ = false;
    sent_ = false;
    auto* body = new ReadOnce(form, this);
    reply_ = network_->post(request, body);
    body->setParent(reply_);
    connect(reply_, &QNetworkReply::uploadProgress, this,
            [this](qint64 sent, qint64 total) { sent_ = sent_ || (total > 0 && sent == total); });
    connect(reply_, &QNetworkReply::finished, this, &ChannelPost::Answered);
    deadline_.start(timeout_);
}

void ChannelPost::Answered() {
    deadline_.stop();
    QNetworkReply* reply = reply_;
    if (reply == nullptr)
        return;
    reply->deleteLater();
    reply_ = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An aborted reply is closed: nothing to read.
    const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray();
    // Once the whole post went out, no answer does not mean it was not posted.
    if (timedOut_ || reply->error() == QNetworkReply::TimeoutError ||
        reply->error() == QNetworkReply::OperationCanceledError) {
        const QString message =
            sent_ ? QCoreApplication::translate("ChannelPost",
                                                "Канал не ответил за %1 с. Публикация могла дойти, а могла и "
                                                "нет: проверьте канал, прежде чем публиковать снова.")
                  : QCoreApplication::translate("ChannelPost", "Канал не ответил за %1 с.");
        Finish({false, status, message.arg(timeout_ / 1000.0)});
        return;
    }
    if (status == 0 && (reply->error() == QNetworkReply::ContentReSendError ||
                        reply->error() == QNetworkReply::RemoteHostClosedError)) {
        Finish({false, 0,
                QCoreApplication::translate("ChannelPost",
                                            "Канал закрыл соединение, не ответив: публикация могла дойти, а "
                                            "могла и нет; проверьте канал, прежде чем публиковать снова.")});
        return;
    }
    if (status >= 200 && status < 300) {
        Finish({true, status, {}});
        return;
    }
    if (status == 429 && !retried_) {
        const qint64 wait = RetryWait(reply, body);
        if (wait > maxRetryWait_) {
            Finish(
                {false, status,
                 QCoreApplication::translate(
                     "ChannelPost",
                     "Канал ответил 429 (слишком много запросов) и просит подождать %1 с — дольше, чем ждёт "
                     "программа (%2 с): опубликуйте позже.")
                     .arg(wait / 1000.0)
                     .arg(maxRetryWait_ / 1000.0)});
            return;
        }
        retried_ = true;
        retry_.start(static_cast<int>(wait));
        return;
    }
    if (status != 0) {
        const QString reason =
            QString::fromUtf8(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray())
                .simplified();
        QString message = QCoreApplication::translate("ChannelPost", "Канал ответил %1%2: %3")
                              .arg(status)
                              .arg(reason.isEmpty() ? QString() : QStringLiteral(" ") + reason)
                              .arg(ServiceMessage(body, url_));
        if (status == 429)
            message += QCoreApplication::translate("ChannelPost", " (и после ожидания, которого он просил)");
        Finish({false, status, message});
        return;
    }
    Finish({false, 0,
            QCoreApplication::translate("ChannelPost", "Не удалось связаться с каналом: %1")
                .arg(WithoutUrl(reply->errorString(), url_))});
}

void ChannelPost::Cancel() {
    if (!busy_)
        return;
    retry_.stop();
    deadline_.stop();
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
        reply_ = nullptr;
    }
    Finish({false, 0, QCoreApplication::translate("ChannelPost", "Публикация отменена.")});
}

void ChannelPost::Finish(const PostOutcome& outcome) {
    // Once a post: a refusal said later cannot follow a cancellation.
    if (!busy_)
        return;
    busy_ = false;
    emit finished(outcome);
}

PostOutcome PostAndWait(const QString& url, const QString& summary, std::vector<QByteArray> pngs) {
    ChannelPost post;
    PostOutcome outcome;
    QEventLoop loop;
    QObject::connect(&post, &ChannelPost::finished, &loop, [&](const PostOutcome& result) {
        outcome = result;
        loop.quit();
    });
    post.Start(url, summary, std::move(pngs));
    loop.exec();
    return outcome;
}

}  // namespace velmora
