#include "app/recovery.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QUndoStack>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "app/error_message.h"
#include "app/league_document.h"
#include "files/league_file.h"
#include "files/recovery_note.h"
#include "league/errors.h"

namespace velmora {

namespace {

constexpr const char* kSuffix = ".recovery";

// Which process wrote a file. A pid alone is not enough: pids are reused, so the process's start
// time (clock ticks since boot) and the boot it ran in go with it.
struct ProcessIdentity {
    qint64 pid = 0;
    quint64 start = 0;
    QByteArray boot;
};

std::string ReadProcFile(const std::string& path) {
    try {
        return ReadWholeFile(path);
    } catch (const std::exception&) {
        return {};
    }
}

QByteArray BootId() {
    static const QByteArray boot =
        QByteArray::fromStdString(ReadProcFile("/proc/sys/kernel/random/boot_id")).trimmed();
    return boot;
}

// The state letter and start time of a running process from /proc/<pid>/stat; nullopt when
// there is no such file.
struct ProcStat {
    char state = '?';
    quint64 start = 0;
};

std::optional<ProcStat> ReadProcStat(qint64 pid) {
    const std::string text = ReadProcFile("/proc/" + std::to_string(pid) + "/stat");
    // The command name sits in parentheses and may hold spaces and parentheses of its own.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    const QList<QByteArray> fields =
        QByteArray::fromStdString(text.substr(close + 1)).simplified().split(' ');
    // After the name: state (field 3) ... starttime (field 22).
    if (fields.size() < 20 || fields[0].isEmpty())
        return std::nullopt;
    bool ok = false;
    ProcStat stat;
    stat.state = fields[0][0];
    stat.start = fields[19].toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    return stat;
}

const ProcessIdentity& Self() {
    static const ProcessIdentity self = [] {
        ProcessIdentity id;
        id.pid = ::getpid();
        if (const auto stat = ReadProcStat(id.pid))
            id.start = stat->start;
        id.boot = BootId();
        return id;
    }();
    return self;
}

QString FileNameFor(const ProcessIdentity& id) {
    return QStringLiteral("%1-%2-%3%4")
        .arg(id.pid)
        .arg(id.start)
        .arg(QString::fromLatin1(id.boot.isEmpty() ? QByteArray("noboot") : id.boot))
        .arg(QLatin1String(kSuffix));
}

std::optional<ProcessIdentity> IdentityFromFileName(const QString& name) {
    if (!name.endsWith(QLatin1String(kSuffix)))
        return std::nullopt;
    const QString stem = name.chopped(int(std::string_view(kSuffix).size()));
    const QStringList parts = stem.split(QLatin1Char('-'));
    // pid, start, then the boot id, which has hyphens of its own.
    if (parts.size() < 3)
        return std::nullopt;
    bool pidOk = false;
    bool startOk = false;
    ProcessIdentity id;
    id.pid = parts[0].toLongLong(&pidOk);
    id.start = parts[1].toULongLong(&startOk);
    id.boot = parts.mid(2).join(QLatin1Char('-')).toLatin1();
    if (!pidOk || !startOk || id.pid <= 0)
        return std::nullopt;
    if (id.boot == "noboot")
        id.boot.clear();
    return id;
}

// Whether the process that wrote a file still runs. Unknown parts count for "running": a
// league offered twice is worse than one offered a start later.
bool StillRuns(const ProcessIdentity& id) {
    if (!id.boot.isEmpty() && !BootId().isEmpty() && id.boot != BootId())
        return false;  // written before a reboot
    if (::kill(static_cast<pid_t>(id.pid), 0) == -1 && errno == ESRCH)
        return false;
    const auto stat = ReadProcStat(id.pid);
    if (!stat)
        return true;  // no /proc to ask; kill said it is there
    // A killed process stays a zombie until its parent reaps it; it will never write again.
    if (stat->state == 'Z' || stat->state == 'X')
        return false;
    return id.start == 0 || stat->start == id.start;  // otherwise the pid was given to another
}

// What a recovery file holds, read whole: the note and league bytes that hold together, the
// league the reader takes, or why it could not be read.
void Inspect(Recovery::Leftover& leftover) {
    std::string file;
    try {
        file = ReadWholeFile(QFile::encodeName(leftover.path).toStdString());
    } catch (const std::exception& error) {
        leftover.readError = ErrorMessage(error);
        return;
    }
    auto parsed = ParseRecoveryFile(file);
    if (parsed) {
        try {
            (void)ReadLeagueFile(parsed->league);
        } catch (const std::exception&) {
            parsed.reset();
        }
    }
    if (!parsed) {
        leftover.damaged = true;
        return;
    }
    leftover.belongsTo = QString::fromUtf8(parsed->note.belongsTo);
    leftover.changed = QDateTime::fromMSecsSinceEpoch(parsed->note.changedMs, Qt::UTC);
    if (parsed->note.stamp)
        leftover.stamp = *parsed->note.stamp;
    else if (!leftover.belongsTo.isEmpty())
        leftover.stamp = FileStamp{.exists = true, .readable = false};
    leftover.league = std::move(parsed->league);
}

// Makes the folder; a failure as the window says it, empty when the folder is there.
QString MakeFolder(const QString& folder) {
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
    if (!error)
        return {};
    // Something that is no folder in the way: the folder itself or one on the way to it.
    for (QFileInfo at(folder);; at = QFileInfo(at.absolutePath())) {
        if (at.exists() && !at.isDir())
            return Recovery::tr("%1 — файл, а не папка.")
                .arg(QDir::toNativeSeparators(at.absoluteFilePath()));
        if (at.exists() || at.isRoot())
            break;
    }
    return ErrorMessage(InOutError::FromErrno(error.value()));
}

// The write end of the self-pipe the signal handler writes to, and the object that listens.
int signalPipe[2] = {-1, -1};
Recovery* signalTarget = nullptr;

extern "C" void OnTerminatingSignal(int signal) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    (void)!::write(signalPipe[0], &byte, 1);
    errno = saved;
}

constexpr int kHandledSignals[] = {SIGTERM, SIGHUP};

void SetSignalAction(void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kHandledSignals)
        ::sigaction(signal, &action, nullptr);
}

}  // namespace

struct Recovery::Private {
    QUndoStack* stack = nullptr;
    std::function<std::string()> leagueBytes;
    std::function<QString()> belongsTo;
    std::function<FileStamp()> knownStamp;
    QTimer pause;
    QDateTime changed;
    // A recovered league stays unsaved, whatever the fresh history says, until it is discarded.
    bool adopted = false;
    QSocketNotifier* notifier = nullptr;
    // The last write failed; the next one that succeeds says protection is back.
    bool failing = false;

    bool SomethingToRecover() const { return adopted || (stack != nullptr && !stack->isClean()); }
};

Recovery::Recovery(QUndoStack* stack, std::function<std::string()> leagueBytes,
                   std::function<QString()> belongsTo, QObject* parent, int pauseMs)
    : QObject(parent), d(new Private) {
    d->stack = stack;
    d->leagueBytes = std::move(leagueBytes);
    d->belongsTo = std::move(belongsTo);
    d->pause.setSingleShot(true);
    d->pause.setInterval(pauseMs);
    d->changed = QDateTime::currentDateTimeUtc();
    connect(&d->pause, &QTimer::timeout, this, &Recovery::WriteNow);
    if (stack != nullptr) {
        connect(stack, &QUndoStack::indexChanged, this, [this] {
            d->changed = QDateTime::currentDateTimeUtc();
            d->pause.start();
        });
    }
}

Recovery::Recovery(LeagueDocument* document, QObject* parent, int pauseMs)
    : Recovery(
          document->undoStack(), [document] { return WriteLeagueFile(document->league()); },
          [document] { return document->fileName(); }, parent, pauseMs) {
    SetKnownStamp([document] { return document->fileStamp(); });
}

Recovery::~Recovery() {
    if (signalTarget == this) {
        // Nobody would answer the pipe any more: the signals end the program as they would
        // without us.
        SetSignalAction(SIG_DFL);
        signalTarget = nullptr;
    }
    delete d->notifier;
    delete d;
}

QString Recovery::Folder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery");
}

QString Recovery::FilePath() const {
    return Folder() + QLatin1Char('/') + FileNameFor(Self());
}

void Recovery::SetKnownStamp(std::function<FileStamp()> knownStamp) {
    d->knownStamp = std::move(knownStamp);
}

void Recovery::WriteNow() {
    d->pause.stop();
    if (!d->SomethingToRecover()) {
        QFile::remove(FilePath());
        return;
    }
    const QString folder = Folder();
    QString reason = MakeFolder(folder);
    if (reason.isEmpty()) {
        try {
            // The league may be private; the folder is the user's alone.
            QFile::setPermissions(folder,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            RecoveryNote note;
            note.pid = Self().pid;
            note.belongsTo = (d->belongsTo ? d->belongsTo() : QString()).toUtf8().toStdString();
            note.changedMs = d->changed.toMSecsSinceEpoch();
            if (d->knownStamp)
                note.stamp = d->knownStamp();
            // The note and the league in two pieces, not joined: a league may be tens of megabytes.
            const std::string league = d->leagueBytes();
            const std::string head = RecoveryFileHead(note, league);
            WriteFileSafelyInPieces(QFile::encodeName(FilePath()).toStdString(),
                                    [&](const BytePieces& write) {
                                        write(head);
                                        write(league);
                                    });
        } catch (const std::exception& error) {
            reason = ErrorMessage(error);
        }
    }
    if (reason.isEmpty()) {
        if (std::exchange(d->failing, false))
            emit protectionRestored();
        return;
    }
    std::fprintf(stderr, "velmora: the recovery file was not written: %s\n", qPrintable(reason));
    d->failing = true;
    emit protectionFailed(reason, folder);
}

void Recovery::Discard() {
    d->pause.stop();
    d->adopted = false;
    QFile::remove(FilePath());
}

std::optional<Recovery::Leftover> Recovery::FindLeftover(const QStringList& passed) {
    QDir folder(Folder());
    // Hidden names are the safe write's temporaries; a save killed halfway may leave one.
    const QFileInfoList files =
        folder.entryInfoList({QStringLiteral("*") + QLatin1String(kSuffix)}, QDir::Files, QDir::Time);
    for (const QFileInfo& info : files) {
        const auto id = IdentityFromFileName(info.fileName());
        if (!id || StillRuns(*id) || passed.contains(info.absoluteFilePath()))
            continue;
        Leftover leftover;
        leftover.path = info.absoluteFilePath();
        Inspect(leftover);
        // Gone since the listing: another start took it over.
        if (!leftover.readError.isEmpty() && !QFileInfo::exists(leftover.path))
            continue;
        return leftover;
    }
    return std::nullopt;
}

void Recovery::Adopt(const Leftover& leftover) {
    const QString own = FilePath();
    if (leftover.path != own) {
        QFile::remove(own);
        if (!QFile::rename(leftover.path, own)) {
            std::fprintf(stderr, "velmora: the recovery file could not be taken over: %s\n",
                         qPrintable(leftover.path));
        }
    }
    d->adopted = true;
    d->changed = leftover.changed;
    WriteNow();
    if (QFileInfo::exists(own))
        QFile::remove(leftover.path);
}

void Recovery::InstallSignalHandlers() {
    if (signalPipe[0] < 0) {
        // Non-blocking both ways: the handler must never wait, and the reader drains what came.
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0) {
            std::perror("velmora: no signal pipe");
            return;
        }
    }
    signalTarget = this;
    delete d->notifier;
    d->notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read);
    connect(d->notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        int signal = 0;
        while (::read(signalPipe[1], &byte, 1) == 1)
            signal = byte;
        if (signal == 0)
            return;
        WriteNow();
        std::fflush(stderr);
        // End as the signal would have ended us, so whoever sent it sees it did.
        struct sigaction action = {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
        ::raise(signal);
        std::_Exit(128 + signal);
    });
    SetSignalAction(OnTerminatingSignal);
}

}  // namespace velmora
