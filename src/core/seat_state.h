#pragma once
// Who sits in each seat: names, who plays, who deals, who is out, who smiles.
// The game loop, the rules and the computer players read and change this; where
// the seats are drawn on the table is the table's own business (clsPlayer).
#include <array>
#include <string>

class clsSeatState {
public:
    virtual ~clsSeatState() = default;

    int NextPlayer(int seat) const;
    int PreviousPlayer(int seat) const;
    int GetPartner(int seat) const;
    bool IsNotPlaying(int seat) const;
    void SetNotPlaying(int seat, bool flag);
    // Applies the scoring object's player configuration to the seats.
    void SetNotPlayingFlags();
    int GetNumPlaying() const;
    int GetDealer() const { return m_iDealer; }
    void SetDealer(int seat) { m_iDealer = seat; }

    bool IsOutOfGame(int seat) const;
    void SetOutOfGame(int seat, bool flag);

    // Seat a named player; the local player sits at South.
    void SetPosition(int seat, const std::string& name);
    std::string GetName(int seat) const;
    // Two seats exchange their players (names and who plays them).
    void SwapPositions(int a, int b);
    bool IsRobot(int seat) const { return seat != 0; }

    int GetGlobalWatchPos() const { return m_iGlobalWatchPos; }
    // The lowest program version among the seated players (solo: this one).
    double GetMinVersion() const { return 6.61; }

    // A seat's reaction to the last result: a taunt number, or -2 for none
    // (sound/taunts.cpp). Sets the seat's happy flag when it won.
    int CalcHappyAndTaunt(int seat);
    // Shows a seat's taunt; only a seat drawn on a table can (clsPlayer).
    virtual void ShowTaunt(int number, int seat, int personality) {}
    // True while the seat enjoys the last result (its smiling face shows).
    bool IsHappy(int seat) const { return seat >= 0 && seat <= 3 && m_aflgHappy[static_cast<size_t>(seat)]; }
    void SetHappy(int seat, bool happy) {
        if (seat >= 0 && seat <= 3) m_aflgHappy[static_cast<size_t>(seat)] = happy;
    }
    // The seat of the player at this machine.
    int GetMyPos() const { return 0; }

    // The seat's rating title; computer seats have none of their own.
    std::string GetRating(int seat) const { return IsRobot(seat) ? "Robot" : "Unknown"; }

    std::string m_strAutoSaveFn;
    // The seat whose taunt shows now, or -2.
    int m_iPosTaunting = -2;

    // Who plays a seat: -3 the person at this machine, -2 and 0 up a computer personality.
    int GetStyle(int seat) const { return seat >= 0 && seat <= 3 ? m_iStyle[static_cast<size_t>(seat)] : -2; }
    void SetStyle(int seat, int style) {
        if (seat >= 0 && seat <= 3) m_iStyle[static_cast<size_t>(seat)] = style;
    }
    void SetOutOfGameAtStartOfHand(int seat, bool flag) {
        if (seat >= 0 && seat <= 3) m_outAtStart[static_cast<size_t>(seat)] = flag;
    }
    bool IsOutOfGameAtStartOfHand(int seat) const { return seat >= 0 && seat <= 3 && m_outAtStart[static_cast<size_t>(seat)]; }

protected:
    std::array<bool, 4> m_aflgHappy{};

private:
    std::array<int, 4> m_iStyle{-3, 1, 2, 3};
    std::array<bool, 4> m_outAtStart{};
    std::array<bool, 4> m_notPlaying{};
    std::array<bool, 4> m_outOfGame{};
    std::array<std::string, 4> m_names{"South", "West", "North", "East"};
    int m_iDealer = 0;
    int m_iGlobalWatchPos = -2;
};
