#include "rules/meld_order.h"

#include "core/cards.h"
#include "core/game_objects.h"
#include "rules/clsScorecard.h"

char CurrentAcesOption() {
    const clsScorecard* s = HasGame() ? Game().Scorecard.get() : nullptr;
    if (!s) return 'N';
    if (s->m_flgAcesHigh && s->m_flgAcesLow) return 'B';
    return s->m_flgAcesHigh ? 'Y' : 'N';
}

int AceRankFor(int rank, char aces) {
    if (rank != 12) return rank;
    return aces == 'B' ? 13 : aces == 'Y' ? 12 : -1;
}

void SortMeldList(std::vector<std::string>& melds) {
    char aces = CurrentAcesOption();
    auto firstCard = [](const std::string& m) { return TextToCard(m.substr(0, 2)); };
    std::vector<std::string> sorted;
    for (const std::string& m : melds) {
        int c = firstCard(m);
        int suit = CardSuit(c), rank = AceRankFor(CardRank(c), aces) + 2;
        auto it = sorted.begin();
        for (; it != sorted.end(); ++it) {
            int e = firstCard(*it);
            int es = CardSuit(e), er = AceRankFor(CardRank(e), aces) + 2;
            if (es > suit || (es == suit && er >= rank)) break;
        }
        sorted.insert(it, m);
    }
    melds = std::move(sorted);
}
