// A post of the standings to the clan's channel: the standings' pictures and a one-line summary
// sent to the webhook URL of the clan's chat server, as multipart/form-data with the summary in
// `payload_json` and the pictures as `files[0]`, `files[1]` ... (the form Discord's webhooks take).
// The URL carries a secret: no message, log or export holds it; the user sees it masked. Only https
// is taken, http only for this machine's own addresses (tests). Nothing in the league changes.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <vector>

#include "league/figures.h"
#include "league/league.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace velmora {

// How long one request may take before it counts as unanswered.
inline constexpr int kPostTimeoutMs = 15000;
// The longest wait a rate-limit answer (HTTP 429, Retry-After) is honoured with.
inline constexpr int kMaxRetryWaitMs = 60000;

// Why `url` cannot take a post, in one line for the user (the URL itself left out); empty when it
// can.
QString WebhookUrlProblem(const QString& url);
// The URL as the user may see it: its scheme and host, the rest (the secret) hidden.
QString MaskedWebhookUrl(const QString& url);
// "Лидер: NAME, PTS очков; сыграно X из Y" from the standings (figures holding at least
// kStandingsFigures); the games counted are the league's own.
QString PostSummary(const League& league, const LeagueFigures& figures);

struct PostOutcome {
    bool ok = false;
    int status = 0;   // the service's last HTTP status; 0 when none came
    QString message;  // for a failure, one line: the status, the service's message or what went wrong
};

class ChannelPost : public QObject {
    Q_OBJECT
public:
    explicit ChannelPost(QObject* parent = nullptr);
    ~ChannelPost() override;

    // Tests shorten them; the program keeps kPostTimeoutMs and kMaxRetryWaitMs.
    void setTimeout(int milliseconds) { timeout_ = milliseconds; }
    void setMaxRetryWait(int milliseconds) { maxRetryWait_ = milliseconds; }

    // Posts `summary` and the PNG files; finished() comes once, a refused URL included (then at
    // once, without any request). A request goes out once: a connection closed without an answer
    // is a failure, never a second post; only a rate limit's answer is tried again.
    void Start(const QString& url, const QString& summary, std::vector<QByteArray> pngs);
    bool busy() const { return busy_; }
    // Ends a post under way: finished() comes with its cancellation.
    void Cancel();

signals:
    void finished(const velmora::PostOutcome& outcome);

private:
    void Send();
    void Answered();
    void Finish(const PostOutcome& outcome);

    QNetworkAccessManager* network_;
    QPointer<QNetworkReply> reply_;
    QTimer deadline_;
    QTimer retry_;
    QUrl url_;
    QString summary_;
    std::vector<QByteArray> pngs_;
    int timeout_ = kPostTimeoutMs;
    int maxRetryWait_ = kMaxRetryWaitMs;
    bool busy_ = false;
    bool retried_ = false;
    bool timedOut_ = false;
    bool sent_ = false;  // the whole request went out
};

// The same, waiting for the outcome in an event loop of its own: for the command line.
PostOutcome PostAndWait(const QString& url, const QString& summary, std::vector<QByteArray> pngs);

}  // namespace velmora
