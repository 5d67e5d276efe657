#pragma once
// What lies on the table after a knock (the knocker's melds and the layoffs
// onto them) and the written record of the hand, one line per turn.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What the "Last Play" window shows.
struct LastPlayInfo {
    std::string title = "Last Play";
    std::string heading;       // "Last Play (" + turn + ")"
    std::string playedBy;      // "Played by " + name
    std::string drawnFrom = "Drawn from";
    bool hasPlay = false;      // false in the first turn: nothing more is shown
    int drawnCard = -2;        // face up when taken from the pile, -2 for a card back
    std::string drawnLabel;    // "Discard pile", "Stock" or "Pass"
    int discardCard = -2;
};

// Asked for one seat at a time while the defenders lay off: the card it lays off
// and the table meld it goes onto ("8H;5H,6H,7H"), "" when it has nothing.
using LayoffChoice = std::function<std::string(int seat)>;

class clsBoard {
public:
    clsBoard();

    void ClearMelds() { m_strMelds.clear(); }
    void AddMeld(const std::string& meld, int seat);
    const std::string& GetAllMelds() const { return m_strMelds; }
    void AddLayoff(int card, const std::string& ontoMeld, int seat);
    void ResetLayoffs();
    std::string GetLayoffs(int seat) const;
    // 10 run, 1 set, -2 neither.
    int GetMeldType(const std::string& meld) const;
    bool IsValidLayoff(int card, std::string& ontoMelds) const;
    // Every defender lays off, a card a round, until a round passes with none.
    void GinDoLayoffs(int knocker, const LayoffChoice& choose);
    std::string SortMeldCards(const std::string& meld) const;
    int MeldCardRank(int card) const;
    std::string FixJokers(const std::string& melds) const;

    void AddPlayToHistory(int seat, const std::string& cardText, const std::string& action);
    std::string GetPlayFromHistory(int turn, int seat, const std::string& action) const;
    int GetPlayerForTurn(int turn) const;
    void ClearPlayHistory(int turn);
    void UndoPlayFromHistory();
    void NewHistory(const std::string& text);
    std::string GetPlayHistory() const;
    // How many times the text appears in the history, occurrences not overlapping.
    int CountInHistory(std::string_view text) const;
    LastPlayInfo DrawLastPlay() const;

    // The table melds are shown face up by the hand drawing; nothing to draw here.
    void DrawBoard(bool) {}
    void Resize() {}

    // The turn number as history lines write it: two digits below 10.
    static std::string TurnText(int turn);

private:
    std::vector<int> SortedCards(const std::string& meld) const;
    // Position of a line starting with the text, or npos.
    size_t FindLineStart(const std::string& prefix) const;

    // The table's melds read apart with their types, for the layoff check that is
    // asked once per card of every defender's deadwood, round after round, while
    // the table changes only when a card is laid off. Read again whenever the
    // melds text or the aces rule differ from what it was read from.
    struct TableMeld {
        std::string text;
        int type = -2;
        int first = -2, last = -2;
    };
    const std::vector<TableMeld>& TableMelds() const;
    mutable std::vector<TableMeld> m_tableMelds;
    mutable std::string m_tableMeldsFrom;
    mutable int m_tableMeldsAces = -1;

    std::string m_strMelds;
    std::array<std::string, 4> m_strLayoffs;
    std::string m_strHistory = "HISTORY\r\n";
};
