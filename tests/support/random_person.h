#pragma once
// A person who presses, clicks and answers at random through the table's real
// input routines (the same ones the window calls), and a check of the position
// after every input. Used by the random-input tests; a breach names the seed and
// the inputs that led to it.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

// The practice commands the main window's keys and menus give.
enum class PersonCommand { Hint, TakeBack, Playout, ReplayHand, Redeal, AutoHint, PlayRecommended, NewGame };

// Where the person's hands and keys land: the table's input routines directly,
// or real mouse and key events on the window.
class InputSink {
public:
    virtual ~InputSink() = default;
    // Coordinates in table pixels; button 1 left, 2 right.
    virtual void Click(int button, int x, int y) = 0;
    virtual void DoubleClick(int x, int y) = 0;
    virtual void Drag(int fromX, int fromY, int toX, int toY) = 0;
    // Key codes as the table takes them (capital letters, 13 Enter, 27 Escape, 37-40 arrows).
    virtual void Key(int code) = 0;
    virtual void Type(const std::string& lowercase) = 0;
    virtual void Command(PersonCommand command) = 0;
    virtual void Resize(int width, int height) = 0;
};

// The sink that calls the table's input routines, as the window does, and answers
// any menu an input opens with a random item (or none).
class TableInputSink : public InputSink {
public:
    explicit TableInputSink(struct RandomPerson& person) : m_person(person) {}
    void Click(int button, int x, int y) override;
    void DoubleClick(int x, int y) override;
    void Drag(int fromX, int fromY, int toX, int toY) override;
    void Key(int code) override;
    void Type(const std::string& lowercase) override;
    void Command(PersonCommand command) override;
    void Resize(int width, int height) override;

private:
    void RunMenuIfAsked();
    RandomPerson& m_person;
};

struct RandomPerson {
    explicit RandomPerson(uint32_t seed) : rng(seed) {}
    InputSink* sink = nullptr;

    std::mt19937 rng;
    // Every input made, in order ("key D", "click stock", "cmd hint", ...).
    std::vector<std::string> inputs;
    // How many inputs this person makes before it asks for the game to stop.
    int budget = 1000;
    // How often (one in n pumps) the person also acts while the computer plays.
    int actWhileWaitingOneIn = 6;
    // Practice commands and menus are used; off, the person only plays cards.
    bool practice = true;

    // One input while the engine waits for the person's choice.
    void ActWhileAsked();
    // One input, now and then, while the computer plays (called at every pump).
    void ActWhileWaiting();
    // A modal window of the hand's end shows ("score" or "winner").
    void WindowShown(const std::string& which);
    // The last inputs as lines, for a failure message.
    std::string Tail(size_t n) const;
    bool Spent() const { return static_cast<int>(inputs.size()) >= budget; }
    // A menu is open: the index of the item to choose among n (practice items
    // flagged), or -1 to close it.
    int ChooseMenuItem(const std::vector<std::string>& captions, const std::vector<bool>& isPractice);
    // The answers to the questions the next input may raise.
    std::vector<bool> Answers();
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool OneIn(int n) { return Pick(n) == 0; }

private:
    void RandomInput(bool asked);
    void Key(int code, const char* name);
    void ClickAt(int button, int x, int y, const std::string& what);
    void Command(int which);
    void Resize();
};

// The menu's items that are practice commands.
bool IsPracticeMenuItem(int id);

// The position while the engine waits for the person: each of the 52 cards in
// exactly one place, the hand sizes the state allows, and the game as it would be
// saved now reading back as a complete, possible game whose hands are the ones on
// the table. Empty when all is well, else what is wrong.
std::string CheckWaitingPosition();
