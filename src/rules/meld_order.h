#pragma once
// The aces rule in force, for the meld finder and everything that orders melds.
#include "rules/meld_search.h"

#include <string>
#include <vector>

AcesMode CurrentAcesMode();
// The seat's melds in the order they are listed and shown, under the rule in force.
void SortMeldList(std::vector<std::string>& melds);
