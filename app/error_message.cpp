/*
 * Turns an exception, or the report of a league file that ended early, into text for the user,
 * testing the exception's run-time type step by step, since the type decides both the wording and
 * the character set.
 */
#include "app/error_message.h"

#include <QCoreApplication>
#include <new>
#include <string>

#include "app/cp1251.h"
#include "league/errors.h"
#include "league/league.h"

namespace velmora {

QString ErrorMessage(const std::exception& error) {
    if (const auto* limit = dynamic_cast<const LeagueLimitError*>(&error)) {
        const QString count = QString::number(limit->count());
        return limit->kind() == LeagueLimitError::Kind::TooManyPlayers
                   ? QCoreApplication::translate("ErrorMessage",
                                                 "Файл лиги обещает %1 игроков, а в лиге их может быть "
                                                 "не больше %2: файл повреждён.")
                         .arg(count)
                         .arg(kMaxPlayers)
                   : QCoreApplication::translate("ErrorMessage",
                                                 "Файл лиги обещает %1 игр, а в лиге их может быть "
                                                 "не больше %2: файл повреждён.")
                         .arg(count)
                         .arg(kMaxGames);
    }
    // Kept as raw bytes until the type is known, since the same bytes read as Windows-1251 or as
    // UTF-8 give different letters.
    const std::string message = WithFullStop(error.what());
    // Score texts come from the league and are Windows-1251; every other message is ours, with
    // file paths as the system spells them.
    if (dynamic_cast<const ConvertError*>(&error) != nullptr)
        return FromCp1251(message);
    // The standard library chooses its own what() text for this type, so a fixed sentence replaces
    // it.
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr)
        return QStringLiteral("Out of memory.");
    return QString::fromUtf8(message);
}

// Each arg() fills the lowest marker still left, so the order of the calls must follow %1 to %4.
QString ShortLeagueFileMessage(const LeagueReadReport& read) {
    return QCoreApplication::translate(
               "ErrorMessage",
               "Файл лиги кончается раньше, чем должен: в нём обещано игроков %1 и игр "
               "%2, а прочитано игроков %3 и игр %4.")
        .arg(read.playersPromised)
        .arg(read.gamesPromised)
        .arg(read.playersRead)
        .arg(read.gamesRead);
}

}  // namespace velmora
