// Nothing lost to a crash: the league written to a recovery file a moment after every change,
// found again at the next start when the window that wrote it did not exit cleanly. The file's
// format is files/recovery_note.h; the question that offers it is the window's.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "files/disk.h"

class QUndoStack;

namespace velmora {

class LeagueDocument;

class Recovery : public QObject {
    Q_OBJECT
public:
    // `leagueBytes` gives the league file's bytes of the league now; `belongsTo` the file the league
    // was opened from or last saved to (empty when none). Writes follow every change of `stack`
    // (its indexChanged) after `pauseMs` without a further change.
    Recovery(QUndoStack* stack, std::function<std::string()> leagueBytes, std::function<QString()> belongsTo,
             QObject* parent = nullptr, int pauseMs = 2000);
    // The recovery of `document`: its history, its league file's bytes, its file and that file's
    // stamp as the document last read or wrote it.
    explicit Recovery(LeagueDocument* document, QObject* parent = nullptr, int pauseMs = 2000);
    ~Recovery() override;

    // `knownStamp` gives the stamp of belongsTo's file as the league last read or saved it; it is
    // kept in the note, so that a league taken back still knows whether its file changed since.
    // Without it the note carries no stamp.
    void SetKnownStamp(std::function<FileStamp()> knownStamp);

    // Writes the recovery file now (a pending pause is cut short). Recovery must never stop the
    // user: a failure goes to stderr and emits protectionFailed, and the next change tries again.
    // With nothing to recover (the stack at its clean index and no recovered league still
    // unsaved) this window's file is removed instead.
    void WriteNow();
    // Removes this window's recovery file (clean exit, save, new, open).
    void Discard();
    // The folder the recovery files live in (QStandardPaths::AppDataLocation + "/recovery").
    static QString Folder();
    // This window's recovery file (it exists only while there is something to recover).
    QString FilePath() const;

    struct Leftover {
        QString path;          // the recovery file
        QString belongsTo;     // the league's own file, empty when it had none
        QDateTime changed;     // time of the last change
        bool damaged = false;  // the note or the league bytes do not hold together
        // Why the file could not be read (permissions, say); empty when it was read. Such a
        // file is not damaged: it may be sound, and it is kept.
        QString readError;
        // The league's own file as last read or saved. A note written before the stamp was kept
        // vouches for no file content: an unreadable stamp, which no file on disk matches.
        FileStamp stamp;
        std::string league;  // the league file's bytes, when neither damaged nor unreadable
    };
    // A recovery file left by a process that is gone (its pid no longer runs), if any; the most
    // recently written one first, passing over the files named in `passed`.
    static std::optional<Leftover> FindLeftover(const QStringList& passed = {});
    // Takes a sound leftover over as this window's own file, holding a league that stays unsaved
    // until discarded: renamed to this window's name first, so that a failing write cannot lose
    // it, then written afresh with this window's note.
    void Adopt(const Leftover& leftover);

    // SIGTERM and SIGHUP write the recovery file at once and then end the program (the signal's
    // default action, so the parent sees the process ended by it).
    void InstallSignalHandlers();

signals:
    // A write failed: `reason` says why, `folder` is where the recovery files go. Emitted at every
    // failed write until one succeeds.
    void protectionFailed(const QString& reason, const QString& folder);
    // A write succeeded after one or more had failed.
    void protectionRestored();

private:
    struct Private;
    Private* d;
};

}  // namespace velmora
