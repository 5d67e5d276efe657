#pragma once
// The deck: the program's generator, the shuffle, the cut and the deal.
class clsDeck {
public:
    bool m_flgCuttingDeck = false;
};
