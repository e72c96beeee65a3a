// Nothing lost to a crash: the league written to a recovery file a moment after every change,
// offered again at the next start when the window that wrote it did not exit cleanly.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

class QUndoStack;
class QWidget;

namespace velmora {

class Recovery : public QObject {
    Q_OBJECT
public:
    // `leagueBytes` gives the league file's bytes of the league now; `belongsTo` the file the league
    // was opened from or last saved to (empty when none). Writes follow every change of `stack`
    // (its indexChanged) after `pauseMs` without a further change.
    Recovery(QUndoStack* stack, std::function<std::string()> leagueBytes, std::function<QString()> belongsTo,
             QObject* parent = nullptr, int pauseMs = 2000);
    ~Recovery() override;

    // Writes the recovery file now (a pending pause is cut short). Errors are swallowed and
    // reported on stderr: recovery must never stop the user. With nothing to recover (the stack
    // at its clean index and no recovered league still unsaved) this window's file is removed
    // instead.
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
    };
    // A recovery file left by a process that is gone (its pid no longer runs), if any; the most
    // recently written one first.
    static std::optional<Leftover> FindLeftover();
    // At start-up: offers the leftover with "Восстановить несохранённую лигу?" (the league's file name
    // and the time of the last change). Yes: `open` receives the league's file bytes and belongsTo;
    // the recovery file is then adopted by this window. No: the file is deleted. A damaged file is
    // reported and removed. Returns true when a league was recovered. With several leftovers, each
    // declined or damaged one is followed by the next.
    bool OfferLeftover(QWidget* owner,
                       const std::function<void(const std::string& bytes, const QString& belongsTo)>& open);

    // SIGTERM and SIGHUP write the recovery file at once and then end the program (the signal's
    // default action, so the parent sees the process ended by it).
    void InstallSignalHandlers();

private:
    struct Private;
    Private* d;
};

}  // namespace velmora
