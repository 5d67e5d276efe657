/*
 * Drives the game table as a random person would, through its mouse, key, menu and command
 * routines, and records each input in inputs so that Tail can show what led up to a failure.
 * RandomPerson draws inputs from its own random numbers and passes them to its sink.
 * TableInputSink turns them into calls on the global table and commands, queues random yes/no
 * answers for the host before clicks, keys, typing and commands, and afterwards runs any menu the
 * table asked for. ActWhileAsked, ActWhileWaiting and WindowShown choose what to do in each
 * situation. CheckWaitingPosition checks that each card is in exactly one place, that hand sizes
 * fit the state and that the autosave text parses back to the same hands.
 */
#include "support/random_person.h"

#include "ai/clsAIShared.h"
#include "core/cards.h"
#include "core/clsBoard.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/commands.h"
#include "core/game_objects.h"
#include "core/headless_host.h"
#include "core/host.h"
#include "core/seats.h"
#include "options/game_file.h"
#include "options/game_file_text.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "rules/score_windows.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "table/table_menus.h"
#include "table/table_scale.h"

#include <algorithm>
#include <array>
#include <set>
#include <sstream>

namespace {
// Button codes passed to the table's mouse routines.
constexpr int kLeft = 1, kRight = 2;

GameObjects& G() { return Game(); }

int CardW() { return G().Deck->ScaledCardX(); }
int CardH() { return G().Deck->ScaledCardY(); }

// The middle of the visible strip of South's k-th card from the left.
void CardPoint(int k, int& x, int& y) {
    const clsPlayer& player = *G().Player;
    const int left = player.GetCardsLeft(SOUTH);
    // The visible strip is the fan step between neighbouring cards, at least 4 pixels. Halving it,
    // capped at the card width, keeps x on card k: with a step of 20, x is 10 pixels right of the
    // card's left edge.
    const int step = std::max(player.GetFanCardX(SOUTH, 1) - left, 4);
    x = player.GetFanCardX(SOUTH, k) + std::min(step, CardW()) / 2;
    y = player.GetCardsTop(SOUTH) + CardH() / 2;
}

// The questions an input raises get the person's random answers.
void ArmAnswers(RandomPerson& person) {
    const std::vector<bool> answers = person.Answers();
    // Replaces the host's answer queue with four fresh random answers each time, so questions
    // never run out and earlier answers do not carry over. This relies on the host being a
    // HeadlessHost.
    static_cast<HeadlessHost&>(Host()).yesNoAnswers.assign(answers.begin(), answers.end());
}

// Hidden or disabled items are skipped along with their submenus. Submenus are descended into, and
// only leaf items with a nonzero id other than Exit can be chosen.
void Flatten(const std::vector<MenuItem>& items, std::vector<const MenuItem*>& out) {
    for (const MenuItem& item : items) {
        if (!item.visible || !item.enabled) continue;
        if (!item.sub.empty()) Flatten(item.sub, out);
        else if (item.id != 0 && item.id != menu::Exit) out.push_back(&item);
    }
}
}  // namespace

std::string RandomPerson::Tail(size_t n) const {
    std::ostringstream out;
    // from is the first input shown: with 30 inputs and n = 10, inputs 21 to 30 are listed.
    const size_t from = inputs.size() > n ? inputs.size() - n : 0;
    out << inputs.size() << " inputs";
    if (from > 0) out << ", the last " << n;
    out << ":\n";
    for (size_t i = from; i < inputs.size(); ++i) out << "  " << i + 1 << ". " << inputs[i] << "\n";
    return out.str();
}

// Menu commands offered only when practice is set; ChooseMenuItem filters them out otherwise.
bool IsPracticeMenuItem(int id) {
    return id == menu::Hint || id == menu::PlayRecommended || id == menu::UndoPlay || id == menu::Playout ||
           id == menu::AutoHint || id == menu::ReplayHand || id == menu::RedealHand || id == menu::NewGame;
}

std::vector<bool> RandomPerson::Answers() {
    std::vector<bool> answers;
    for (int i = 0; i < 4; ++i) answers.push_back(OneIn(2));
    return answers;
}

int RandomPerson::ChooseMenuItem(const std::vector<std::string>& captions, const std::vector<bool>& isPractice) {
    std::vector<int> allowed;
    for (size_t i = 0; i < captions.size(); ++i)
        if (practice || !isPractice[i]) allowed.push_back(static_cast<int>(i));
    // Most menus are closed again without a choice.
    if (allowed.empty() || OneIn(2)) {
        inputs.push_back("menu closed");
        return -1;
    }
    // Returns an index into captions, which RunMenuIfAsked maps back to the same position in its
    // choices.
    const int chosen = allowed[static_cast<size_t>(Pick(static_cast<int>(allowed.size())))];
    inputs.push_back("menu item " + captions[static_cast<size_t>(chosen)]);
    return chosen;
}

void RandomPerson::Key(int code, const char* name) {
    inputs.push_back(std::string("key ") + name);
    sink->Key(code);
}

void RandomPerson::ClickAt(int button, int x, int y, const std::string& what) {
    inputs.push_back((button == kRight ? "right click " : "click ") + what + " (" + std::to_string(x) + "," +
                     std::to_string(y) + ")");
    sink->Click(button, x, y);
}

void RandomPerson::Command(int which) {
    // The order is the index Command receives: the weights table in RandomInput picks 0 for the
    // hint through 7 for a new game.
    static constexpr std::pair<PersonCommand, const char*> commands[] = {
        {PersonCommand::Hint, "hint"},
        {PersonCommand::TakeBack, "take back"},
        {PersonCommand::Playout, "playout"},
        {PersonCommand::ReplayHand, "replay hand"},
        {PersonCommand::Redeal, "redeal"},
        {PersonCommand::AutoHint, "auto hint"},
        {PersonCommand::PlayRecommended, "play recommended"},
        {PersonCommand::NewGame, "new game"},
    };
    const auto& c = commands[which];
    inputs.push_back(std::string("command ") + c.second);
    sink->Command(c.first);
}

void RandomPerson::Resize() {
    static constexpr std::array<std::array<int, 2>, 4> sizes{{{800, 576}, {1024, 744}, {1280, 1000}, {1920, 1056}}};
    const auto& s = sizes[static_cast<size_t>(Pick(static_cast<int>(sizes.size())))];
    inputs.push_back("resize " + std::to_string(s[0]) + "x" + std::to_string(s[1]));
    sink->Resize(s[0], s[1]);
}

// ---- The table's own input routines. ----

void TableInputSink::Click(int button, int x, int y) {
    // Pressing the button can end the game or remove the table, so both are checked before the
    // release.
    ArmAnswers(m_person);
    G().Table->picView_MouseDown(button, 0, x, y);
    if (!HasGame() || !G().Table) return;
    G().Table->picView_MouseUp(button, 0, x, y);
    RunMenuIfAsked();
}

// Sends a double click as press, release, double-click and release. No answers are queued and no
// menu is run afterwards.
void TableInputSink::DoubleClick(int x, int y) {
    clsTable& table = *G().Table;
    table.picView_MouseDown(kLeft, 0, x, y);
    table.picView_MouseUp(kLeft, 0, x, y);
    table.picView_DblClick();
    table.picView_MouseUp(kLeft, 0, x, y);
}

void TableInputSink::Drag(int fromX, int fromY, int toX, int toY) {
    clsTable& table = *G().Table;
    table.picView_MouseDown(kLeft, 0, fromX, fromY);
    // Passing through the midpoint gives the drag a move before it reaches the target.
    table.picView_MouseMove(kLeft, (fromX + toX) / 2, (fromY + toY) / 2);
    table.picView_MouseMove(kLeft, toX, toY);
    table.picView_MouseUp(kLeft, 0, toX, toY);
}

void TableInputSink::Key(int code) {
    ArmAnswers(m_person);
    clsTable& table = *G().Table;
    table.frmView_KeyDown(code, 0);
    if (!HasGame() || !G().Table) return;
    // Letter codes are lowered for the key press, so 'D' (68) becomes 'd' (100); other codes pass
    // unchanged.
    table.frmView_KeyPress(code >= 'A' && code <= 'Z' ? code + 32 : code);
    if (!HasGame() || !G().Table) return;
    table.frmView_KeyUp(code, 0);
    RunMenuIfAsked();
}

void TableInputSink::Type(const std::string& lowercase) {
    ArmAnswers(m_person);
    for (char c : lowercase) {
        // Maps each lowercase letter to its key-down code, e.g. 'p' to 'P'. The string must hold
        // only lowercase letters.
        const int code = c - 'a' + 'A';
        G().Table->frmView_KeyDown(code, 0);
        G().Table->frmView_KeyPress(c);
        G().Table->frmView_KeyUp(code, 0);
        if (!HasGame() || !G().Table) return;
    }
}

void TableInputSink::Command(PersonCommand command) {
    ArmAnswers(m_person);
    switch (command) {
        case PersonCommand::Hint: CmdHint(); break;
        case PersonCommand::TakeBack: CmdTakeBack(); break;
        case PersonCommand::Playout: CmdPlayout(); break;
        case PersonCommand::ReplayHand: CmdReplayHand(); break;
        case PersonCommand::Redeal: CmdRedealHand(); break;
        case PersonCommand::AutoHint: CmdAutoHint(); break;
        case PersonCommand::PlayRecommended: CmdPlayRecommended(); break;
        case PersonCommand::NewGame: CmdNewGame(); break;
    }
}

void TableInputSink::Resize(int width, int height) {
    G().Table->m_iTableWidth = width;
    G().Table->m_iTableHeight = height;
    // The new size is stored before rescaling, so the player's faces and the stock are laid out
    // against it.
    CheckIfScalingNeeded();
    G().Player->SizeFaces();
    G().Stock->Resize();
}

void TableInputSink::RunMenuIfAsked() {
    if (!HasGame() || !G().Table) return;
    // A kind of None means the input opened no menu.
    const MenuRequest request = G().Table->TakeMenuRequest();
    if (request.kind == TableMenu::None) return;
    const std::vector<MenuItem> items = BuildRequestedMenu(request);
    std::vector<const MenuItem*> choices;
    Flatten(items, choices);
    std::vector<std::string> captions;
    std::vector<bool> practice;
    for (const MenuItem* item : choices) {
        captions.push_back(item->caption);
        practice.push_back(IsPracticeMenuItem(item->id));
    }
    const int k = m_person.ChooseMenuItem(captions, practice);
    if (k < 0) return;
    ArmAnswers(m_person);
    // Fresh answers for any question the chosen command asks.
    RunMenuCommand(choices[static_cast<size_t>(k)]->id, request.seat);
}

void RandomPerson::RandomInput(bool asked) {
    GameObjects& g = G();
    clsTable& table = *g.Table;
    const clsStock& stock = *g.Stock;
    const clsScorecard& pad = *g.Scorecard;
    const int n = g.Hand->CountCards(SOUTH);
    // Each band of the 0..99 roll picks an input. When a band's extra condition fails, the roll
    // falls to a later band: with an empty hand, roll 40 skips the card bands and clicks the
    // knocker.
    const int roll = Pick(100);
    if (roll < 14) {
        static constexpr std::array<std::pair<int, const char*>, 12> keys{{{'S', "S"},
                                                                            {'D', "D"},
                                                                            {'K', "K"},
                                                                            {13, "Enter"},
                                                                            {37, "Left"},
                                                                            {39, "Right"},
                                                                            {38, "Up"},
                                                                            {40, "Down"},
                                                                            {27, "Escape"},
                                                                            {9, "Tab"},
                                                                            {32, "Space"},
                                                                            {'X', "X"}}};
        const auto& k = keys[static_cast<size_t>(Pick(static_cast<int>(keys.size())))];
        Key(k.first, k.second);
    } else if (roll < 24) {
        ClickAt(kLeft, stock.GetLeft() + CardW() / 2, stock.GetTop() + CardH() / 2, "stock");
    } else if (roll < 34) {
        ClickAt(kLeft, stock.m_iDiscardPileLeft + CardW() / 2, stock.GetTop() + CardH() / 2, "discard pile");
    } else if (roll < 52 && n > 0) {
        const int k = Pick(n);
        int x, y;
        CardPoint(k, x, y);
        ClickAt(kLeft, x, y, "card " + std::to_string(k));
    } else if (roll < 56 && g.Hand->GetPassSelectCount() > 0) {
        // The raised card, where it stands above the row.
        const int raised = g.Hand->GetPassSelections(0);
        const int k = g.Hand->GetVisibleCardIdx(SOUTH, raised);
        // Clicks near the raised card's right edge, 6 pixels in, a tenth of a card height above
        // the row's top, where it stands out of the fan.
        ClickAt(kLeft, g.Player->GetFanCardX(SOUTH, k) + CardW() - 6, g.Player->GetCardsTop(SOUTH) - CardH() / 10,
                "raised card");
    } else if (roll < 60 && n > 0) {
        const int k = Pick(n);
        int x, y;
        CardPoint(k, x, y);
        inputs.push_back("double click card " + std::to_string(k));
        sink->DoubleClick(x, y);
    } else if (roll < 63 && n > 0) {
        const int k = Pick(n);
        int x, y;
        CardPoint(k, x, y);
        inputs.push_back("drag card " + std::to_string(k) + " to the pile");
        sink->Drag(x, y, stock.m_iDiscardPileLeft + CardW() / 2, stock.GetTop() + CardH() / 2);
    } else if (roll < 68) {
        ClickAt(kLeft, pad.GetKnockerLeft() + pad.GetKnockerWidth() / 2, pad.GetKnockerTop() + pad.GetKnockerHeight() / 2,
                "knocker");
    } else if (roll < 71) {
        const clsIndicator& ind = *g.Indicator;
        // Clicks the prompt balloon when one is shown, and otherwise the felt 40 pixels above the
        // table's middle.
        if (ind.GetPromptWidth() > 0)
            ClickAt(kLeft, ind.GetPromptX() + ind.GetPromptWidth() / 2, ind.GetPromptY() + ind.GetPromptHeight() / 2,
                    "balloon");
        else
            ClickAt(kLeft, table.m_iTableWidth / 2, table.m_iTableHeight / 2 - 40, "felt");
    } else if (roll < 76) {
        ClickAt(OneIn(5) ? kRight : kLeft, Pick(table.m_iTableWidth), Pick(table.m_iTableHeight), "anywhere");
    } else if (roll < 80 && practice) {
        // The hint bar's three buttons.
        const int which = Pick(3);
        const int left = which == 0 ? pad.m_iHintBarMenuLeft : which == 1 ? pad.m_iHintBarUndoLeft : pad.m_iHintBarHintLeft;
        ClickAt(kLeft, left + 4, pad.m_iHintBarMenuTop + pad.m_iHintBarHeight / 2,
                which == 0 ? "hint bar Menu" : which == 1 ? "hint bar Undo" : "hint bar Hint");
    } else if (roll < 92 && practice) {
        // The commands of the main window's keys, the hint above all.
        static constexpr int weights[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 4, 5, 6, 6, 7};
        // The hint fills 4 of the 14 weights; the remaining commands get one or two each.
        Command(weights[Pick(static_cast<int>(std::size(weights)))]);
    } else if (roll < 94) {
        Resize();
    } else if (roll < 95 && practice && asked) {
        // Typed only in practice while South is asked.
        static const char* codes[] = {"grumblewisp", "pinwheel", "runnerbloom"};
        const char* code = codes[Pick(3)];
        inputs.push_back(std::string("type ") + code);
        sink->Type(code);
    } else if (n > 0 && asked && g.Eng->m_strGameState == "DiscardOrMeld") {
        // The plain way: raise a card, then throw it at the next wait.
        if (g.Hand->GetPassSelectCount() == 0) {
            int x, y;
            CardPoint(Pick(n), x, y);
            ClickAt(kLeft, x, y, "card to throw");
        } else if (OneIn(2)) {
            Key('D', "D");
        } else {
            Key(13, "Enter");
        }
    } else {
        ClickAt(kLeft, stock.GetLeft() + CardW() / 2, stock.GetTop() + CardH() / 2, "stock");
    }
}

void RandomPerson::ActWhileAsked() {
    if (!HasGame() || !G().Eng) return;
    // Once the person is spent, a new game is requested instead of another input.
    if (Spent()) {
        G().Eng->m_flgNewGame = true;
        return;
    }
    // While the deck is being cut, only a cut input is given.
    if (G().Deck->m_flgCuttingDeck) {
        // The cut: a click anywhere or a key.
        if (OneIn(2)) Key(32, "Space (cut)");
        else ClickAt(kLeft, Pick(G().Table->m_iTableWidth), Pick(G().Table->m_iTableHeight), "cut");
        return;
    }
    RandomInput(true);
}

void RandomPerson::ActWhileWaiting() {
    if (!HasGame() || !G().Eng || !G().Table || Spent()) return;
    // Acts on one call in actWhileWaitingOneIn on average, never when nothing is asked of South.
    if (!OneIn(actWhileWaitingOneIn)) return;
    RandomInput(false);
}

void RandomPerson::WindowShown(const std::string& which) {
    // Only the score window matters, and only in practice. It chooses Rebid/Play one time in eight
    // when a rebid is allowed.
    if (which != "score" || !HasGame() || !practice) return;
    if (OneIn(8) && IsRebidAllowed()) {
        inputs.push_back("score window: Rebid/Play");
        RebidPlayFromScoreWindow();
    } else {
        inputs.push_back("score window: Continue");
    }
}

std::string CheckWaitingPosition() {
    if (!HasGame() || !G().Eng) return {};
    GameObjects& g = G();
    const clsEngRummy& eng = *g.Eng;
    const std::string& state = eng.m_strGameState;
    // Checks only at the three waiting states, and not while a replay is running to a round.
    if (eng.m_flgReplayToRound || (state != "PickupOrPass" && state != "Pickup" && state != "DiscardOrMeld")) return {};
    if (g.Deck->m_flgCuttingDeck) return {};
    // Counts each card over the four hands, the stock and the discard pile, both piles from
    // position 1. A card held in a hand and also lying on the discard pile counts 2 and is
    // reported.
    std::array<int, 52> seen{};
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < clsHand::MAX_CARDS; ++i)
            if (int c = g.Hand->GetCard(s, i); c >= 0 && c < 52) ++seen[static_cast<size_t>(c)];
    for (int p = 1; p <= g.Stock->GetStockCount(); ++p)
        if (int c = g.Stock->GetStockCard(p); c >= 0 && c < 52) ++seen[static_cast<size_t>(c)];
    for (int p = 1; p <= g.Stock->GetDiscardCount(); ++p)
        if (int c = g.Stock->GetDiscard(p); c >= 0 && c < 52) ++seen[static_cast<size_t>(c)];
    for (int c = 0; c < 52; ++c)
        if (seen[static_cast<size_t>(c)] != 1)
            return CardToText(c) + " is in " + std::to_string(seen[static_cast<size_t>(c)]) + " places";

    const int dealt = g.Scorecard->GetDealCardsOption();
    const int turnSeat = g.Indicator->GetPosition();
    for (int s = 0; s < 4; ++s) {
        if (g.Player->IsNotPlaying(s)) continue;
        const int held = g.Hand->CountCards(s);
        // The seat to move may hold one card more while it must discard: dealt 10 allows 11.
        const bool mayHoldMore = s == turnSeat && state == "DiscardOrMeld";
        const int want = dealt + (mayHoldMore ? 1 : 0);
        // With the last card dealt to a player, the first seat holds it before the first discard.
        const bool dealtLast = g.Scorecard->IsDealLastToPlayer() && eng.GetRummyTurn() == 0 && held == dealt + 1;
        if (held != want && !dealtLast)
            return SeatName(s) + " holds " + std::to_string(held) + " cards while " + state + ", " + std::to_string(want) +
                   " expected";
    }

    // The game as the autosave would hold it now reads back whole.
    const std::string text = GameFileText(AutosaveName(), "12/13/2026 12:00:00 PM");
    gamefile::ParseResult parsed = gamefile::ParseGameFile(text);
    if (!parsed.ok) return "the game saved now would be refused: " + parsed.error + "\n" + text;
    for (int s = 0; s < 4; ++s) {
        std::multiset<int> live;
        for (int i = 0; i < clsHand::MAX_CARDS; ++i)
            if (int c = g.Hand->GetCard(s, i); c != NO_CARD) live.insert(c);
        const auto& saved = parsed.data.current[static_cast<size_t>(s)];
        if (std::multiset<int>(saved.begin(), saved.end()) != live)
            return "the saved hand of " + SeatName(s) + " is not the one on the table";
    }
    return {};
}
