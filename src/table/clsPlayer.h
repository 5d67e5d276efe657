#pragma once
// Where the seats sit on the table: face frames, hands, tags, rating colours.
// Who sits in them is the seat state this class extends.
#include "core/seat_state.h"

#include <array>
#include <string>

class clsPlayer : public clsSeatState {
public:
    // Shows a seat's taunt: its sound file, or a text balloon under its face.
    void ShowTaunt(int number, int seat, int personality) override;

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

    bool m_flgViewAvatar = true;
    // The height of "X" in the table's font, which places the face-up hands' names.
    int m_iTextHeight = 16;
    // The hand-score window is open (it takes room from South's fan, and the hands lie as melds).
    bool m_flgScoreDialogLoaded = false;
    bool m_flgViewFaces = true;
    int m_iPiesLeft = 0;

private:
    std::array<int, 4> m_faceX{}, m_faceY{}, m_cardsLeft{}, m_cardsTop{};
    bool m_laidOut = false;
    int m_iFrameWidth = 96;
    int m_iFrameHeight = 120;
};
