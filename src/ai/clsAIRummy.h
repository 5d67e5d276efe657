#pragma once
// The computer player's decisions: take the upcard or draw, what to discard,
// whether to knock, what to lay off. Run for the local seat they are the hint
// coach's advice, so each decision leaves its reason in the hint text.
#include <array>
#include <cstdint>
#include <string>

// The computer's layoff for a seat (ChooseMelds in layoff mode), "" without a
// computer player: what every defender does after a knock.
std::string ComputerLayoff(int seat);

class clsAIRummy {
public:
    // The computer's mind about going out, as the option texts and saved games write it.
    static constexpr int MOOD_GO_OUT = 2, MOOD_PLAY_ON = -2;

    // The discard-pile position to take (the top card), or PICK_STOCK for the
    // stock (or to pass on the first upcard).
    int ChoosePickup(int seat);
    // The slot of the card to discard.
    int ChooseDiscard(int seat);
    // MOOD_GO_OUT to knock (or go gin) with the chosen discard, MOOD_PLAY_ON to play on.
    int ChooseMood(int seat);
    // In layoff mode: the card a seat lays off and the table meld it goes onto
    // ("8H;5H,6H,7H"), or "" when it has nothing to lay off.
    std::string ChooseMelds(int seat, bool layoffMode);
    // With moodOnly the knock decision as "2" or "-2", else the card to discard.
    std::string ChoosePlay(int pers, int seat, bool moodOnly);
    // Works out a hint for the person (and with makeMove, makes that move).
    void PlayHint(bool makeMove);

    // ---- Shared reasoning, public for the coach and the tests. ----
    // The rank next to this one in a run under the aces rule, -2 past its end.
    static int RankBelow(int rank);
    static int RankAbove(int rank);
    static bool IsCardInRecentDiscards(int card, int depth);
    // Which of the seat's melds holds the card, -2 when none does.
    static int FindMeldIndex(int seat, int card);
    static bool IsSpareCard(int seat, int card);
    static bool LeavesValidDiscard(int seat, const std::string& text);
    int CardKeepValue(int seat, int card, bool inHand) const;
    int CountLiveOuts(int seat, int card) const;
    // ", since you can meld the 4H,5H,6H" for a card that would join the hand.
    std::string GetMeldHintText(int seat, int card);

private:
    // The facts a discard choice depends on; the same facts give the same choice.
    struct DiscardPosition {
        int seat = -2;
        std::array<int16_t, 17> slots{};
        int lastPickup = -2, lastPickupFromDiscards = -2;
        int knockLimit = 0, dealCards = 0;
        bool acesHigh = false, acesLow = false;
        int skill = 0, memory = 0;
        uint64_t seen = 0;
        int tutorialStep = 0, indicator = -2;
        bool operator==(const DiscardPosition&) const = default;
    };
    static DiscardPosition PositionOf(int seat);

    int m_iChosenDiscard = -2;
    // The last discard chosen and whether it knocked, with the position it was chosen in.
    struct {
        bool valid = false;
        DiscardPosition position;
        int slot = -2;
        bool knock = false;
    } m_lastDiscard;
};
