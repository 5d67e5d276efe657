#pragma once
// The aces rule in force, read from the scorecard for the meld finder and
// everything that orders melds; they take it as an input, so this is the one
// place that asks.
#include "rules/meld_search.h"

AcesMode CurrentAcesMode();
