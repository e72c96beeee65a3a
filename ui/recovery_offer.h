// The window's side of the recovery: the question that offers a league left by a window that did
// not exit cleanly.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "app/recovery.h"

class QWidget;

namespace velmora {

// At start-up: offers the leftover with "Восстановить несохранённую лигу?" (the league's file name
// and the time of the last change). Yes: `open` receives the league's file bytes and belongsTo;
// `recovery` then adopts the file. No: the file is deleted. A damaged file is reported and
// removed. Returns true when a league was recovered. With several leftovers, each declined or
// damaged one is followed by the next.
bool OfferLeftover(Recovery& recovery, QWidget* owner,
                   const std::function<void(const std::string& bytes, const QString& belongsTo)>& open);

}  // namespace velmora
