/*
 * Answers a BotView as a named character or as the coach. It rebuilds the view's position inside
 * the running game and asks the game's AI; SeatViewOfGame goes the other way and builds a view
 * from a live game. RunBot creates the game objects in a throwaway folder, seats the character and
 * then answers request lines one by one. AskBotCharacter calls SetUpPosition first, which applies
 * the rules, makes a fresh engine and deals the unseen cards, so a reply depends on its own
 * request. g_seated is the only state kept between requests, and ApplyRules uses it to seat every
 * position again.
 */
#include "core/bot_seat.h"

#include "ai/clsAIRummy.h"
#include "ai/clsAIShared.h"
#include "ai/clsBot.h"
#include "core/cards.h"
#include "core/clsBoard.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/headless_host.h"
#include "core/seat_state.h"
#include "core/seats.h"
#include "core/text_util.h"
#include "options/clsOpts.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "rules/turn_rules.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <ostream>

namespace fs = std::filesystem;

namespace {

// Compared in any letter case.
constexpr const char* kCoach = "coach";

// The name the seats were given; the option changes of a request can renew the seats.
std::string g_seated;

// Always returns at least one part: empty text gives one empty part, and "a;;b" gives "a", "",
// "b", so callers skip the empty ones.
std::vector<std::string> SplitOn(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(sep, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

// Joins card texts with commas, e.g. three codes become "AS,2S,3S", the form board.AddMeld takes.
std::string MeldText(const std::vector<int>& cards) {
    std::string s;
    for (int c : cards) s += (s.empty() ? "" : ",") + CardToText(c);
    return s;
}

// The reason a decision leaves for the coach's hint, without its ", since ".
std::string TakeReason() {
    if (!Game().AIShared) return {};
    std::string r = Game().AIShared->m_strHintText;
    // Cleared once read, so the next decision's reason cannot carry this one's text.
    Game().AIShared->m_strHintText.clear();
    if (r.rfind(", ", 0) == 0) r = r.substr(2);
    return r;
}

// The game's option texts for the rules of a view. The variant goes first: it can
// reset other rules.
void ApplyRules(const BotRules& r) {
    clsOpts& opts = *Game().Opts;
    opts.SetOpt("GameVar", r.variant == 1 ? "Simp" : r.variant == 2 ? "Oak" : "Stand");
    opts.SetOpt("NumPlay", r.players == 4 ? "4vs" : "2");
    opts.SetOpt("NumDeal", std::to_string(r.deal));
    opts.SetOpt("AcesHigh", r.aces == "both" ? "B" : r.aces == "high" ? "Y" : "N");
    opts.SetOpt("GinPts", std::to_string(r.ginBonus));
    opts.SetOpt("UnderPts", std::to_string(r.undercutBonus));
    opts.SetOpt("EndPts", std::to_string(r.gameEnd));
    // Every seat, playing or not, is given g_seated again; an empty name seats the coach.
    Game().Seats()->SetNotPlayingFlags();
    for (int s = 0; s < 4; ++s) Game().Seats()->SetPosition(s, g_seated);
}

// With two players only SOUTH and NORTH play.
bool Playing(int seat, const BotRules& r) { return r.players == 4 || seat == SOUTH || seat == NORTH; }

// Lays out the position of the view in the running game.
void SetUpPosition(const BotView& v) {
    // Rules come first because they set the player count and deal that the dealing below relies
    // on.
    GameObjects& g = Game();
    ApplyRules(v.rules);
    // A fresh engine: the turn counter and every flag of a hand start from nothing.
    g.Eng = std::make_unique<clsEngRummy>();
    clsEngRummy& eng = *g.Eng;
    eng.m_sngDelaySecs = 0;
    eng.m_flgPlayoutGame = true;
    eng.m_flgDemoMode = true;
    // AdvanceTurn runs turn times on the fresh engine, so turn 0 leaves it as built.
    for (int t = 0; t < v.turn; ++t) eng.AdvanceTurn();
    // Melds and layoff fall through to kDiscardOrMeld along with discard.
    eng.m_strGameState = std::string(v.phase == BotPhase::Upcard    ? gamestate::kPickupOrPass
                                     : v.phase == BotPhase::Draw    ? gamestate::kPickup
                                                                    : gamestate::kDiscardOrMeld);

    clsHand& hand = *g.Hand;
    clsStock& stock = *g.Stock;
    clsBoard& board = *g.Board;
    clsScorecard& score = *g.Scorecard;
    hand.ClearCards();
    hand.ResetPassCards();
    stock.Clear();
    board.ClearMelds();
    board.ResetLayoffs();

    // The cards the seat has not seen, in an order that tells nothing: the other
    // hands get a deal each from the lowest up, the stock the rest.
    uint64_t seen = 0;
    auto see = [&](const std::vector<int>& cards) {
        for (int c : cards) seen |= uint64_t{1} << c;
    };
    see(v.hand);
    see(v.pile);
    for (const auto& m : v.melds) see(m);
    std::vector<int> unseen;
    for (int c = 0; c < 52; ++c)
        if (!(seen >> c & 1)) unseen.push_back(c);
    size_t next = 0;
    // North, two players, 10 dealt, discarding with 11 in hand and 5 on the pile leaves 36 unseen;
    // with stock 26, toHands is 10. East and West are skipped, South gets the 10 lowest codes and
    // the stock the other 26. ReadBotRequest's check keeps toHands between 0 and the other hands'
    // total.
    size_t toHands = unseen.size() - static_cast<size_t>(v.stock);
    for (int k = 1; k < 4 && toHands > 0; ++k) {
        const int s = (v.seat + k) % 4;
        if (!Playing(s, v.rules)) continue;
        for (int n = 0; n < v.rules.deal && toHands > 0; ++n, --toHands) hand.AddCard(s, unseen[next++]);
    }
    while (next < unseen.size()) stock.AddStockCard(unseen[next++]);
    // The pile goes down in the view's order, bottom first.
    for (int c : v.pile) stock.PutDiscard(c);

    for (int c : v.hand) hand.AddCard(v.seat, c);
    for (int s = 0; s < 4; ++s) {
        hand.CalcMelds(s, false);
        hand.SortHandRummy(s);
    }
    hand.SaveDealtHands();

    // Each take becomes a line "00 <seat> Pkup <card>", the same text SeatViewOfGame searches for
    // when it reads takes back.
    std::string history = "HISTORY\r\n";
    for (int s = 0; s < 4; ++s)
        for (int c : v.taken[static_cast<size_t>(s)]) history += "00 " + SeatName(s) + " Pkup " + CardToText(c) + "\r\n";
    board.NewHistory(history);

    // Both pickups are reset on every request and set again only in the discard phase, where the
    // drawn card is known.
    stock.m_iLastPickup = NO_CARD;
    stock.m_iLastPickupFromDiscards = NO_CARD;
    if (v.phase == BotPhase::Discard) {
        stock.m_iLastPickup = v.drawn;
        if (v.drawnFromPile) stock.m_iLastPickupFromDiscards = v.drawn;
    }

    score.m_iKnockLimit = v.knockLimit;
    // In the layoff phase another seat has knocked, so the scorecard is marked as someone having
    // gone out.
    score.m_flgPlayerHasGoneOut = v.phase == BotPhase::Layoff;
    for (int s = 0; s < 4; ++s) score.SetScoreHidden(s, v.scores[static_cast<size_t>(s)]);
    // Cleared so that the first TakeReason returns only this request's decision.
    if (g.AIShared) g.AIShared->m_strHintText.clear();
}

}  // namespace

// "coach" matches in any case. Any other name must be a known character, otherwise the error lists
// the names: "A,B," becomes "A, B" once commas get a space and trailing separators are trimmed.
bool SeatBotCharacter(const std::string& name, std::string& error) {
    GameObjects& g = Game();
    std::string seated = name;
    if (EqualsNoCase(name, kCoach)) {
        seated.clear();   // a seat no character sits at plays as the coach
    } else if (!g.Bot || g.Bot->FindPerson(name) < 0) {
        std::string names;
        for (char c : g.Bot ? g.Bot->GetAvailableBotNames() : std::string()) names += c == ',' ? std::string(", ") : std::string(1, c);
        while (!names.empty() && (names.back() == ' ' || names.back() == ',')) names.pop_back();
        error = "no character is called " + name + "; the characters are " + names + ", and \"coach\" plays as the coach";
        return false;
    }
    g_seated = seated;
    for (int s = 0; s < 4; ++s) g.Seats()->SetPosition(s, seated);
    return true;
}

BotMove AskBotCharacter(const BotView& v) {
    SetUpPosition(v);
    GameObjects& g = Game();
    clsAIRummy& ai = *g.AIRummy;
    clsHand& hand = *g.Hand;
    BotMove m;
    m.phase = v.phase;
    m.id = v.id;
    switch (v.phase) {
        case BotPhase::Upcard:
        case BotPhase::Draw: {
            // The pile is taken only when the AI's pick is neither PICK_STOCK nor negative and the
            // turn rules allow the pile with its current card count.
            const int pick = ai.ChoosePickup(v.seat);
            const auto piles = turnrules::PilesThatMayBeTaken(turnrules::DrawKind::Ordinary, g.Stock->GetDiscardCount());
            m.takePile = pick != PICK_STOCK && pick >= 0 && piles.discardPile;
            m.reason = TakeReason();
            break;
        }
        case BotPhase::Discard: {
            // As the engine asks: the discard, then whether to go out with it.
            const int slot = ai.ChooseDiscard(v.seat);
            int card = hand.GetCard(v.seat, slot);
            // If the chosen slot is empty, the highest filled slot is taken instead.
            for (int i = clsHand::MAX_CARDS - 1; i >= 0 && card == NO_CARD; --i) card = hand.GetCard(v.seat, i);
            m.reason = TakeReason();
            // The reason is read before ChooseMood, and the hint is cleared after it, so only the
            // discard's reason reaches the reply.
            m.knock = ai.ChooseMood(v.seat) == clsAIRummy::MOOD_GO_OUT;
            g.AIShared->m_strHintText.clear();
            m.discard = card;
            // The discard is taken out and melds recounted so that deadwood is what stays after
            // the discard; gin needs a knock with 0 deadwood.
            hand.ResetPassCards();
            hand.UnHideAllCards(v.seat);
            hand.RemoveCard(v.seat, card);
            hand.CalcMelds(v.seat, false);
            m.deadwood = hand.GetDeadwoodPoints(v.seat);
            m.gin = m.knock && m.deadwood == 0;
            break;
        }
        case BotPhase::Melds: {
            hand.CalcMelds(v.seat, false);
            // The meld string separates melds with ';'; each non-empty part is read back into card
            // codes.
            for (const std::string& meld : SplitOn(hand.GetMeldString(v.seat), ';'))
                if (!meld.empty()) m.melds.push_back(DeckCardsInText(meld));
            m.deadwoodCards = DeckCardsInText(hand.GetDeadwoodString(v.seat));
            m.deadwood = hand.GetDeadwoodPoints(v.seat);
            break;
        }
        case BotPhase::Layoff: {
            clsBoard& board = *g.Board;
            // The knocker's melds go on the table with NOBODY as owner, before the seat's layoff
            // is chosen.
            for (const auto& meld : v.melds) board.AddMeld(MeldText(meld), NOBODY);
            hand.CalcMelds(v.seat, false);
            const std::string answer = ComputerLayoff(v.seat);
            const size_t semi = answer.find(';');
            // The answer is read as "<card>;<meld>". A missing ';', an unreadable card or a card
            // the seat does not hold leaves layoff at NO_CARD, which the reply writes as null.
            const int card = semi == std::string::npos ? NO_CARD : TextToCard(answer.substr(0, semi));
            if (card == NO_CARD || !hand.HasCardValue(v.seat, card)) break;
            const std::string onto = answer.substr(semi + 1);
            const std::vector<std::string> before = SplitOn(board.GetAllMelds(), ';');
            board.AddLayoff(card, onto, v.seat);
            const std::vector<std::string> after = SplitOn(board.GetAllMelds(), ';');
            // The extended meld is the one whose text was onto before the layoff and differs after
            // it; if none differs, layoff stays NO_CARD.
            for (size_t i = 0; i < before.size() && i < after.size(); ++i)
                if (before[i] == onto && after[i] != onto) {
                    m.layoff = card;
                    m.onto = DeckCardsInText(onto);
                    m.extended = DeckCardsInText(after[i]);
                    break;
                }
            break;
        }
    }
    return m;
}

// knocker is used only in the layoff phase, when the table has no melds yet.
BotView SeatViewOfGame(int seat, BotPhase phase, int knocker) {
    GameObjects& g = Game();
    const clsHand& hand = *g.Hand;
    const clsStock& stock = *g.Stock;
    const clsScorecard& score = *g.Scorecard;
    BotView v;
    v.seat = seat;
    v.phase = phase;
    // Only slots holding codes 0..51 are kept, so empty slots drop out.
    for (int i = 0; i < clsHand::MAX_CARDS; ++i)
        if (int c = hand.GetCard(seat, i); c >= 0 && c < 52) v.hand.push_back(c);
    // Pile positions run from 1 to the discard count, in that order.
    for (int p = 1; p <= stock.GetDiscardCount(); ++p) v.pile.push_back(stock.GetDiscard(p));
    // Every take from the pile is made in the open.
    const std::string history = g.Board->GetPlayHistory();
    for (int s = 0; s < 4; ++s) {
        const std::string what = SeatName(s) + " Pkup ";
        // Finds each "<seat name> Pkup " and reads the next two characters as a card, so a line
        // ending "Pkup 7H" adds 7H to that seat's takes.
        for (size_t p = history.find(what); p != std::string::npos; p = history.find(what, p + what.size()))
            if (int c = TextToCard(history.substr(p + what.size(), 2)); c >= 0 && c < 52) v.taken[static_cast<size_t>(s)].push_back(c);
    }
    v.stock = stock.GetStockCount();
    v.turn = g.Eng ? g.Eng->GetRummyTurn() : 0;
    v.knockLimit = score.GetKnockLimit();
    if (phase == BotPhase::Discard) {
        v.drawn = stock.m_iLastPickup;
        // From the pile only when the last pickup is a card and equals the last one taken from the
        // discards.
        v.drawnFromPile = stock.m_iLastPickupFromDiscards == stock.m_iLastPickup && stock.m_iLastPickup != NO_CARD;
    }
    v.rules.variant = std::clamp(score.GetGinVariation(), 0, 2);
    v.rules.aces = score.IsAcesHigh() && score.IsAcesLow() ? "both" : score.IsAcesHigh() ? "high" : "low";
    // A player option of 2 or more is read as four players.
    v.rules.players = score.GetPlayerConfigOption() >= 2 ? 4 : 2;
    v.rules.deal = score.GetDealCardsOption();
    v.rules.ginBonus = score.GetGinBonusOption();
    v.rules.undercutBonus = score.GetUndercutBonusOption();
    v.rules.gameEnd = score.GetGameEndScore();
    for (int s = 0; s < 4; ++s) v.scores[static_cast<size_t>(s)] = score.GetScore(s);
    if (phase == BotPhase::Layoff) {
        std::string melds = g.Board->GetAllMelds();
        // Before the table is laid: the melds the knocker lays down.
        if (melds.empty()) melds = hand.GetMeldString(knocker);
        for (const std::string& m : SplitOn(melds, ';'))
            if (!m.empty()) v.melds.push_back(DeckCardsInText(m));
    }
    return v;
}

// Arguments must be exactly "--bot" and a non-empty name; bad arguments or an unknown name return
// 2, and no line is read after an unknown name, since the loop runs only while code is 0.
int RunBot(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    if (args.size() != 2 || args[0] != "--bot" || args[1].empty()) {
        err << "crestgin: --bot needs a character's name (or \"coach\")\n";
        return 2;
    }
    // The inner block closes the host and the game scope before the folder goes out of scope.
    const ThrowawayFolder folder("bot");
    int code = 0;
    {
        HeadlessHost host(folder.Path(), {}, {});
        GameScope scope(host);
        GameObjects& g = Game();
        g.CreateAll();
        g.Opts->ResetOptions("");
        host.human = [] {};
        std::string error;
        if (!SeatBotCharacter(args[1], error)) {
            err << "crestgin: " << error << "\n";
            code = 2;
        }
        std::string line;
        // An overlong line gets an error reply and reading goes on; blank lines get no reply at
        // all.
        for (LineRead r; code == 0 && (r = ReadBoundedLine(in, line, kBotMaxLine)) != LineRead::End;) {
            if (r == LineRead::TooLong) {
                out << BotErrorLine({"the line is longer than " + std::to_string(kBotMaxLine) + " bytes", ""}) << std::endl;
                continue;
            }
            if (Trim(line).empty()) continue;
            JsonValue request;
            std::string message;
            if (!ParseJson(line, request, message)) {
                out << BotErrorLine({"not JSON: " + message, ""}) << std::endl;
                continue;
            }
            // A request that names itself gets its name back, on an error too.
            const JsonValue* id = request.IsObject() ? request.Find("id") : nullptr;
            BotError fault;
            const std::optional<BotView> view = ReadBotRequest(request, fault);
            if (!view) {
                // The id is echoed only when it is a text of at most 200 characters, the same
                // limit ReadBotRequest sets.
                out << BotErrorLine(fault, id && id->IsString() && id->text.size() <= 200 ? id->text : std::string()) << std::endl;
                continue;
            }
            out << WriteJson(BotReplyJson(AskBotCharacter(*view))) << std::endl;
        }
    }
    return code;
}
