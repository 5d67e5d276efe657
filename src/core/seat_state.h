#pragma once
// Who sits in each seat: names, who plays, who deals, who is out, who smiles.
// The game loop, the rules and the computer players read and change this; where
// the seats are drawn on the table is the table's own business (clsPlayer).
#include <array>
#include <string>

class clsSeatState {
public:
    // The local seat starts with a new profile's texts (a person, not a computer);
    // its stored profile is loaded when a player is chosen.
    clsSeatState() {
        m_strFrom[0] = "Somewhere out there";
        m_strRating[0] = "Unrated";
        m_iPicture[0] = 7;
    }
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
    // The same without a copy, for the look-ups made at every decision.
    const std::string& NameOf(int seat) const;
    // Two seats exchange their players (names and who plays them).
    void SwapPositions(int a, int b);
    // A computer plays the seat: it plays and comes "from Robotland".
    bool IsRobot(int seat) const;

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

    // ---- Profiles (stats/profile.cpp) ----
    // Seats 0..19 carry a profile: 0 the local player, 1..3 the table, 4..19 watchers.
    static constexpr int kProfileSeats = 20;
    // The picture index of the person's own portrait (0..7 are the characters' faces).
    static constexpr int kCustomPicture = 8;
    // The South picture name of the person's own portrait.
    static constexpr const char* kCustomPicName = "<custom>";
    // A new player's portrait: a face of its own, never one of the characters
    // across the table.
    static constexpr const char* kDefaultPicName = "Avery";

    // A computer seat's text by its character's skill; the local player's stored rating.
    std::string GetRating(int seat) const;
    std::string GetFrom(int seat) const;
    void SetFrom(int seat, const std::string& from);
    // A computer character's info is rebuilt from its memory, predictability and aggressiveness.
    std::string GetInfo(int seat);
    void SetInfo(int seat, const std::string& info);
    void SetRating(int seat, const std::string& rating);
    std::string GetDescription() const { return m_strDescription; }
    void SetDescription(const std::string& text) { m_strDescription = text; }
    int GetVariation() const { return m_iVariation; }
    // Stores the number only; the rules stay as they are.
    void SetVariation(int n);
    // The portrait index of a seat (a seat without one gets its character's, South 7).
    int GetPicture(int seat);
    // Chooses a seat's portrait (-2 changes nothing) and has the table redraw it.
    void SetPicture(int seat, int index);
    // The face file a seat shows (a game file name), "\Faces\Unknown.gif" when none is found.
    std::string GetFindPic(int seat);
    // The face name the table draws a seat with (its file under "Faces\").
    std::string GetFaceName(int seat);
    std::string GetSouthPicName();
    void SetSouthPicName(const std::string& name) { m_strSouthPicName = name; }
    std::string GetMyOnlineName() const { return m_strOnlineName; }
    void SetMyOnlineName(const std::string& name) { m_strOnlineName = name; }

    // The stored profile of a name into the local seat; "" is the stored offline name.
    void LoadProfileInfo(const std::string& name);
    // The local seat's profile under its name, and that name as the offline name.
    void SaveProfileInfo();
    // A new profile in the local seat.
    void ResetProfileInfo();
    // A new profile's rule variation, applied to the rules at once.
    void ResetProfileVariation();
    void SetMyProfileInfo(const std::string& name, const std::string& from, const std::string& info,
                          const std::string& rating, int picture);
    // The stored rating of a name ("Unrated" when none).
    static std::string GetMyRating(const std::string& name);
    // The local seat's rating, kept and stored.
    void SetMyRating(const std::string& text);
    // Only letters, digits, "_", "-" and blanks stay: a name is part of file and key names.
    static std::string MakeNameSafe(const std::string& name);

    // Opens the profile window and switches to the player chosen there.
    void ChangeProfile();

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
    static bool IsProfileSeat(int seat) { return seat >= 0 && seat < kProfileSeats; }
    template <class T>
    static std::array<T, kProfileSeats> Filled(const T& v) {
        std::array<T, kProfileSeats> a;
        a.fill(v);
        return a;
    }
    std::array<std::string, kProfileSeats> m_strRating = Filled<std::string>("Computer player");
    std::array<std::string, kProfileSeats> m_strFrom = Filled<std::string>("Robotland");
    std::array<std::string, kProfileSeats> m_strInfo{};
    std::array<short, kProfileSeats> m_iPicture = Filled<short>(-2);
    std::string m_strDescription;
    short m_iVariation = 0;
    std::string m_strSouthPicName;
    std::string m_strOnlineName;

private:
    std::array<int, 4> m_iStyle{-3, 1, 2, 3};
    std::array<bool, 4> m_outAtStart{};
    std::array<bool, 4> m_notPlaying{};
    std::array<bool, 4> m_outOfGame{};
    std::array<std::string, 4> m_names{"South", "West", "North", "East"};
    int m_iDealer = 0;
    int m_iGlobalWatchPos = -2;
};
