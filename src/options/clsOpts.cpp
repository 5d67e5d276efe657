#include "options/clsOpts.h"

#include "core/game_objects.h"
#include "core/seats.h"
#include "rules/clsScorecard.h"
#include "table/clsPlayer.h"

void clsOpts::ResetOptions(const std::string& /*list*/) {
    m_strCachedPresetName = "Classic";
    if (!HasGame()) return;
    if (auto* score = Game().Scorecard.get()) {
        // The defaults of the game rules; the full vocabulary fills in the rest.
        score->m_iGinVariation = 0;
        score->SetPlayerConfigOption(0);
        score->m_iKnockLimitOption = 0;
        score->m_iDealCards = 10;
        score->m_strDealerMode = "Rotate";
        score->m_flgDealLastToPlayer = false;
        score->m_iUndercutBonus = 20;
        score->m_iGinBonus = 20;
        score->m_iGameEndScore = 100;
        score->m_iBoxBonus = 0;
        score->m_flgAcesHigh = false;
        score->m_flgAcesLow = true;
    }
}
