#include "app/channel_post.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>
#include <cmath>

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
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QJsonArray attachments;
    std::vector<QString> names;
    for (std::size_t i = 0; i < pngs_.size(); ++i) {
        names.push_back(pngs_.size() == 1 ? QStringLiteral("standings.png")
                                          : QStringLiteral("standings-%1.png").arg(i + 1));
        attachments.append(QJsonObject{{QStringLiteral("id"), static_cast<int>(i)},
                                       {QStringLiteral("filename"), names.back()}});
    }
    QHttpPart payload;
    payload.setHeader(QNetworkRequest::ContentDispositionHeader,
                      QStringLiteral("form-data; name=\"payload_json\""));
    payload.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    payload.setBody(QJsonDocument(QJsonObject{{QStringLiteral("content"), summary_},
                                              {QStringLiteral("attachments"), attachments}})
                        .toJson(QJsonDocument::Compact));
    form->append(payload);
    for (std::size_t i = 0; i < pngs_.size(); ++i) {
        QHttpPart file;
        file.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"files[%1]\"; filename=\"%2\"").arg(i).arg(names[i]));
        file.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("image/png"));
        file.setBody(pngs_[i]);
        form->append(file);
    }
    QNetworkRequest request(url_);
    request.setTransferTimeout(timeout_);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Velmora"));
    // A redirect could carry the secret elsewhere: none is followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    timedOut_ = false;
    reply_ = network_->post(request, form);
    form->setParent(reply_);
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
    const QByteArray body = reply->readAll();
    if (timedOut_ || reply->error() == QNetworkReply::TimeoutError ||
        reply->error() == QNetworkReply::OperationCanceledError) {
        Finish(
            {false, status,
             QCoreApplication::translate("ChannelPost", "Канал не ответил за %1 с.").arg(timeout_ / 1000.0)});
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
