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

namespace velmora {

class Recovery : public QObject {
    Q_OBJECT
public:
    // `leagueBytes` gives the league file's bytes of the league now; `belongsTo` the file the league
    // was opened from or last saved to (empty when none). Writes follow every change of `stack`
    // (its indexChanged) after `pauseMs` without a further change.
    Recovery(QUndoStack* stack, std::function<std::string()> leagueBytes,
             std::function<QString()> belongsTo, QObject* parent = nullptr, int pauseMs = 2000);
    ~Recovery() override;

    // Writes the recovery file now (a pending pause is cut short). Errors are swallowed and
    // reported on stderr: recovery must never stop the user.
    void WriteNow();
    // Removes this window's recovery file (clean exit, save, new, open).
    void Discard();
    // The folder the recovery files live in (QStandardPaths::AppDataLocation + "/recovery").
    static QString Folder();

    struct Leftover {
        QString path;       // the recovery file
        QString belongsTo;  // the league's own file, empty when it had none
        QDateTime changed;  // time of the last change
    };
    // A recovery file left by a process that is gone (its pid no longer runs), if any.
    static std::optional<Leftover> FindLeftover();
    // At start-up: offers the leftover with "Восстановить несохранённую лигу?" (the league's file name
    // and the time of the last change). Yes: `open` receives the league's file bytes and belongsTo;
    // the recovery file is then adopted by this window. No: the file is deleted. A damaged file is
    // reported and removed. Returns true when a league was recovered.
    bool OfferLeftover(QWidget* owner, const std::function<void(const std::string& bytes, const QString& belongsTo)>& open);

    // SIGTERM and SIGHUP write the recovery file at once and then quit the application.
    void InstallSignalHandlers();

private:
    // implementation's own members
    struct Private;
    Private* d;
};

}  // namespace velmora
