#pragma once
// Every seat's cards.
#include <array>
#include <vector>

class clsHand {
public:
    int m_iHighLight = -2;
    bool m_flgViewCards = false;
    bool m_flgViewPartnersCards = false;

    void ClearCards() {
        for (auto& h : m_cards) h.clear();
    }
    int CardCount(int seat) const {
        return seat >= 0 && seat < 4 ? static_cast<int>(m_cards[static_cast<size_t>(seat)].size()) : 0;
    }

private:
    std::array<std::vector<int>, 4> m_cards;
};
