#pragma once
// Scores, scoring rules in force, the player configuration and the winner.
#include <array>
#include <cstdint>
#include <string>

class clsScorecard {
public:
    // Settings.
    int m_iGinVariation = 0;
    int m_iPlayerConfigOption = 0;
    int m_iKnockLimitOption = 0;
    int m_iDealCards = 7;
    std::string m_strDealerMode;
    bool m_flgDealLastToPlayer = false;
    int m_iUndercutBonus = 10;
    int m_iGinBonus = 10;
    bool m_flgSkunkBonus = true;
    int m_iGameEndScore = 100;
    int m_iBoxBonus = 10;
    bool m_flgAcesHigh = false;
    bool m_flgAcesLow = true;
    bool m_flgSortHigh = false;

    bool m_flgIsTeams = false;
    int m_iWhoWonLastHand = -2;
    int m_iGameHandLimit = 0;
    int m_iNegGameEndScore = 0;
    int m_iHandicapPoints = 0;
    int m_iJokers = 0;
    std::string m_strOldScore1, m_strOldScore2;
    bool m_flgKnockerClicked = false;
    bool m_flgKnockerEnabled = false;
    bool m_flgPlayerHasGoneOut = false;

    int m_iKnockLimit = 10;
    int m_iFirstUpcardRank = -2;

    int GetPlayerConfigOption() const { return m_iPlayerConfigOption; }
    int GetDealCardsOption() const { return m_iDealCards; }
    void SetDealCardsOption(int n) { m_iDealCards = n; }
    bool IsDealLastToPlayer() const { return m_flgDealLastToPlayer; }
    int GetKnockLimit() const { return m_iKnockLimit; }
    int GetKnockLimitOption() const { return m_iKnockLimitOption; }
    void SetKnockLimitOption(int n);
    void SetFirstUpcardRank(int rank) { m_iFirstUpcardRank = rank; }
    // The deadwood a knock may carry, from the option and the hand's first upcard.
    void CalcKnockLimit();
    // Re-applies the seat flags when the configuration changes.
    void SetPlayerConfigOption(int n);
    bool Is3Player() const;
    std::string GetDealerMode() const { return m_strDealerMode; }
    void SetDealerMode(const std::string& mode) { m_strDealerMode = mode; }
    void SetKnockerClicked(int n) { m_flgKnockerClicked = n != 0; }
    bool IsKnockerClicked() const { return m_flgKnockerClicked; }
    void SetKnockerEnabled(bool on) { m_flgKnockerEnabled = on; }
    bool IsKnockerEnabled() const { return m_flgKnockerEnabled; }
    // True when the seat's deadwood (as last computed) is within the knock limit.
    bool CanKnock(int pos) const;
    void ResetScoreHistory();
    // Puts every seat's score back to its value before the hand (replay, take-back).
    void ResetToOldScores();

    int GetScore(int pos) const;
    void SetScore(int pos, int n);
    void AddScore(int pos, int n);
    int GetBoxesWon(int pos) const;
    void SetBoxesWon(int pos, int n);
    void ResetScore();
    void SetEndScoreHistory();
    int GetEndScoreHistory(int pos) const;
    void SetOldScore1(const std::string& s) { m_strOldScore1 = s; }
    void SetOldScore2(const std::string& s) { m_strOldScore2 = s; }

    int GetHandNumInGame() const { return m_iHandNumInGame; }
    void SetHandNumInGame(int n) { m_iHandNumInGame = n; }
    int GetMaxHands() const { return m_iGameHandLimit > 0 ? m_iGameHandLimit : 1000; }
    int GetMaxHandsPlayed() const { return m_iMaxHandsPlayed; }
    void SetMaxHandsPlayed(int n) { m_iMaxHandsPlayed = n; }

    // The seat that has won the game, or -2 while it goes on.
    int GetWinPos() const;
    // Scores the finished hand (a drawn hand scores nothing).
    void ScoreHand();
    // The end-of-game message for the winner window.
    std::string ScoreGameGin(int winPos);
    std::string GetName(int pos) const;
    void ResetVariation() {}

private:
    static int Slot(int pos, bool teams);
    std::array<int16_t, 4> m_iScores{};
    std::array<int16_t, 4> m_iBoxesWon{};
    std::array<int16_t, 4> m_iEndScoreHistory{};
    int m_iHandNumInGame = 1;
    int m_iMaxHandsPlayed = 0;
};
