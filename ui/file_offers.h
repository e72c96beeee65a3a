// Where the window's file dialogs start and the names they offer: the league's own folder and base
// name with each format's own name and extension (wolves.vlm gives wolves.txt, wolves-games.csv),
// the user's documents folder for a league that has no file yet. The filters speak the
// interface's language.
#pragma once

#include <QString>

#include "app/export_formats.h"
#include "ui/controls.h"

namespace velmora {

// The folder a dialog starts in: the league file's, or the documents folder (the home folder
// while there is none) for a league without a file.
QString StartFolder(const QString& leagueFile);

// The name offered for an export of `row`: the league's base name, the format's suffix and its
// extension, in the league's folder; empty for a league without a file.
QString OfferedExportName(const QString& leagueFile, const ExportFormatRow& row);

// The dialog's filters in the old "Description|*.ext" form, the description translated.
QString ExportDialogFilter(const ExportFormatRow& row);
QString LeagueDialogFilter();

// Sets `dialog` up for an export of `format`, or for opening or saving the league itself: its
// filter, its folder and the name it offers.
void OfferExport(LeagueFileDialog& dialog, const QString& leagueFile, ExportFormat format);
void OfferLeague(LeagueFileDialog& dialog, const QString& leagueFile);

}  // namespace velmora
