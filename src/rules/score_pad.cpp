/*
 * Turns the live game objects into what the table's score pad shows, as plain data the painter
 * lays out. GetScorePadContents reads the engine, scorecard, seats, turn indicator, hand, deck and
 * network. It asks CurrentKnockerFacts and IsKnockerLit whether the knocker is lit.
 * HandCounterText formats the hand counter. When the engine, scorecard or player objects are
 * missing, each reader returns its default value.
 */
#include "rules/score_pad.h"

#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/game_state.h"
#include "core/random.h"
#include "core/runtime.h"
#include "core/seat_state.h"
#include "core/seats.h"
#include "core/text_util.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "session/clsNetwork.h"
#include "table/clsIndicator.h"

ScorePadContents GetScorePadContents() {
    ScorePadContents pad;
    GameObjects* g = HasGame() ? &Game() : nullptr;
    // The default pad has visible false and no lines, so the painter draws nothing.
    if (!g || !g->Eng || !g->Scorecard || !g->Player) return pad;
    const clsEngRummy& eng = *g->Eng;
    const clsScorecard& score = *g->Scorecard;
    const clsSeatState& player = *g->Seats();
    pad.visible = score.m_flgIsVisible && !gamestate::IsStartingUp(eng.m_strGameState);
    pad.left = score.m_iLeft, pad.top = score.m_iTop, pad.width = score.m_iWidth, pad.height = score.m_iHeight;
    pad.knockerLeft = score.GetKnockerLeft(), pad.knockerTop = score.GetKnockerTop();
    pad.knockerWidth = score.GetKnockerWidth(), pad.knockerHeight = score.GetKnockerHeight();
    pad.hintBar = {{"Hint", score.m_iHintBarHintLeft, score.m_iHintBarHintTop, score.m_iHintBarHintWidth},
                   {"Undo", score.m_iHintBarUndoLeft, score.m_iHintBarUndoTop, score.m_iHintBarUndoWidth},
                   {"Menu", score.m_iHintBarMenuLeft, score.m_iHintBarMenuTop, score.m_iHintBarMenuWidth}};
    pad.hintBarHeight = score.m_iHintBarHeight;
    // Without an indicator, turn falls back to NOBODY.
    const int turn = g->Indicator ? g->Indicator->GetPosition() : NOBODY;
    auto name = [&](int seat) { return CutToCharacters(player.GetName(seat), 8); };
    if (score.m_flgIsTeams) {
        pad.partnershipRule = true;
        // Partners sit next to each other: South with North, then West with East. Only the first
        // line of each pair (i even) gets the team score: South's line carries north-south and
        // West's carries west-east.
        const int order[4] = {SOUTH, NORTH, WEST, EAST};
        for (int i = 0; i < 4; ++i) {
            int seat = order[i];
            ScorePadLine line{name(seat), "", PadColour::DarkBlue, seat == turn};
            if (i % 2 == 0) line.score = std::to_string(score.GetScore(seat == SOUTH ? TEAM_NORTH_SOUTH : TEAM_WEST_EAST));
            pad.lines.push_back(line);
        }
    } else {
        const int leader = score.GetWinner(), last = score.GetLoser();
        for (int seat = 0; seat < 4; ++seat) {
            if (player.IsNotPlaying(seat)) continue;
            bool tied = false;
            // A seat is tied when any other playing seat has the same score. A tie overrides the
            // leader's green and the loser's red. For example, with scores 40, 40 and 10, both 40s
            // stay dark blue, and the 10 turns red only if GetLoser names that seat.
            for (int other = 0; other < 4; ++other)
                tied = tied || (other != seat && !player.IsNotPlaying(other) && score.GetScore(other) == score.GetScore(seat));
            PadColour colour = tied ? PadColour::DarkBlue
                               : seat == leader ? PadColour::Green
                               : seat == last   ? PadColour::Red
                                                : PadColour::DarkBlue;
            pad.lines.push_back({name(seat), std::to_string(score.GetScore(seat)), colour, seat == turn});
        }
    }
    pad.knockLimit = score.GetKnockLimit();
    pad.largeKnocker = IsKnockerLit(CurrentKnockerFacts());
    // This is South's deadwood only, and 0 when there is no hand.
    const int deadwood = g->Hand ? g->Hand->GetDeadwoodPoints(SOUTH) : 0;
    if (player.GetNumPlaying() == 2) pad.deadwoodLine = "Deadwood: +" + std::to_string(deadwood);
    else pad.deadwoodUnderKnocker = "+" + std::to_string(deadwood);
    pad.handCounter = HandCounterText(score.GetHandNumInGame(), score.GetMaxHands());
    const bool cutting = g->Deck && g->Deck->m_flgCuttingDeck;
    const bool solo = !g->Network || g->Network->IsSolo();
    // Example: seed 1234567 with a dealer whose seat name is "North" gives "Deal #: 1234567N".
    if (solo && !cutting && GetDealSeed() != 0)
        pad.dealNumber = "Deal #: " + std::to_string(GetDealSeed()) + SeatName(player.GetDealer()).substr(0, 1);
    // The flags are checked in order and the first one set wins, so demo mode hides the other
    // three.
    if (eng.m_flgDemoMode) pad.statusWord = eng.IsPlayingOut() ? "Demo-Click to play" : "Demo";
    else if (eng.m_flgWasAutoTestMode) pad.statusWord = "Autotest Mode";
    else if (eng.m_flgPlayoutGame) pad.statusWord = "Playout Game";
    else if (eng.m_flgPlayout) pad.statusWord = "Playout Hand";
    return pad;
}

std::string HandCounterText(int hand, int maxHands) {
    // With 99 or more hands the limit is left out: (5, 120) gives "Hand #5", while (5, 10) gives
    // "H5 of 10".
    if (maxHands > 98) return "Hand #" + std::to_string(hand);
    return "H" + std::to_string(hand) + " of " + std::to_string(maxHands);
}

bool IsKnockerLit(const KnockerFacts& f) {
    // The flag that somebody went out lives on until the next hand's play begins, so
    // only the states that end a hand may read it: the knock itself happens while
    // discarding, and the last hand of a game ends in "GameOver".
    if (f.goneOut && (gamestate::IsDiscarding(f.state) || f.state == gamestate::kGameOver)) return true;
    // Otherwise the knocker is lit only while discarding, on South's turn, with exactly one card
    // raised and knocking allowed.
    return gamestate::IsDiscarding(f.state) && f.southsTurn && f.raised == 1 && f.canKnock;
}

KnockerFacts CurrentKnockerFacts() {
    KnockerFacts f;
    GameObjects* g = HasGame() ? &Game() : nullptr;
    if (!g || !g->Eng || !g->Scorecard) return f;
    const clsScorecard& score = *g->Scorecard;
    f.state = g->Eng->m_strGameState;
    f.goneOut = score.m_flgPlayerHasGoneOut;
    f.southsTurn = g->Indicator && g->Indicator->GetPosition() == SOUTH;
    // This counts the raised cards through the hand's pass selection count.
    f.raised = g->Hand ? g->Hand->GetPassSelectCount() : 0;
    // The engine enables the knocker for the raised card (and so does a hint to knock).
    f.canKnock = score.IsKnockerEnabled() || score.GetCanKnock(SOUTH);
    return f;
}
