#pragma once
// The pictures the table is painted with: loaded once from their folders (with
// the fallbacks for missing ones), and kept resampled to the table's scale and
// the screen's pixel ratio, so painting never loads or stretches a picture.
#include <QHash>
#include <QPixmap>
#include <QString>

#include <array>
#include <string>

#include "table/table_theme.h"

class TablePictures {
public:
    // Brass button sizes, numbered as the game always has.
    static constexpr int kBrassSizes = 12;

    // Loads every picture named by the options (table, faces, backs, frame, pad,
    // knockers, tags, icons, buttons) and scales them. False when the frame could
    // not be loaded even from its fallback.
    bool LoadPictures(qreal devicePixelRatio);
    // Resamples every loaded picture for the current scales and pixel ratio.
    void ScaleBitmapBuffers(qreal devicePixelRatio);
    // Reloads what the options name differently now (a new deck, table, frame ...);
    // true when anything changed.
    bool Refresh(qreal devicePixelRatio);

    // The drawn pictures; each has the screen's pixel ratio, so its logical size
    // is its size on the table.
    const QPixmap& Table() const { return m_table.original; }   // tiled at its own size
    const QPixmap& CardSheet() const { return m_cards.scaled; }
    // The face sheet with large corner indices; made on first use after each scaling.
    const QPixmap& LargeIndexSheet();
    const QPixmap& Back() const { return m_back.scaled; }
    const QPixmap& Frame() const { return m_frame.scaled; }
    const QPixmap& Pad() const { return m_pad.scaled; }
    const QPixmap& Knocker(bool knock) const { return knock ? m_knock.scaled : m_knocker.scaled; }
    const QPixmap& Dealer() const { return m_dealer.scaled; }
    const QPixmap& Coach() const { return m_coach.scaled; }
    const QPixmap& Indicator(int seat) const;
    const QPixmap& Brass(int size) const;
    // The small pictures by their game name ("Images\\frmSuitHearts.gif", the pies ...),
    // at the graphics scale; null when there is none.
    const QPixmap& Icon(const std::string& name) const;
    // A seat's face, or its smiling variant; scaled on first use.
    const QPixmap& Face(const std::string& name, bool happy);
    // Faces are loaded again on next use (a portrait changed on disk).
    void ForgetFaces() { m_faces.clear(); }
    // The corner radius of a card, measured on the face sheet.
    qreal CardRoundness() const { return m_roundness; }
    // The file the table background was loaded from (as the option names it).
    const std::string& TableName() const { return m_loaded.m_strPicTableFname; }
    // The file that could not be loaded, for the message that offers a reset.
    const std::string& MissingFrame() const { return m_missingFrame; }

    // The name of a picture drawn for 150% beside a picture's name ("X150.gif").
    static std::string Variant150(const std::string& name);

private:
    struct Pic {
        QPixmap original;   // as loaded at 100%
        QPixmap large;      // the 150% drawing, when there is one
        QPixmap scaled;     // resampled for the table
        std::string name;
        bool blackIsClear = false;
    };
    bool Load(Pic& pic, const std::string& name, bool blackIsClear = false);
    void LoadTable(const TableTheme& theme);
    void LoadCards(const TableTheme& theme);
    void LoadBack(const TableTheme& theme);
    bool LoadFrame(const TableTheme& theme);
    void LoadPad(const TableTheme& theme);
    void Scale(Pic& pic, float factor) const;
    // Card sheet and back at the card scale, the rest at the graphics scale.
    void ScaleAll();

    QPixmap m_largeIndexSheet;
    Pic m_table, m_cards, m_back, m_frame, m_pad, m_knock, m_knocker, m_dealer, m_coach;
    std::array<Pic, 4> m_indicators;
    std::array<Pic, kBrassSizes> m_brass;
    QHash<QString, Pic> m_faces;
    QHash<QString, Pic> m_icons;
    // The names the pictures above were loaded from.
    TableTheme m_loaded;
    std::string m_coachName;
    std::string m_missingFrame;
    qreal m_dpr = 1.0;
    qreal m_roundness = 4.0;
};
