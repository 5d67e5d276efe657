#include "ai/clsAIRummy.h"

#include "core/cards.h"
#include "core/clsBoard.h"
#include "core/game_objects.h"
#include "rules/clsHand.h"

std::string clsAIRummy::ChooseMelds(int seat, bool layoffMode) {
    if (!layoffMode || !HasGame() || !Game().Hand || !Game().Board) return {};
    // Until the players weigh their layoffs, every card that fits goes, in deadwood order.
    clsTupperware dead = Game().Hand->GetOptDeadwood(seat);
    for (int i = 0; i < dead.count(); ++i) {
        int card = TextToCard(dead.Item(i));
        std::string onto;
        if (Game().Board->IsValidLayoff(card, onto)) return dead.Item(i) + ";" + onto.substr(0, onto.find(';'));
    }
    return {};
}
