// Item roles the analysis pages' models give besides text, colour and tool tip; tests and the
// pages' own painting read them.
#pragma once

#include <Qt>

namespace velmora {

enum AnalysisRole {
    // CrossTable: the cell's CrossCell::Result as an int; MatchupTable: the share of maps won as a
    // double (no value without maps); ForecastTable: +1 clinched first place, -1 can no longer
    // finish first, 0 open. (ForecastTable's Qt::UserRole is each cell's figure unrounded, and the
    // entry's bytes in the player column.)
    ResultRole = Qt::UserRole + 1,
    // CrossTable: the index of the cell's game in the league's game list, -1 for none.
    GameRole,
    // CrossTable: the letter that repeats the cell's colour for readers who cannot tell the colours
    // apart ("В", "Н", "П"; empty for an unplayed cell).
    CueRole,
    // Headers: the race index 0 to 3 of the entry or race, -1 for none.
    RaceRole,
};

}  // namespace velmora
