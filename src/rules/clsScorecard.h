#pragma once
// Scores, scoring rules in force, the player configuration and the winner.
//
// The implementation is split by subject:
//   clsScorecard.cpp             settings, option texts, knock limit, score store, history, old scores
//   clsScorecard_hand.cpp        scoring of one hand and its result lines
//   clsScorecard_game.cpp        end of game, statistics, standings, names
//   clsScorecard_variations.cpp  variation numbers and names, rule descriptions
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "rules/hand_result.h"

class clsScorecard {
public:
    static constexpr int NUM_SCORE_LINES = 8;
    static constexpr int MAX_HISTORY_HANDS = 50;
    static constexpr int MAX_GIN_VARIATION = 307;

    // ---- Settings. Each one is the live value of an option key (see SetOption). ----
    int m_iGinVariation = 0;             // "GameVar": "Stand" 0, "Simp" 1, "Oak" 2 (3 is a name only)
    int m_iPlayerConfigOption = 0;       // "NumPlay": "2" 0, "3" 1, "2vs2" 2, "4vs" 3
    int m_iKnockLimitOption = 0;         // "KnockLim": "10" 0, "Gin" 1, "OklahomaGin" 2, "Oklahoma" 3, "None" 4
    int m_iDealCards = 7;                // "NumDeal"
    std::string m_strDealerMode;         // "DealMode": "Rotate", "Winner", "Loser"
    bool m_flgDealLastToPlayer = false;  // "DealLast"
    int m_iUndercutBonus = 10;           // "UnderPts"
    int m_iGinBonus = 10;                // "GinPts"
    bool m_flgSkunkBonus = true;         // "SkunkDble" (kept and shown; no scoring step reads it)
    int m_iGameEndScore = 100;           // "EndPts"
    int m_iBoxBonus = 10;                // "BoxPts"
    bool m_flgAcesHigh = false;          // "AcesHigh": "Y", "N" or "B" (both)
    bool m_flgAcesLow = true;
    bool m_flgSortHigh = false;          // "SH"
    int m_iHandicapPoints = 0;           // "Hcap"

    // ---- Game and hand state. ----
    bool m_flgIsTeams = false;
    int m_iWhoWonLastHand = -2;          // -2 after a drawn hand
    int m_iGameHandLimit = 0;            // 0: no limit
    int m_iNegGameEndScore = 0;
    int m_iJokers = 0;
    std::string m_strOldScore1, m_strOldScore2;
    bool m_flgKnockerClicked = false;
    bool m_flgKnockerEnabled = false;
    bool m_flgPlayerHasGoneOut = false;
    // The hand somebody went out of has been scored: until then a saved game shows it
    // still in play, so a restart plays the going out again rather than losing the hand.
    bool m_flgHandScored = false;

    // The statistics of a hand (and of the game it ends) are counted under one key,
    // stored with the count and in the autosave: a hand replayed after a crash finds
    // its key already counted. A fresh deal clears it; CountKey makes one when empty.
    std::string m_strCountKey;
    const std::string& CountKey();
    // False while a hand already counted is scored again: the scores change, the statistics do not.
    bool m_flgCountStatistics = true;

    int m_iKnockLimit = 10;
    int m_iFirstUpcardRank = -2;

    // Facts about the last hand, read by the computer players' reactions.
    int m_iNumHandWinners = 0;
    bool m_flgPlayerUndercut = false;
    bool m_flgPlayerWentGin = false;

    // Placement of the score pad on the table.
    bool m_flgIsVisible = true;
    int m_iLeft = 0, m_iTop = 0, m_iHeight = 150;
    // The pad's size (its picture's, at the graphics scale); it sits in the table's bottom left corner.
    int m_iWidth = 180;
    // Places the pad for the current table size (and the knocker on it).
    void Resize();
    int GetKnockerLeft() const { return m_iLeft + m_iWidth - GetKnockerWidth() - 2; }
    int GetKnockerTop() const { return m_iTop + m_iHeight / 4; }
    int GetKnockerWidth() const { return m_iKnockerSize; }
    int GetKnockerHeight() const { return m_iKnockerSize; }
    int m_iKnockerSize = 48;
    // The hint bar along the pad's foot: Menu, Undo and Hint, left to right.
    int m_iHintBarMenuLeft = 0, m_iHintBarMenuTop = 0, m_iHintBarMenuWidth = 0;
    int m_iHintBarUndoLeft = 0, m_iHintBarUndoTop = 0, m_iHintBarUndoWidth = 0;
    int m_iHintBarHintLeft = 0, m_iHintBarHintTop = 0, m_iHintBarHintWidth = 0;
    int m_iHintBarHeight = 0;

    // ---- Option texts. ----
    // Applies one option value (an empty value only reads) and returns the value now in force.
    // Unknown keys change nothing and read "".
    std::string SetOption(std::string_view key, std::string_view value);
    std::string GetOption(std::string_view key) const;
    static bool HasOptionKey(std::string_view key);

    // ---- Plain access to the settings. ----
    int GetGinVariation() const { return m_iGinVariation; }
    void SetGinVariation(int n);
    int GetPlayerConfigOption() const { return m_iPlayerConfigOption; }
    // Re-applies the seat flags when the configuration changes.
    void SetPlayerConfigOption(int n);
    bool Is3Player() const;
    int GetDealCardsOption() const { return m_iDealCards; }
    void SetDealCardsOption(int n) { m_iDealCards = n; }
    bool IsDealLastToPlayer() const { return m_flgDealLastToPlayer; }
    void SetDealLastToPlayer(bool on) { m_flgDealLastToPlayer = on; }
    std::string GetDealerMode() const { return m_strDealerMode; }
    void SetDealerMode(const std::string& mode) { m_strDealerMode = mode; }
    int GetUndercutBonusOption() const { return m_iUndercutBonus; }
    void SetUndercutBonusOption(int n) { m_iUndercutBonus = n; }
    int GetGinBonusOption() const { return m_iGinBonus; }
    void SetGinBonusOption(int n) { m_iGinBonus = n; }
    bool GetSkunkBonusOption() const { return m_flgSkunkBonus; }
    void SetSkunkBonusOption(bool on) { m_flgSkunkBonus = on; }
    int GetBoxBonusOption() const { return m_iBoxBonus; }
    void SetBoxBonusOption(int n) { m_iBoxBonus = n; }
    int GetGameEndScore() const { return m_iGameEndScore; }
    void SetGameEndScore(int n) { m_iGameEndScore = n; }
    bool IsAcesHigh() const { return m_flgAcesHigh; }
    bool IsAcesLow() const { return m_flgAcesLow; }
    void SetAces(bool high, bool low) {
        m_flgAcesHigh = high;
        m_flgAcesLow = low;
    }
    bool IsSortHigh() const { return m_flgSortHigh; }
    void SetSortHigh(bool on) { m_flgSortHigh = on; }
    int GetHandicapPoints() const { return m_iHandicapPoints; }
    void SetHandicapPoints(int n) { m_iHandicapPoints = n; }
    int GetJokers() const { return m_iJokers; }

    // ---- Knocking. ----
    int GetKnockLimit() const { return m_iKnockLimit; }
    int GetKnockLimitOption() const { return m_iKnockLimitOption; }
    void SetKnockLimitOption(int n);
    void SetFirstUpcardRank(int rank) { m_iFirstUpcardRank = rank; }
    // The deadwood a knock may carry, from the option and the hand's first upcard.
    void CalcKnockLimit();
    // True when the seat's deadwood (as last computed) is within the knock limit; the
    // answer is also kept per seat (GetCanKnock).
    bool CanKnock(int pos);
    bool GetCanKnock(int pos) const;
    void SetKnockerClicked(int n) { m_flgKnockerClicked = n != 0; }
    bool IsKnockerClicked() const { return m_flgKnockerClicked; }
    void SetKnockerEnabled(bool on) { m_flgKnockerEnabled = on; }
    bool IsKnockerEnabled() const { return m_flgKnockerEnabled; }

    // ---- Scores. pos is a seat 0..3 or a team id (100 West/East, 200 North/South). ----
    int GetScore(int pos) const;
    // Sets the score and redraws the table.
    void SetScore(int pos, int n);
    void SetScoreHidden(int pos, int n);
    // flgHistory books the points into the current hand of the score history.
    void AddScore(int pos, int n, bool flgHistory = false);
    void SetScoreTo(int pos, int n, bool flgHistory = false);
    int GetBoxesWon(int pos) const;
    void SetBoxesWon(int pos, int n);

    // Game start: handicap, boxes, old scores and the hand number.
    void ResetScore();
    void ResetScoreHistory();
    void SetEndScoreHistory();
    // The points of one hand as text ("" outside the history); hand 0 is the starting score.
    std::string GetScoreHistory(int pos, int hand) const;
    int GetEndScoreHistory(int pos) const;

    // Scores before the current hand, as text (" S: 12" and " N: 30" style).
    void SetOldScore1(const std::string& s) { m_strOldScore1 = s; }
    void SetOldScore2(const std::string& s) { m_strOldScore2 = s; }
    int GetOldScore(int pos) const;
    // Puts every seat's score back to its value before the hand (replay, take-back).
    void ResetToOldScores();

    int GetHandNumInGame() const { return m_iHandNumInGame; }
    void SetHandNumInGame(int n) { m_iHandNumInGame = n; }
    int GetMaxHands() const { return m_iGameHandLimit > 0 ? m_iGameHandLimit : 1000; }
    int GetMaxHandsPlayed() const { return m_iMaxHandsPlayed; }
    void SetMaxHandsPlayed(int n) { m_iMaxHandsPlayed = n; }
    // The hand of the game whose result the score lines hold; 0 before any was scored.
    // The hand counter moves on when the next hand starts, the lines stay.
    int GetScoredHandNum() const { return m_iScoredHandNum; }

    // ---- One hand. ----
    // Scores the finished hand: a draw when the stock ran out with nobody out, else the
    // seat the turn indicator points at is the knocker.
    void ScoreHand();
    // The scoring pass; knocker -2 scores a draw.
    void ScoreHandGin(int knocker);
    // Result line 0..7 of the last hand.
    std::string GetScoreText(int line) const;
    bool GetHandWinner(int pos) const;
    int GetHandPoints(int pos) const;
    int GetNumHandWinners() const { return m_iNumHandWinners; }
    bool GetPlayerWentGin() const { return m_flgPlayerWentGin; }
    bool GetPlayerUndercut() const { return m_flgPlayerUndercut; }

    // ---- End of game. ----
    // The seat that has won the game, or -2 while it goes on.
    int GetWinPos() const;
    // Final box bonuses, statistics; returns the end-of-game message for the winner window.
    std::string ScoreGameGin(int winPos);

    // ---- Standings and names. ----
    int GetWinner(bool flgHumansOnly = false) const;
    int GetLoser(bool flgHumansOnly = false) const;
    int GetSecondPlace(bool flgHumansOnly = false) const;
    // 1 for the winner ... 4 for the loser; 0 for anything that is not a seat.
    int GetPlace(int pos) const;
    std::string GetName(int pos) const;
    // The rating number shown with a name: inside the first "(...)", else the leading number.
    static int StripRating(std::string_view text);
    // One-line game scores for the history file.
    std::string GetGameScoreText1() const;
    std::string GetGameScoreText2() const;

    // ---- Variations. ----
    // Returns the variation's name and, unless only looking up, applies its rules.
    std::string SetVariation(int n, bool flgLookupOnly);
    static std::string GetVariationString(int n);
    // The number whose name is the text, 0 when none is.
    static int GetVariationNumFromString(std::string_view text);
    std::string GetVariationNameString() const;
    std::string GetGameInfoString() const;
    // Back to the default game and scoring options; the handicap stays.
    void ResetVariation();

    bool IsDiscardRequired() const { return false; }
    bool IsRummyRequired() const { return false; }
    bool IsDoubleDeck() const { return false; }
    int GetMaxGinVar() const { return MAX_GIN_VARIATION; }
    // Points of a card as deadwood: ace 1, two to nine their face, ten and pictures 10.
    static int RummyCardScore(int card);

    void SetVisible(bool on) { m_flgIsVisible = on; }
    bool IsVisible() const { return m_flgIsVisible; }

private:
    // The score slot of a seat or team id, -1 for anything else.
    static int Slot(int pos, bool teams);
    int SlotOf(int pos) const { return Slot(pos, m_flgIsTeams); }
    void BookHistory(int slot, int n);
    // Seats that take part in the standings.
    bool SeatExists(int seat) const;
    int CountExistingSeats() const;
    // Whether seat a stands better than seat b: more points, or fewer where the
    // points are penalties (every one for himself).
    bool StandsAbove(int a, int b) const;
    // The local player's key in the "Statistics" section for a suffix such as "-Gins".
    static std::string StatKey(std::string_view suffix);
    void UpdateGameStatistics(int winPos);
    void ReactToHand();
    // The facts of the finished hand as the game objects hold them.
    HandFacts GatherHandFacts(int knocker) const;
    // Books each seat's points of the hand; marks seats whose score ends their game.
    void ApplyHandPoints(const HandResult& r, std::array<bool, 4>& lostGame);
    void WriteHandLines(const HandResult& r, const std::array<std::string, 4>& names, const std::array<bool, 4>& lostGame);

    std::array<int16_t, 4> m_iScores{};
    std::array<int16_t, 4> m_iBoxesWon{};
    std::array<int16_t, 4> m_iEndScoreHistory{};
    std::array<std::array<int16_t, MAX_HISTORY_HANDS + 1>, 4> m_iScoreHistory{};
    std::array<std::string, NUM_SCORE_LINES> m_strScoreText;
    std::array<bool, 4> m_flgHandWinner{};
    std::array<int16_t, 4> m_iHandPoints{};
    std::array<bool, 4> m_flgCanKnock{};
    int m_iHandNumInGame = 1;
    int m_iMaxHandsPlayed = 0;
    int m_iScoredHandNum = 0;
};

enum class AcesMode;   // rules/meld_search.h
// The aces rule in force, for the meld finder and everything that orders melds;
// they take it as an input, so this is the one place that asks.
AcesMode CurrentAcesMode();
