/*
 * Passes each personality question, and the save, reset and load of personalities, to the game's
 * clsBot when a game exists. Without one it answers with fixed fallbacks: level 0 for every
 * parameter, the default list's names, and the coach slot for a seat. DumpStats builds its text
 * from these same getters, so it also works before any game exists.
 */
#include "ai/clsAIShared.h"

#include "ai/character_text.h"
#include "ai/clsBot.h"
#include "core/game_objects.h"

#include <algorithm>

namespace {
clsBot* Bot() { return HasGame() ? Game().Bot.get() : nullptr; }
}  // namespace

int clsAIShared::GetPers(int seat) const {
    if (clsBot* bot = Bot()) return bot->GetPers(seat);
    // Without a bot, the coach slot stands in for every seat while it is a valid slot 0..7; any
    // other coach value gives slot 4.
    return m_iHelpStyle >= 0 && m_iHelpStyle < clsBot::NUM_SLOTS ? m_iHelpStyle : 4;
}

std::string clsAIShared::GetName(int i) const {
    if (i < 0) return "Unknown";
    if (i == clsBot::NUM_SLOTS) return "Custom";
    clsBot* bot = Bot();
    // Without a bot the name comes straight from the built-in list, so an index past 8 gives "".
    return bot ? bot->GetName(i) : clsBot::GetOriginalName(i);
}

int clsAIShared::GetSkill(int i) const { return Bot() ? Bot()->GetSkill(i) : 0; }
int clsAIShared::GetMemory(int i) const { return Bot() ? Bot()->GetMemory(i) : 0; }
int clsAIShared::GetPredict(int i) const { return Bot() ? Bot()->GetPredict(i) : 0; }
int clsAIShared::GetAggress(int i) const { return Bot() ? Bot()->GetAggress(i) : 0; }

std::string clsAIShared::DumpStats(int i, bool flgSkipName) const {
    std::string s = flgSkipName ? std::string() : GetName(i) + " ";
    // Only -4 is treated as a person; any other index is printed as a slot, and one outside 0..7
    // shows levels of 0 when a bot exists.
    if (i == -4) return s + "N (unranked)";
    return s + std::to_string(i) + "(S" + std::to_string(GetSkill(i)) + ",M" + std::to_string(GetMemory(i)) + ",P" +
           std::to_string(GetPredict(i)) + ",A" + std::to_string(GetAggress(i)) + ")";
}

std::string clsAIShared::SkillName(int level) { return LevelName(0, level); }
std::string clsAIShared::MemoryName(int level) { return LevelName(1, level); }
std::string clsAIShared::PredictName(int level) { return LevelName(2, level); }
std::string clsAIShared::AggressName(int level) { return LevelName(3, level); }

void clsAIShared::SavePersonalities() {
    if (clsBot* bot = Bot()) bot->SavePersonalities();
}

void clsAIShared::ResetPersonalities() {
    // The -2 picks every slot, and a full reset with names included also saves, so the defaults
    // are written out at once.
    if (clsBot* bot = Bot()) bot->ResetPersonalities(false, -2);
}

void clsAIShared::LoadPersonalities() {
    if (clsBot* bot = Bot()) bot->LoadPersonalities();
}
