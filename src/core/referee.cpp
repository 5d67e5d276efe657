#include "core/referee.h"

#include "core/cards.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/seat_state.h"
#include "core/seats.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "table/clsIndicator.h"

#include <cstdint>

namespace {
// The seat with the fewest points among West, North and East, the earlier seat on a tie.
int FewestPointsBesideSouth(const clsScorecard& score) {
    int best = NOBODY;
    for (int s : {WEST, NORTH, EAST})
        if (best == NOBODY || score.GetScore(s) < score.GetScore(best)) best = s;
    return best;
}
}  // namespace

void Referee::Check(std::string_view what, int seat) {
    GameObjects& g = Game();
    if (what == "gameover") return CheckGameOver(seat);
    if (m_decided != NOBODY)
        Fail("a hand went on after the game was decided for " + SeatName(m_decided));
    if (what == "endhand") return CheckHandScore();
    // A fresh deal, or the hand restarted from its deal: nothing was taken yet.
    if (what == "deal") m_takenFromPile.fill(NO_CARD);
    CheckCardsInOnePlace();
    int dealt = g.Scorecard->GetDealCardsOption();
    bool drawn = what == "draw" || what == "pickup";
    for (int s = 0; s < 4; ++s) {
        int n = g.Hand->CountCards(s);
        int want = g.Seats()->IsNotPlaying(s) ? 0 : dealt + (drawn && s == seat ? 1 : 0);
        // With the last card dealt to a player, the first seat holds one more until its first discard.
        if (g.Scorecard->IsDealLastToPlayer() && g.Eng->GetRummyTurn() == 0 && what == "deal") want = n;
        if (n != want) Fail(SeatName(s) + " holds " + std::to_string(n) + " cards, " + std::to_string(want) + " expected");
    }
    if (what == "pickup") m_takenFromPile[seat] = g.Stock->m_iLastPickup;
    if (what == "draw") m_takenFromPile[seat] = NO_CARD;
    if (what == "Discard" || what == "Knock") {
        int thrown = g.Stock->GetDiscard(g.Stock->GetDiscardCount());
        if (thrown != NO_CARD && thrown == m_takenFromPile[seat])
            Fail(SeatName(seat) + " threw back " + CardToText(thrown) + ", just taken from the pile");
        m_takenFromPile[seat] = NO_CARD;
        if (g.Scorecard->m_flgPlayerHasGoneOut) {
            g.Hand->CalcMelds(seat, false);
            if (g.Hand->GetDeadwoodPoints(seat) > g.Scorecard->GetKnockLimit())
                Fail(SeatName(seat) + " knocked with " + std::to_string(g.Hand->GetDeadwoodPoints(seat)) +
                     " deadwood over the limit of " + std::to_string(g.Scorecard->GetKnockLimit()));
        }
    }
}

void Referee::StartGame() {
    m_before.fill(0);
    m_takenFromPile.fill(NO_CARD);
    m_decided = NOBODY;
    m_result = GameResult{};
}

void Referee::HandStarts() {
    for (int s = 0; s < 4; ++s) m_before[s] = Game().Scorecard->GetScore(s);
}

void Referee::Fail(const std::string& what) { throw Breach{what}; }

void Referee::CheckCardsInOnePlace() {
    GameObjects& g = Game();
    // Checked after every move: one pass with a bit per card, and only when that
    // finds something wrong the count per card that names it.
    uint64_t once = 0, twice = 0;
    bool cards = true;
    auto see = [&](int c) {
        cards &= static_cast<unsigned>(c) < 52u;
        const uint64_t bit = uint64_t{1} << (c & 63);
        twice |= once & bit;
        once |= bit;
    };
    for (int s = 0; s < 4; ++s)
        for (int c : g.Hand->SlotsOf(s))
            if (c != NO_CARD) see(c);
    for (int c : g.Stock->StockCards()) see(c);
    for (int c : g.Stock->DiscardCards()) see(c);
    if (cards && twice == 0 && once == (uint64_t{1} << 52) - 1) return;

    std::array<int, 52> seen{};
    auto count = [&](int c, const char* where) {
        if (c < 0 || c > 51) Fail(std::string("a non-card ") + std::to_string(c) + " in " + where);
        ++seen[c];
    };
    for (int s = 0; s < 4; ++s)
        for (int c : g.Hand->SlotsOf(s))
            if (c != NO_CARD) count(c, "a hand");
    for (int p = 1; p <= g.Stock->GetStockCount(); ++p) count(g.Stock->GetStockCard(p), "the stock");
    for (int p = 1; p <= g.Stock->GetDiscardCount(); ++p) count(g.Stock->GetDiscard(p), "the discard pile");
    for (int c = 0; c < 52; ++c)
        if (seen[c] != 1) Fail(CardToText(c) + " is in " + std::to_string(seen[c]) + " places");
}

void Referee::CheckHandScore() {
    GameObjects& g = Game();
    clsScorecard& score = *g.Scorecard;
    ++m_tally.hands;
    bool draw = g.Stock->IsStockRanOut() && !score.m_flgPlayerHasGoneOut;
    if (draw) ++m_tally.draws;
    if (score.GetPlayerWentGin()) ++m_tally.gins;
    if (score.GetPlayerUndercut()) ++m_tally.undercuts;
    std::array<int, 4> delta{};
    for (int s = 0; s < 4; ++s) delta[s] = score.GetScore(s) - m_before[s];
    if (score.GetPlayerConfigOption() == 3) {
        CheckPenalties(delta, draw);
    } else if (score.GetPlayerConfigOption() == 0) {
        int gainers = 0;
        for (int s = 0; s < 4; ++s) {
            if (delta[s] < 0) Fail(SeatName(s) + " lost points in a two-player hand");
            gainers += delta[s] > 0;
        }
        if (draw && gainers) Fail("points were scored in a drawn hand");
        if (!draw) {
            int knocker = g.Indicator->GetPosition();
            int winner = score.m_iWhoWonLastHand;
            int other = winner == SOUTH ? NORTH : SOUTH;
            int dwWinner = g.Hand->GetDeadwoodPoints(winner), dwOther = g.Hand->GetDeadwoodPoints(other);
            int expected = dwOther - dwWinner;
            if (winner != knocker) expected += score.m_iUndercutBonus;
            else if (dwWinner == 0) expected += score.m_iGinBonus;
            if (winner < 0 || delta[winner] != expected)
                Fail("the hand scored " + std::to_string(winner >= 0 ? delta[winner] : -1) + " for " + SeatName(winner) +
                     ", the deadwood " + std::to_string(dwWinner) + " against " + std::to_string(dwOther) + " gives " +
                     std::to_string(expected));
        }
    }
    m_decided = DecidedFor();
    HandStarts();
}

// Four each for himself: points are penalties. The winners of the hand score nothing;
// every other seat at the table takes its deadwood less the winner's, the knocker who
// was undercut the undercut bonus on top, and all of them the gin bonus when somebody
// went gin before the stock ran low. A seat over the end score is out of the game.
void Referee::CheckPenalties(const std::array<int, 4>& delta, bool draw) {
    GameObjects& g = Game();
    clsScorecard& score = *g.Scorecard;
    clsSeatState& player = *g.Seats();
    std::array<bool, 4> atTable{};
    for (int s = 0; s < 4; ++s) atTable[s] = !player.IsOutOfGameAtStartOfHand(s);
    for (int s = 0; s < 4; ++s) {
        if (!atTable[s] && delta[s] != 0) Fail(SeatName(s) + " scored while out of the game");
        bool over = score.GetScore(s) > score.m_iGameEndScore;
        if (atTable[s] && player.IsOutOfGame(s) != over)
            Fail(SeatName(s) + " has " + std::to_string(score.GetScore(s)) + (over ? " but is still in" : " but is out"));
    }
    if (draw) {
        for (int s = 0; s < 4; ++s)
            if (delta[s] != 0) Fail("points were scored in a drawn hand");
        return;
    }
    int knocker = g.Indicator->GetPosition();
    int best = score.m_iWhoWonLastHand;
    if (best < 0 || best > 3 || !atTable[best] || !score.GetHandWinner(best))
        Fail("the hand named no winner at the table");
    const int bestDeadwood = g.Hand->GetDeadwoodPoints(best);
    bool gin = false;
    for (int s = 0; s < 4; ++s) gin = gin || (atTable[s] && g.Hand->GetDeadwoodPoints(s) == 0);
    gin = gin && !g.Stock->IsStockRanOut();
    for (int s = 0; s < 4; ++s) {
        if (!atTable[s]) continue;
        int dw = g.Hand->GetDeadwoodPoints(s);
        int expected = 0;
        if (score.GetHandWinner(s)) {
            if (dw != bestDeadwood) Fail(SeatName(s) + " won the hand with more deadwood than " + SeatName(best));
        } else {
            // Only the knocker loses a tie on deadwood, and nobody beats a gin knock.
            if (dw < bestDeadwood || (dw == bestDeadwood && s != knocker && bestDeadwood > 0))
                Fail(SeatName(s) + " lost the hand with " + std::to_string(dw) + " deadwood against " +
                     std::to_string(bestDeadwood));
            expected = dw - bestDeadwood;
            if (s == knocker && score.GetPlayerUndercut()) expected += score.m_iUndercutBonus;
            if (gin) expected += score.m_iGinBonus;
        }
        if (delta[s] != expected)
            Fail(SeatName(s) + " took " + std::to_string(delta[s]) + " points, " + std::to_string(expected) + " expected");
    }
}

// The seat the game must now name as its winner, NOBODY while it goes on.
int Referee::DecidedFor() {
    GameObjects& g = Game();
    const clsScorecard& score = *g.Scorecard;
    const int end = score.m_iGameEndScore;
    if (score.GetPlayerConfigOption() == 3) {
        // The person's seat going out ends the game for the table: the fewest points
        // among the others wins. Otherwise it ends when South alone is left.
        if (g.Seats()->IsOutOfGame(SOUTH)) return FewestPointsBesideSouth(score);
        for (int s : {WEST, NORTH, EAST})
            if (!g.Seats()->IsOutOfGame(s)) return NOBODY;
        return SOUTH;
    }
    // Two players: the end score reached with the lead, box points counted once they differ.
    int south = score.GetScore(SOUTH), north = score.GetScore(NORTH);
    if (south < end && north < end) return NOBODY;
    int boxS = score.GetBoxesWon(SOUTH) * score.m_iBoxBonus, boxN = score.GetBoxesWon(NORTH) * score.m_iBoxBonus;
    if (boxS != boxN) south += boxS, north += boxN;
    return south == north ? NOBODY : south > north ? SOUTH : NORTH;
}

void Referee::CheckGameOver(int winner) {
    int expected = m_decided;
    if (expected == NOBODY) Fail("the game ended before anybody had won it");
    if (winner != expected) Fail("the game named " + SeatName(winner) + " the winner, not " + SeatName(expected));
    m_result.winner = winner;
    for (int s = 0; s < 4; ++s) m_result.out[s] = Game().Seats()->IsOutOfGame(s);
    m_decided = NOBODY;
}
