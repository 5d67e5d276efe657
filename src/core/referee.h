#pragma once
// The rules every finished move of a hand must leave intact, checked from the
// outside: each of the 52 cards in exactly one place, the hand sizes, the card
// just taken from the pile not thrown back, a knock within the limit, and the
// hand's score following from the deadwood. Autoplay and the tests that drive the
// game as a person would both call it after every move the host reports.
#include <array>
#include <string>
#include <string_view>

// The first rule found broken.
struct Breach {
    std::string what;
};

struct Tally {
    int hands = 0, gins = 0, undercuts = 0, draws = 0;
    std::array<int, 4> wins{};
};

class Referee {
public:
    explicit Referee(Tally& tally) : m_tally(tally) {}

    // After a move the host reported ("deal", "pass", "pickup", "draw", "Discard",
    // "Knock", "endhand"); throws a Breach naming the first rule broken.
    void Check(std::string_view what, int seat);
    // Between games: nothing carried over from the last one.
    void StartGame();
    // The scores the next hand's result is measured from.
    void HandStarts();

private:
    [[noreturn]] void Fail(const std::string& what);
    void CheckCardsInOnePlace();
    void CheckHandScore();

    Tally& m_tally;
    std::array<int, 4> m_before{};
    std::array<int, 4> m_takenFromPile{};
};
