// A league as a hand-edited file could hold it, for the core tests that build one from text.
#pragma once

#include <QStringList>

#include "league/league.h"

namespace velmora::test {

// The roster as given and games as "caption=score", split at the last '='; nothing is checked.
inline League Raw(const QStringList& roster, const QStringList& games) {
    League league;
    for (const QString& entry : roster)
        league.roster.push_back(entry.toStdString());
    for (const QString& game : games) {
        const qsizetype eq = game.lastIndexOf('=');
        league.games.push_back({game.left(eq).toStdString(), game.mid(eq + 1).toStdString()});
    }
    return league;
}

}  // namespace velmora::test
