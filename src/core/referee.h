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

// How a game ended, as the game itself named it.
struct GameResult {
    int winner = -2;
    std::array<bool, 4> out{};   // four players: the seats that went over the end score
};

struct Tally {
    int hands = 0, gins = 0, undercuts = 0, draws = 0;
    std::array<int, 4> wins{};
};

class Referee {
public:
    explicit Referee(Tally& tally) : m_tally(tally) {}

    // After a move the host reported ("deal", "pass", "pickup", "draw", "Discard",
    // "Knock", "endhand", "gameover" with the winner); throws a Breach naming the
    // first rule broken.
    void Check(std::string_view what, int seat);
    // Between games: nothing carried over from the last one.
    void StartGame();
    // The scores the next hand's result is measured from.
    void HandStarts();
    // The last game's end as the game named it.
    const GameResult& Result() const { return m_result; }

private:
    [[noreturn]] void Fail(const std::string& what);
    void CheckCardsInOnePlace();
    void CheckHandScore();
    void CheckPenalties(const std::array<int, 4>& delta, bool draw);
    // The seat the game must now name as its winner, -2 while it goes on.
    static int DecidedFor();
    void CheckGameOver(int winner);

    Tally& m_tally;
    std::array<int, 4> m_before{};
    std::array<int, 4> m_takenFromPile{};
    int m_decided = -2;
    GameResult m_result;
};
