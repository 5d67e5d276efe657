/*
 * Reads the aces rule from the current game's scorecard, or gives aces low when there is no game.
 */
#include "rules/meld_order.h"

#include "core/game_objects.h"
#include "rules/clsScorecard.h"

AcesMode CurrentAcesMode() {
    const clsScorecard* s = HasGame() ? Game().Scorecard.get() : nullptr;
    if (!s) return AcesMode::Low;
    if (s->m_flgAcesHigh && s->m_flgAcesLow) return AcesMode::Both;
    return s->m_flgAcesHigh ? AcesMode::High : AcesMode::Low;
}
