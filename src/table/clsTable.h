#pragma once
// Table input: mouse and keyboard on the table turned into the flags the turn
// engine polls; the difficulty and the characters that go with it; typed codes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/person_input.h"
#include "table/table_theme.h"

// A pop-up menu the table asks the window to open at the pointer.
enum class TableMenu { None, Table, Hand, Seat, ScorePad, GameMenu };
struct MenuRequest {
    TableMenu kind = TableMenu::None;
    int seat = -2;
    int x = 0, y = 0;
    std::string detailsName;   // the score pad's "Show Details for " item
};

class clsTable {
public:
    clsTable();
    // ---- Input. ----
    // The person's answer to the engine's wait: the engine holds it, the table fills it in.
    static PersonInput& Input();
    bool m_flgDoubleClick = false;
    int m_iDraggingCard = -2;
    bool m_flgDragMoved = false;
    bool m_flgIgnoreMouseMove = false;
    bool m_flgFirstMouseDown = false;
    int m_iClickLocationX = 0, m_iClickLocationY = 0;
    uint32_t m_lLastMouseMoveTick = 0;
    int m_iLastKeyDown = 0;
    int m_iChatHeight = 0;
    // The button went down on the message log and is still held (its scroll strip repeats).
    bool m_flgChatPressed = false;
    // The key that went down went to the message log, and so does its key-up.
    bool m_flgChatKey = false;
    // Whether the message log takes this key: every key while a line is typed in
    // it; otherwise its scroll keys, Enter during a lesson, and letters outside one.
    bool ChatTakesKey(int keyCode) const;

    // A card pressed while discarding, carried to the discard pile to throw it.
    int m_iPressedSlot = -2;
    int m_iPressX = 0, m_iPressY = 0;
    bool m_flgCarrying = false;
    // The pointer is over something that takes a click (the window shows the hand pointer).
    bool m_flgHandCursor = false;
    // Set by a click that opens a pop-up menu; the window opens it and clears it.
    MenuRequest m_menuRequest;
    // The menu asked for, if any; the request is cleared, as the menu opens once.
    MenuRequest TakeMenuRequest() {
        MenuRequest request = m_menuRequest;
        m_menuRequest = {};
        return request;
    }
    // The keys typed lately, matched against the typed codes.
    std::string m_strTypedKeys;

    // Cards shown flying out at the deal, 0 for none.
    int m_iShowDealCards = 1;
    // The size of the table picture in pixels.
    int m_iTableWidth = 1024;
    int m_iTableHeight = 768;
    int m_iDifficultyLevel = 2;
    bool m_flgCustomized = false;
    uint32_t m_timePauseStart = 0;
    std::string m_strErrorReport;
    // The "cut the deck" view option: the person cuts when dealt to.
    bool m_flgCutDeck = true;
    // The pictures the table is dressed in.
    TableTheme m_theme;
    // The robot character that coaches the person.
    int m_iHelpStyle = 4;
    bool m_flgAutoHintMode = false;
    bool m_flgViewStatusbar = false;
    bool m_flgViewPrompt = true;

    // ---- Mouse (buttons 1 left, 2 right; coordinates in table pixels). ----
    void picView_MouseDown(int button, int shift, int x, int y);
    // Answers true when the table needs repainting (highlight or dragged card moved).
    bool picView_MouseMove(int button, int x, int y);
    void picView_MouseUp(int button, int shift, int x, int y);
    // A double click replays a left press at the last release point as a double click.
    void picView_DblClick();

    // A click at (x, y) on South's hand: true when it lies in the hand's rectangle
    // (the card row and the strip above it where a raised card stands); the card
    // hit becomes the choice the engine waits for. While the engine waits for a
    // draw, a card is no choice and the click changes nothing.
    bool HandClick(int x, int y, bool flgBidCards = false);
    bool IsInHandRect(int x, int y) const;
    // The slot of South's hand drawn k-th from the left, -2 when none.
    static int SlotOfVisualIndex(int k);
    // The card under the pointer on the hand's row (not the raised strip), -2 when none.
    int SlotAt(int x, int y) const;

    // ---- Keyboard (key codes as on the keyboard: letters in capitals, 13 Enter, 27 Escape, 37-40 arrows). ----
    void frmView_KeyDown(int keyCode, int shift);
    void frmView_KeyUp(int keyCode, int shift);
    void frmView_KeyPress(int keyAscii);

    // ---- Typed codes. ----
    // Matches the typed keys against the codes and runs the one completed.
    void CheckForCheatCodes();
    static bool IsCheatCode(std::string_view text);
    // What the buffer becomes after a key: kept while it starts a code, else its last character.
    // Sets completed to the code the buffer spells out, if any.
    static std::string MatchTypedKeys(std::string_view buffer, std::string& completed);

    // ---- Difficulty and the characters seated. ----
    // Seats the characters of a level (0 Beginner .. 4 Master, -1 random); with
    // flgPrompt it asks first. True when the level was applied.
    bool setDifficulty(int level, bool flgPrompt);
    // The level the seated characters and the handicap amount to (solo play).
    int calcDifficulty();
    // What a change of level does to the running game besides seating others.
    enum class LevelChangeEffect {
        Nothing,         // no hand is being played: the score stands
        ScoreRestarts,   // the hand has just started: the game's score starts again, the hand is replayed
        HandReplayed,    // a hand is under way: it is replayed from its deal, the score stands
    };
    // What changing the level now would do.
    LevelChangeEffect DifficultyEffect() const;
    // The confirmation question for a level with these names seated; it ends with
    // what the change does to the score and the hand.
    static std::string DifficultyQuestion(int level, const std::string& names, int handicap, bool twoPlayers,
                                          LevelChangeEffect effect = LevelChangeEffect::Nothing);
    // The handicap the level gives (game end x 0.2, negative for "4vs"), 0 for the middle levels.
    static int HandicapFor(int level, int gameEnd, int playerConfig);
    // Seats characters by number at West, East and North.
    void setAIPlayers(int west, int east, int north);
    // Seats characters by name; each plays the personality its name lines up with.
    void setAIPlayers(const std::string& west, const std::string& east, const std::string& north);
    void SetAIPlayer(int seat, const std::string& name);
    // Three different random characters, the level unchanged.
    void SeatRandomPlayers();
    // The character a person displaced from a seat (used while a person sits there).
    std::array<std::string, 4> m_strEarlierRobot;

    bool IsValidPlay(int slot, int seat, bool flgChangeText) const { return true; }
    void TimerAutoplayStart() {}
    void TimerAutoplayStop() {}
    // The first decision of a hand is being made.
    bool JustStarted() const;

    // The caption word for a difficulty level.
    static std::string DifficultyWord(int level);

private:
    void AfterSeatsChanged();
    void RunCheatCode(const std::string& code);
    bool ClickOnFace(int x, int y);
    bool ClickOnScorePad(int x, int y);
    bool ClickOnHintBar(int x, int y);
    bool InStockRect(int x, int y) const;
    bool OnDiscardPile(int x, int y) const;
};

// The main window's caption: the title, the difficulty and the preset (rebuilt
// whenever the difficulty level is worked out again).
std::string ComputeCaption();
void UpdateCaption();
// The level shown worked out again from the seats, and the caption with it: run
// at every refresh of the table, so the caption never tells of a table gone.
void RefreshCaption();
