#pragma once
// The seats: who sits where, who plays, who deals.
#include <array>
#include <string>

class clsPlayer {
public:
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
    // Shows a seat's taunt: its sound file, or a text balloon under its face.
    void ShowTaunt(int number, int seat, int personality);
    // True while the seat enjoys the last result (its smiling face shows).
    bool IsHappy(int seat) const { return seat >= 0 && seat <= 3 && m_aflgHappy[static_cast<size_t>(seat)]; }
    void SetHappy(int seat, bool happy) {
        if (seat >= 0 && seat <= 3) m_aflgHappy[static_cast<size_t>(seat)] = happy;
    }
    // The seat of the player at this machine.
    int GetMyPos() const { return 0; }

    // Recomputes where every seat's face frame and cards sit for the table size,
    // the card size and the score pad; the painter and the clicks read the result.
    void SizeFaces();
    int GetFaceX(int seat) const;
    int GetFaceY(int seat) const;
    int GetFaceTop(int seat) const { return GetFaceY(seat); }
    int GetCardsLeft(int seat) const;
    int GetCardsTop(int seat) const;
    int GetFrameWidth() const { return m_iFrameWidth; }
    int GetFrameHeight() const { return m_iFrameHeight; }
    // The frame picture's size as drawn (it follows the graphics scale).
    void SetFrameSize(int w, int h) {
        if (w > 0 && h > 0) m_iFrameWidth = w, m_iFrameHeight = h;
    }
    // Where a seat's tag (the dealer's "D", or the cards held) and, for the dealer,
    // the dealer picture go beside its frame: on a side the seat's cards never
    // reach. `gap` parts them from the frame and from each other.
    struct TagPlace {
        int tagX = 0, tagY = 0;
        int pictureX = 0, pictureY = 0;
    };
    TagPlace GetTagPlace(int seat, int tagW, int tagH, int pictureW, int pictureH, int gap) const;
    // The x of the k-th card drawn of a fanned hand (k from 0).
    int GetFanCardX(int seat, int k) const;
    // The colour a rating title is written in, chosen by its first word; an empty
    // text or "Unknown" stands for the seat's own rating ("Robot" for a computer seat).
    struct Rgb {
        int r = 0, g = 0, b = 0;
        bool operator==(const Rgb&) const = default;
    };
    Rgb GetRatingColor(int seat, const std::string& text) const;
    // The seat's rating title; computer seats have none of their own.
    std::string GetRating(int seat) const { return IsRobot(seat) ? "Robot" : "Unknown"; }
    // Opens the player's profile window.
    void ChangeProfile() {}

    std::string m_strAutoSaveFn;
    bool m_flgViewAvatar = true;
    // The height of "X" in the table's font, which places the face-up hands' names.
    int m_iTextHeight = 16;
    // The hand-score window is open (it takes room from South's fan, and the hands lie as melds).
    bool m_flgScoreDialogLoaded = false;
    bool m_flgViewFaces = true;
    int m_iPiesLeft = 0;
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

private:
    std::array<int, 4> m_iStyle{-3, 1, 2, 3};
    std::array<bool, 4> m_aflgHappy{};
    std::array<bool, 4> m_outAtStart{};
    std::array<bool, 4> m_notPlaying{};
    std::array<bool, 4> m_outOfGame{};
    std::array<std::string, 4> m_names{"South", "West", "North", "East"};
    int m_iDealer = 0;
    int m_iGlobalWatchPos = -2;
    std::array<int, 4> m_faceX{}, m_faceY{}, m_cardsLeft{}, m_cardsTop{};
    bool m_laidOut = false;
    int m_iFrameWidth = 96;
    int m_iFrameHeight = 120;
};
