// The window's side of the recovery: the question that offers a league left by a window that did
// not exit cleanly, and the status bar's warning while the recovery file cannot be written.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "app/recovery.h"
#include "files/disk.h"

class QMainWindow;
class QWidget;

namespace velmora {

// At start-up: offers the leftover with "Восстановить несохранённую лигу?" (the league's file name
// and the time of the last change). Yes: `open` receives the league's file bytes, belongsTo and
// the stamp of belongsTo's file as last read or saved; `recovery` then adopts the file. No: the
// file is deleted. A damaged file is reported and removed; one that cannot be read is reported
// and kept. Returns true when a league was recovered. With several leftovers, each declined,
// damaged or unreadable one is followed by the next.
bool OfferLeftover(Recovery& recovery, QWidget* owner,
                   const std::function<void(const std::string& bytes, const QString& belongsTo,
                                            const FileStamp& stamp)>& open);

// While `recovery` cannot write, `window`'s status bar says so ("Защита от сбоев отключена: ...",
// with the folder); the warning goes once a write succeeds again.
void WarnWhileUnprotected(Recovery& recovery, QMainWindow* window);

}  // namespace velmora
