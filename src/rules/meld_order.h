#pragma once
// The order in which a seat's melds are listed and shown, under the aces rule in force.
#include <string>
#include <vector>

// Aces option in force: 'N' low only, 'Y' high only, 'B' both.
char CurrentAcesOption();
// The rank an ace takes in a run under the option: -1 low, 12 high, 13 both; other ranks unchanged.
int AceRankFor(int rank, char aces);
void SortMeldList(std::vector<std::string>& melds);
