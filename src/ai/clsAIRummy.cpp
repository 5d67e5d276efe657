#include "ai/clsAIRummy.h"

#include "core/cards.h"
#include "core/clsBoard.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "rules/meld_search.h"

// Until the computer players weigh their choices, they make the simplest legal
// ones: draw from the stock, throw the highest deadwood card, knock whenever allowed.


int clsAIRummy::ChoosePickup(int seat) {
    if (auto scripted = Host().ScriptedDecision("pickup", seat)) return *scripted;
    return PICK_STOCK;
}

int clsAIRummy::ChooseDiscard(int seat) {
    m_iChosenDiscard = NO_CARD;
    if (!HasGame() || !Game().Hand) return NO_CARD;
    clsHand& hand = *Game().Hand;
    int slot = NO_CARD;
    if (auto scripted = Host().ScriptedDecision("discard", seat)) {
        slot = *scripted;
    } else {
        hand.CalcMelds(seat, false);
        clsTupperware dead = hand.GetOptDeadwood(seat);
        int justTaken = Game().Stock ? Game().Stock->m_iLastPickupFromDiscards : NO_CARD;
        int best = -1;
        for (int i = 0; i < clsHand::MAX_CARDS; ++i) {
            int c = hand.GetCard(seat, i);
            if (c == NO_CARD || c == justTaken) continue;
            bool deadwood = dead.AsString().find("|" + CardToText(c) + "|") != std::string::npos;
            int score = RummyCardScore(c) + (deadwood ? 100 : 0);
            if (score > best) best = score, slot = i;
        }
    }
    m_iChosenDiscard = hand.GetCard(seat, slot);
    return slot;
}

int clsAIRummy::ChooseMood(int seat) {
    if (auto scripted = Host().ScriptedDecision("mood", seat)) return *scripted;
    if (!HasGame() || !Game().Hand || !Game().Scorecard || m_iChosenDiscard == NO_CARD) return 0;
    clsHand& hand = *Game().Hand;
    int slot = hand.Card2Index(seat, m_iChosenDiscard);
    hand.HideCard(seat, slot);
    hand.CalcMelds(seat, false);
    bool canKnock = Game().Scorecard->CanKnock(seat);
    hand.UnHideAllCards(seat);
    hand.CalcMelds(seat, false);
    return canKnock ? 2 : 0;
}

std::string clsAIRummy::ChooseMelds(int seat, bool layoffMode) {
    if (!layoffMode || !HasGame() || !Game().Hand || !Game().Board) return {};
    // Every card that fits goes, in deadwood order.
    clsTupperware dead = Game().Hand->GetOptDeadwood(seat);
    for (int i = 0; i < dead.count(); ++i) {
        int card = TextToCard(dead.Item(i));
        std::string onto;
        if (Game().Board->IsValidLayoff(card, onto)) return dead.Item(i) + ";" + onto.substr(0, onto.find(';'));
    }
    return {};
}
