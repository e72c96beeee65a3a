// What the archive says in the user's words: why a season has no figures, why a line of
// aliases.txt was skipped, why the folder could not be listed. The window, the command line and
// the exports all say it the same way.
#pragma once

#include <QString>
#include <QStringList>
#include <exception>

#include "files/archive_folder.h"
#include "files/archive_text.h"

namespace velmora {

// Why a season has no figures, as the window would say it on opening the file; empty for a
// season with figures.
QString SeasonProblemText(const SeasonData& season);
// "aliases.txt, строка 3: ..."
QString AliasProblemText(const AliasProblem& problem);
// The folder could not be listed, or aliases.txt could not be read: the error's own message.
QString ErrorText(const std::exception_ptr& error);

// Every text of a snapshot for the exports, UTF-8.
ArchiveTexts ArchiveTextsOf(const ArchiveSnapshot& snapshot);

// Windows-1251 text of the archive and file names for the widgets.
QString FileNameText(const std::string& name);

}  // namespace velmora
