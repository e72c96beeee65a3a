// Today's date for the rounds' deadlines: the system's, or VELMORA_TODAY (yyyy-mm-dd) when set,
// so that a league's deadlines can be looked at as on another day.
#pragma once

#include "league/rounds.h"

namespace velmora {

Date Today();

}  // namespace velmora
