// The question before unsaved work would be thrown away (closing the window, New, Open, a recent
// or dropped file): "Сохранить изменения в лиге «NAME»?" with Сохранить (the default),
// Не сохранять and Отмена (Escape). Nothing is asked while the league has no unsaved changes.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace velmora {

class LeagueDocument;

// The name the question and the title give a league: its file's name with the extension, or
// "без имени" for a league without a file.
QString LeagueShownName(const QString& fileName);

enum class UnsavedAnswer { Save, Discard, Cancel };
// Asks the question about the league of `fileName` over `parent`.
UnsavedAnswer AskToSaveChanges(QWidget* parent, const QString& fileName);

// Whether the league on show may be put aside: true at once without unsaved changes, after the
// question otherwise. Сохранить runs `save`, which gives whether the league was saved; a save
// cancelled or failed keeps the league, as Отмена does.
bool MayPutLeagueAside(QWidget* parent, const LeagueDocument& document, const std::function<bool()>& save);

}  // namespace velmora
