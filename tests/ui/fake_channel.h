// A chat server of a test's own, for the post to the clan's channel: HTTP/1.1 on 127.0.0.1 at a
// port the system picks, started and stopped by the test. It keeps each request with its
// multipart/form-data parts and answers as planned: success, errors, rate limits, silence, or a
// hang-up; the connection closed after each answer, or kept open.
#pragma once

#include <QElapsedTimer>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <deque>

namespace velmora::testing {

using Headers = QList<QPair<QByteArray, QByteArray>>;

// The secret the channel's URL carries, looked for wherever it must not be.
inline constexpr char kSecret[] = "s3cr3t-T0ken";

struct Part {
    QMap<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
};

struct Request {
    QByteArray method, path;
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;
    qint64 at = 0;       // milliseconds since the channel started
    int connection = 0;  // which of the channel's connections it came on, from 0
    // The parts of a multipart/form-data body, by their names.
    QMap<QByteArray, Part> Parts() const {
        QMap<QByteArray, Part> parts;
        const QByteArray type = headers.value("content-type");
        const qsizetype b = type.indexOf("boundary=");
        if (!type.startsWith("multipart/form-data") || b < 0)
            return parts;
        QByteArray boundary = type.mid(b + 9);
        if (boundary.startsWith('"'))
            boundary = boundary.mid(1, boundary.size() - 2);
        const QByteArray delimiter = "--" + boundary;
        qsizetype at = body.indexOf(delimiter);
        while (at >= 0) {
            at += delimiter.size();
            if (body.mid(at, 2) == "--")
                break;
            at += 2;  // CR LF
            const qsizetype next = body.indexOf("\r\n" + delimiter, at);
            if (next < 0)
                break;
            const QByteArray whole = body.mid(at, next - at);
            const qsizetype split = whole.indexOf("\r\n\r\n");
            Part part;
            for (const QByteArray& line : whole.left(split).split('\n')) {
                const qsizetype colon = line.indexOf(':');
                if (colon > 0)
                    part.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
            }
            part.body = whole.mid(split + 4);
            const QByteArray disposition = part.headers.value("content-disposition");
            const qsizetype name = disposition.indexOf("name=\"");
            parts.insert(disposition.mid(name + 6, disposition.indexOf('"', name + 6) - name - 6), part);
            at = next + 2;
        }
        return parts;
    }
};

struct Answer {
    int status = 204;
    QByteArray reason = "No Content";
    QByteArray body;
    Headers headers;
    bool silent = false;     // never answers
    bool hangUp = false;     // reads the request whole, then closes the connection without a word
    bool keepAlive = false;  // answers and leaves the connection open for the next request
};

// The test's own chat server: HTTP/1.1 on 127.0.0.1 at a port the system picks.
class FakeChannel : public QObject {
public:
    FakeChannel() {
        if (!server_.listen(QHostAddress::LocalHost, 0))
            qFatal("the test's channel could not listen on 127.0.0.1");
        clock_.start();
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                Serve(socket);
        });
    }
    QString Url() const {
        return QStringLiteral("http://127.0.0.1:%1/api/webhooks/42/%2")
            .arg(server_.serverPort())
            .arg(kSecret);
    }
    void Plan(Answer answer) { plan_.push_back(std::move(answer)); }
    const QList<Request>& requests() const { return requests_; }
    void Close() { server_.close(); }

private:
    void Serve(QTcpSocket* socket) {
        socket->setParent(this);
        const int connection = connections_++;
        auto* buffer = new QByteArray;
        QObject::connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer, connection] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            Request request;
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            request.path = first.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0)
                    request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                           lines[i].mid(colon + 1).trimmed());
            }
            const qsizetype length = request.headers.value("content-length").toLongLong();
            if (buffer->size() < end + 4 + length)
                return;
            request.body = buffer->mid(end + 4, length);
            request.at = clock_.elapsed();
            request.connection = connection;
            buffer->clear();
            requests_.append(request);
            Answer answer = plan_.empty() ? Answer{} : plan_.front();
            if (!plan_.empty())
                plan_.pop_front();
            if (answer.silent)
                return;
            if (answer.hangUp) {
                socket->disconnectFromHost();
                return;
            }
            QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + answer.reason + "\r\n";
            reply += "Content-Type: application/json\r\n";
            if (!answer.keepAlive)
                reply += "Connection: close\r\n";
            for (const auto& [name, value] : answer.headers)
                reply += name + ": " + value + "\r\n";
            reply += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n\r\n" + answer.body;
            socket->write(reply);
            if (!answer.keepAlive)
                socket->disconnectFromHost();
        });
    }

    QTcpServer server_;
    QElapsedTimer clock_;
    std::deque<Answer> plan_;
    QList<Request> requests_;
    int connections_ = 0;
};

inline Answer Status(int status, const QByteArray& reason, const QByteArray& body, Headers headers = {}) {
    Answer answer;
    answer.status = status;
    answer.reason = reason;
    answer.body = body;
    answer.headers = std::move(headers);
    return answer;
}

}  // namespace velmora::testing
