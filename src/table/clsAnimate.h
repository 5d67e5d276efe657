#pragma once
#include <string>
// Card and pie animations.
class clsAnimate {
public:
    void RemoveAll() {}
    // Flies a card picture from a pile to a seat; the painter follows the tag.
    void MoveCard(int card, bool faceUp, int fromX, int fromY, int seat, const std::string& tag) {}
};
