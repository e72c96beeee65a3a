// The program's title and the text an error is reported with, in the window and on the command
// line alike.
#pragma once

#include <QString>
#include <exception>

#include "files/league_file.h"

namespace velmora {

// The program's title: the main window's caption and the title of its messages.
inline QString ApplicationTitle() {
    return QStringLiteral("Velmora");
}

// The text the standard error handler shows for an error, full stop included.
QString ErrorMessage(const std::exception& error);

// What opening a league file that ends early says: what its counts promised and what was there.
QString ShortLeagueFileMessage(const LeagueReadReport& read);

}  // namespace velmora
