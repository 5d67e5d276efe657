/*
 * Turns one line of the character protocol into a checked BotView, and turns views and moves back
 * into JSON. ReadBotRequest parses the line and then reads its fields in a fixed order through a
 * RequestReader. The reader writes the first fault into the caller's BotError, and each step stops
 * at its first false. After the plain field checks come the checks that each card is real and seen
 * only once, and that hand, pile, melds and stock fit the deal and the phase. BotRequestJson and
 * BotReplyJson write the fields the readers take, and ReadBotReply reads a reply back for a known
 * phase, giving any fault as plain text.
 */
#include "core/bot_protocol.h"

#include "core/cards.h"
#include "core/text_util.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace {

// Indexed by seat number (0 South to 3 East), so SeatFromName returns an index here and
// BotSeatName looks one up.
constexpr const char* kSeatNames[] = {"South", "West", "North", "East"};
// Kept in BotPhase's order, so BotPhaseName indexes it by the enum's value and a matched index
// converts straight to BotPhase.
constexpr const char* kPhaseNames[] = {"upcard", "draw", "discard", "melds", "layoff"};
// Indexed by BotRules::variant.
constexpr const char* kVariantNames[] = {"Standard", "Simple", "Oklahoma"};

// Matches in any letter case, so "north" gives 2; -1 when no seat matches.
int SeatFromName(std::string_view name) {
    for (int s = 0; s < 4; ++s)
        if (EqualsNoCase(std::string(name), kSeatNames[s])) return s;
    return -1;
}

// A card in the game's spelling ("AS", "TD", "9C"); -2 for anything else.
int CardFromText(const std::string& text) {
    BuildCardTables();
    const int c = TextToCard(text);
    // Round trip: a text counts only if writing its code back gives exactly the same text, so any
    // other spelling TextToCard might map to a card is refused.
    return c >= 0 && c < 52 && CardToText(c) == text ? c : NO_CARD;
}

JsonValue CardJson(int card) { return JsonValue::String(CardToText(card)); }

JsonValue CardsJson(const std::vector<int>& cards) {
    JsonValue a = JsonValue::Array();
    for (int c : cards) a.Push(CardJson(c));
    return a;
}

// Reads the fields of one request in turn; the first fault found is the answer.
class RequestReader {
public:
    explicit RequestReader(BotError& error) : m_error(error) {}

    // Keeps the message and field and returns false, so callers can write return Fail(...); a
    // later call would overwrite the record, which is why every caller stops at the first false.
    bool Fail(const std::string& field, const std::string& message) {
        m_error = {message, field};
        return false;
    }

    // Appends to out rather than replacing it; a list longer than 52 is refused before any item is
    // read, and a bad text is cut to 8 characters in the message. Repeats are found later by
    // ReadBotRequest, across all lists at once.
    bool Cards(const JsonValue& v, const std::string& field, std::vector<int>& out) {
        if (!v.IsArray()) return Fail(field, field + " should be a list of cards such as [\"AS\", \"TD\"]");
        if (v.items.size() > 52) return Fail(field, field + " lists more than 52 cards");
        for (const JsonValue& item : v.items) {
            if (!item.IsString()) return Fail(field, field + " should list cards as texts such as \"AS\"");
            const int c = CardFromText(item.text);
            if (c == NO_CARD) return Fail(field, "\"" + item.text.substr(0, 8) + "\" in " + field + " is not a card (rank 23456789TJQKA, suit DCHS)");
            out.push_back(c);
        }
        return true;
    }

    // A missing value (null v) fails the same way as one out of range; both bounds are inclusive,
    // so a deal may be 3 or 10.
    bool Whole(const JsonValue* v, const std::string& field, long long lo, long long hi, int& out) {
        if (!v || !v->IsWhole(lo, hi))
            return Fail(field, field + " should be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        out = static_cast<int>(v->number);
        return true;
    }

    // With no rules object the BotRules defaults stay (Standard, aces low, 2 players, 10 dealt);
    // each key given is checked and replaces its default, and keys not named here are ignored.
    bool Rules(const JsonValue* v, BotRules& r) {
        if (!v) return true;
        if (!v->IsObject()) return Fail("rules", "rules should be an object");
        if (const JsonValue* variant = v->Find("variant")) {
            int n = -1;
            // Names match in any case, so "oklahoma" sets variant 2.
            for (int i = 0; i < 3; ++i)
                if (variant->IsString() && EqualsNoCase(variant->text, kVariantNames[i])) n = i;
            if (n < 0) return Fail("rules.variant", "rules.variant should be \"Standard\", \"Simple\" or \"Oklahoma\"");
            r.variant = n;
        }
        if (const JsonValue* aces = v->Find("aces")) {
            // A value that is not a string becomes empty and fails; the lowercased text is stored,
            // so "High" is kept as "high".
            const std::string a = aces->IsString() ? ToLowerAscii(aces->text) : std::string();
            if (a != "low" && a != "high" && a != "both") return Fail("rules.aces", "rules.aces should be \"low\", \"high\" or \"both\"");
            r.aces = a;
        }
        if (const JsonValue* players = v->Find("players")) {
            // IsWhole(2, 4) admits 3, which the second test refuses.
            if (!players->IsWhole(2, 4) || players->number == 3) return Fail("rules.players", "rules.players should be 2 or 4");
            r.players = static_cast<int>(players->number);
        }
        if (const JsonValue* deal = v->Find("deal"); deal && !Whole(deal, "rules.deal", 3, 10, r.deal)) return false;
        if (const JsonValue* gin = v->Find("gin_bonus"); gin && !Whole(gin, "rules.gin_bonus", 0, 1000, r.ginBonus)) return false;
        if (const JsonValue* under = v->Find("undercut_bonus");
            under && !Whole(under, "rules.undercut_bonus", 0, 1000, r.undercutBonus))
            return false;
        if (const JsonValue* end = v->Find("game_end"); end && !Whole(end, "rules.game_end", 1, 100000, r.gameEnd)) return false;
        return true;
    }

    // Runs each on every member in turn and stops at the first false, so the fault names the first
    // bad entry; an absent field succeeds and leaves the values untouched.
    bool BySeat(const JsonValue* v, const std::string& field, const std::function<bool(int, const JsonValue&)>& each) {
        if (!v) return true;
        if (!v->IsObject()) return Fail(field, field + " should be an object keyed by seat (\"South\", \"West\", \"North\", \"East\")");
        for (const auto& [key, value] : v->members) {
            const int s = SeatFromName(key);
            if (s < 0) return Fail(field, "\"" + key.substr(0, 12) + "\" in " + field + " is not a seat");
            if (!each(s, value)) return false;
        }
        return true;
    }

private:
    BotError& m_error;
};

}  // namespace

// The enum's value indexes kPhaseNames directly.
const char* BotPhaseName(BotPhase phase) { return kPhaseNames[static_cast<int>(phase)]; }
// Any seat outside 0 to 3 writes "?".
const char* BotSeatName(int seat) { return seat >= 0 && seat < 4 ? kSeatNames[seat] : "?"; }

// The length is checked before parsing, so an overlong line is never parsed; both faults carry an
// empty field, meaning the line as a whole.
std::optional<BotView> ReadBotRequest(std::string_view line, BotError& error) {
    if (line.size() > kBotMaxLine) {
        error = {"the line is longer than " + std::to_string(kBotMaxLine) + " bytes", ""};
        return std::nullopt;
    }
    JsonValue request;
    std::string message;
    if (!ParseJson(line, request, message)) {
        error = {"not JSON: " + message, ""};
        return std::nullopt;
    }
    return ReadBotRequest(request, error);
}

// Rules are read before seat and hand because their players and deal bound those checks. The order
// after them is phase, the card lists, repeats across them, hand size, pile, numbers, drawn card,
// taken, scores and finally whether the unseen cards fit a deal.
std::optional<BotView> ReadBotRequest(const JsonValue& request, BotError& error) {
    RequestReader r(error);
    BotView v;
    if (!request.IsObject()) {
        r.Fail("", "a request is a JSON object");
        return std::nullopt;
    }
    // id is optional; when given it must be a text of at most 200 characters, and it is kept to be
    // echoed.
    if (const JsonValue* id = request.Find("id")) {
        if (!id->IsString() || id->text.size() > 200) {
            r.Fail("id", "id should be a text of at most 200 characters");
            return std::nullopt;
        }
        v.id = id->text;
    }
    if (!r.Rules(request.Find("rules"), v.rules)) return std::nullopt;

    const JsonValue* seat = request.Find("seat");
    v.seat = seat && seat->IsString() ? SeatFromName(seat->text) : -1;
    if (v.seat < 0) {
        r.Fail("seat", "seat should be \"South\", \"West\", \"North\" or \"East\"");
        return std::nullopt;
    }
    // With two players only seats 0 (South) and 2 (North) play.
    if (v.rules.players == 2 && v.seat != 0 && v.seat != 2) {
        r.Fail("seat", "two players sit South and North");
        return std::nullopt;
    }
    const JsonValue* phase = request.Find("phase");
    int phaseIndex = -1;
    // Phase names must match exactly, including case, unlike seats and variants.
    for (int i = 0; i < 5; ++i)
        if (phase && phase->IsString() && phase->text == kPhaseNames[i]) phaseIndex = i;
    if (phaseIndex < 0) {
        r.Fail("phase", "phase should be \"upcard\", \"draw\", \"discard\", \"melds\" or \"layoff\"");
        return std::nullopt;
    }
    v.phase = static_cast<BotPhase>(phaseIndex);

    // The cards seen: every one of them in one place only.
    const JsonValue* hand = request.Find("hand");
    if (!hand) {
        r.Fail("hand", "hand is missing");
        return std::nullopt;
    }
    if (!r.Cards(*hand, "hand", v.hand)) return std::nullopt;
    if (const JsonValue* pile = request.Find("pile")) {
        if (!r.Cards(*pile, "pile", v.pile)) return std::nullopt;
    } else {
        r.Fail("pile", "pile is missing");
        return std::nullopt;
    }
    // Melds are read only in the layoff phase; in other phases the field is ignored. There must be
    // 1 to 17 of them, each of three cards or more.
    if (v.phase == BotPhase::Layoff) {
        const JsonValue* melds = request.Find("melds");
        if (!melds || !melds->IsArray() || melds->items.empty() || melds->items.size() > 17) {
            r.Fail("melds", "melds should list the knocker's melds, each a list of cards");
            return std::nullopt;
        }
        for (const JsonValue& m : melds->items) {
            std::vector<int> cards;
            if (!r.Cards(m, "melds", cards)) return std::nullopt;
            if (cards.size() < 3) {
                r.Fail("melds", "a meld has three cards or more");
                return std::nullopt;
            }
            v.melds.push_back(cards);
        }
    }
    // One bit per card code: a card met a second time in the hand, the pile or any meld is
    // refused, naming the list where the repeat turned up. CardFromText has already limited codes
    // to 0..51, so each shift fits the 64 bits.
    uint64_t seen = 0;
    auto place = [&](const std::vector<int>& cards, const char* field) {
        for (int c : cards) {
            if (seen >> c & 1) return r.Fail(field, "the " + CardToText(c) + " is seen twice (in " + field + ")");
            seen |= uint64_t{1} << c;
        }
        return true;
    };
    if (!place(v.hand, "hand") || !place(v.pile, "pile")) return std::nullopt;
    for (const auto& m : v.melds)
        if (!place(m, "melds")) return std::nullopt;

    // The hand holds the deal exactly, one card more in the discard phase, and 1 up to the deal in
    // the layoff phase. With a 10-card deal that means 11 when discarding and 1 to 10 when laying
    // off.
    const int dealt = v.rules.deal;
    size_t lo = static_cast<size_t>(dealt), hi = lo;
    if (v.phase == BotPhase::Discard) lo = hi = lo + 1;
    if (v.phase == BotPhase::Layoff) lo = 1;
    if (v.hand.size() < lo || v.hand.size() > hi) {
        std::string want = lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi);
        r.Fail("hand", "the hand holds " + std::to_string(v.hand.size()) + " cards; in the " + kPhaseNames[phaseIndex] +
                           " phase of a " + std::to_string(dealt) + "-card deal it holds " + want);
        return std::nullopt;
    }
    // The upcard phase is only the opening offer, so the pile must hold that single card.
    if (v.phase == BotPhase::Upcard && v.pile.size() != 1) {
        r.Fail("pile", "the upcard is offered while it is the only card on the pile");
        return std::nullopt;
    }
    if (v.phase == BotPhase::Draw && v.pile.empty()) {
        r.Fail("pile", "a draw follows a discard, so the pile holds a card");
        return std::nullopt;
    }

    // stock and knock_limit are required, since Whole fails on a missing value. turn is optional
    // except when discarding, and keeps its default of 1 when absent.
    if (!r.Whole(request.Find("stock"), "stock", 0, 52, v.stock)) return std::nullopt;
    if (!r.Whole(request.Find("knock_limit"), "knock_limit", 0, 999, v.knockLimit)) return std::nullopt;
    if (const JsonValue* turn = request.Find("turn")) {
        if (!r.Whole(turn, "turn", 0, 100000, v.turn)) return std::nullopt;
    } else if (v.phase == BotPhase::Discard) {
        r.Fail("turn", "turn is missing");
        return std::nullopt;
    }
    if (v.phase == BotPhase::Discard) {
        const JsonValue* drawn = request.Find("drawn");
        // The drawn card must be a valid card text that the hand already holds.
        v.drawn = drawn && drawn->IsString() ? CardFromText(drawn->text) : NO_CARD;
        if (v.drawn == NO_CARD || std::find(v.hand.begin(), v.hand.end(), v.drawn) == v.hand.end()) {
            r.Fail("drawn", "drawn should be the card just drawn, which the hand holds");
            return std::nullopt;
        }
        const JsonValue* from = request.Find("drawn_from");
        if (!from || !from->IsString() || (from->text != "stock" && from->text != "pile")) {
            r.Fail("drawn_from", "drawn_from should be \"stock\" or \"pile\"");
            return std::nullopt;
        }
        v.drawnFromPile = from->text == "pile";
    }
    // Keys are seat names in any case; each value is read as a card list into that seat's slot of
    // taken.
    if (!r.BySeat(request.Find("taken"), "taken", [&](int s, const JsonValue& cards) {
            return r.Cards(cards, "taken", v.taken[static_cast<size_t>(s)]);
        }))
        return std::nullopt;
    // Each score must be whole and between -100000 and 100000, stored under its seat.
    if (!r.BySeat(request.Find("scores"), "scores", [&](int s, const JsonValue& score) {
            return r.Whole(&score, "scores", -100000, 100000, v.scores[static_cast<size_t>(s)]);
        }))
        return std::nullopt;

    // What is not seen lies in the stock and the other hands, which hold at most a deal each.
    const int known = static_cast<int>(v.hand.size() + v.pile.size()) +
                      [&] {
                          int n = 0;
                          for (const auto& m : v.melds) n += static_cast<int>(m.size());
                          return n;
                      }();
    // Two players, 10 dealt, discard phase: 11 in hand, 5 on the pile and no melds make known 16;
    // a stock of 26 leaves others at 10, which fits 0 to 10, while a stock of 20 would leave 16
    // and fail.
    const int others = 52 - known - v.stock;
    const int most = (v.rules.players - 1) * dealt;
    if (others < 0 || others > most) {
        r.Fail("stock", "no deal leaves this: " + std::to_string(known) + " cards seen and " + std::to_string(v.stock) +
                            " in the stock leave " + std::to_string(others) + " for the other hands, which hold 0 to " +
                            std::to_string(most));
        return std::nullopt;
    }
    return v;
}

// Writes the fields ReadBotRequest reads. id appears only when non-empty, drawn and drawn_from
// only when discarding, melds only when laying off, and taken lists only seats with cards. Scores
// cover South and North alone with two players. variant is clamped to 0..2 before the name lookup.
JsonValue BotRequestJson(const BotView& v) {
    JsonValue o = JsonValue::Object();
    if (!v.id.empty()) o.Add("id", JsonValue::String(v.id));
    o.Add("seat", JsonValue::String(BotSeatName(v.seat)));
    o.Add("phase", JsonValue::String(BotPhaseName(v.phase)));
    o.Add("hand", CardsJson(v.hand));
    if (v.phase == BotPhase::Discard) {
        o.Add("drawn", CardJson(v.drawn));
        o.Add("drawn_from", JsonValue::String(v.drawnFromPile ? "pile" : "stock"));
    }
    o.Add("pile", CardsJson(v.pile));
    if (v.phase == BotPhase::Layoff) {
        JsonValue melds = JsonValue::Array();
        for (const auto& m : v.melds) melds.Push(CardsJson(m));
        o.Add("melds", std::move(melds));
    }
    JsonValue taken = JsonValue::Object();
    for (int s = 0; s < 4; ++s)
        if (!v.taken[static_cast<size_t>(s)].empty()) taken.Add(BotSeatName(s), CardsJson(v.taken[static_cast<size_t>(s)]));
    o.Add("taken", std::move(taken));
    o.Add("stock", JsonValue::Number(v.stock));
    o.Add("turn", JsonValue::Number(v.turn));
    o.Add("knock_limit", JsonValue::Number(v.knockLimit));
    JsonValue rules = JsonValue::Object();
    rules.Add("variant", JsonValue::String(kVariantNames[std::clamp(v.rules.variant, 0, 2)]));
    rules.Add("aces", JsonValue::String(v.rules.aces));
    rules.Add("players", JsonValue::Number(v.rules.players));
    rules.Add("deal", JsonValue::Number(v.rules.deal));
    rules.Add("gin_bonus", JsonValue::Number(v.rules.ginBonus));
    rules.Add("undercut_bonus", JsonValue::Number(v.rules.undercutBonus));
    rules.Add("game_end", JsonValue::Number(v.rules.gameEnd));
    o.Add("rules", std::move(rules));
    JsonValue scores = JsonValue::Object();
    for (int s = 0; s < 4; ++s)
        if (v.rules.players == 4 || s == 0 || s == 2) scores.Add(BotSeatName(s), JsonValue::Number(v.scores[static_cast<size_t>(s)]));
    o.Add("scores", std::move(scores));
    return o;
}

// Keys follow the phase. In the discard phase "deadwood" is a number, but in the melds phase it is
// the list of deadwood cards and the number goes under "points". A layoff of NO_CARD is written as
// null.
JsonValue BotReplyJson(const BotMove& m) {
    JsonValue o = JsonValue::Object();
    if (!m.id.empty()) o.Add("id", JsonValue::String(m.id));
    o.Add("phase", JsonValue::String(BotPhaseName(m.phase)));
    switch (m.phase) {
        case BotPhase::Upcard: o.Add("upcard", JsonValue::String(m.takePile ? "take" : "pass")); break;
        case BotPhase::Draw: o.Add("draw", JsonValue::String(m.takePile ? "pile" : "stock")); break;
        case BotPhase::Discard:
            o.Add("discard", CardJson(m.discard));
            o.Add("knock", JsonValue::Bool(m.knock));
            o.Add("gin", JsonValue::Bool(m.gin));
            o.Add("deadwood", JsonValue::Number(m.deadwood));
            break;
        case BotPhase::Melds: {
            JsonValue melds = JsonValue::Array();
            for (const auto& meld : m.melds) melds.Push(CardsJson(meld));
            o.Add("melds", std::move(melds));
            o.Add("deadwood", CardsJson(m.deadwoodCards));
            o.Add("points", JsonValue::Number(m.deadwood));
            break;
        }
        case BotPhase::Layoff: {
            if (m.layoff == NO_CARD) {
                o.Add("layoff", JsonValue::Null());
                break;
            }
            JsonValue l = JsonValue::Object();
            l.Add("card", CardJson(m.layoff));
            l.Add("onto", CardsJson(m.onto));
            l.Add("meld", CardsJson(m.extended));
            o.Add("layoff", std::move(l));
            break;
        }
    }
    if (!m.reason.empty()) o.Add("reason", JsonValue::String(m.reason));
    return o;
}

// field is always written, empty when the fault concerns the line as a whole; id only when given.
std::string BotErrorLine(const BotError& error, const std::string& id) {
    JsonValue o = JsonValue::Object();
    if (!id.empty()) o.Add("id", JsonValue::String(id));
    o.Add("error", JsonValue::String(error.message));
    o.Add("field", JsonValue::String(error.field));
    return WriteJson(o);
}

// A reply carrying "error" is returned as that error before anything else is read, and the reply's
// phase must name the phase asked. The reader's detailed fault stays local: any unreadable move
// gives the one message below.
std::optional<BotMove> ReadBotReply(std::string_view line, BotPhase phase, std::string& error) {
    JsonValue o;
    if (!ParseJson(line, o, error)) return std::nullopt;
    if (!o.IsObject()) {
        error = "not an object";
        return std::nullopt;
    }
    if (const JsonValue* e = o.Find("error")) {
        error = e->IsString() ? e->text : "an error";
        return std::nullopt;
    }
    BotError fault;
    RequestReader r(fault);
    BotMove m;
    m.phase = phase;
    if (const JsonValue* id = o.Find("id"); id && id->IsString()) m.id = id->text;
    const JsonValue* p = o.Find("phase");
    if (!p || !p->IsString() || p->text != BotPhaseName(phase)) {
        error = "the reply is not for the " + std::string(BotPhaseName(phase)) + " phase";
        return std::nullopt;
    }
    auto text = [&](const char* key) {
        const JsonValue* v = o.Find(key);
        return v && v->IsString() ? v->text : std::string();
    };
    // A missing or non-string value gives NO_CARD, which the phase checks below refuse.
    auto card = [&](const JsonValue* v) { return v && v->IsString() ? CardFromText(v->text) : NO_CARD; };
    bool ok = true;
    switch (phase) {
        // Only the exact words count: "take" or "pass" here, "pile" or "stock" for a draw;
        // anything else, such as "Take", fails.
        case BotPhase::Upcard: m.takePile = text("upcard") == "take"; ok = m.takePile || text("upcard") == "pass"; break;
        case BotPhase::Draw: m.takePile = text("draw") == "pile"; ok = m.takePile || text("draw") == "stock"; break;
        case BotPhase::Discard: {
            m.discard = card(o.Find("discard"));
            const JsonValue* knock = o.Find("knock");
            const JsonValue* gin = o.Find("gin");
            ok = m.discard != NO_CARD && knock && knock->IsBool() && gin && gin->IsBool() &&
                 r.Whole(o.Find("deadwood"), "deadwood", 0, 1000, m.deadwood);
            if (ok) m.knock = knock->boolean, m.gin = gin->boolean;
            break;
        }
        case BotPhase::Melds: {
            const JsonValue* melds = o.Find("melds");
            // The melds list, the deadwood card list and the points number are all required; each
            // meld is then read as a card list, and stops at the first that fails.
            ok = melds && melds->IsArray() && o.Find("deadwood") && r.Cards(*o.Find("deadwood"), "deadwood", m.deadwoodCards) &&
                 r.Whole(o.Find("points"), "points", 0, 1000, m.deadwood);
            for (size_t i = 0; ok && i < melds->items.size(); ++i) {
                m.melds.emplace_back();
                ok = r.Cards(melds->items[i], "melds", m.melds.back());
            }
            break;
        }
        case BotPhase::Layoff: {
            const JsonValue* l = o.Find("layoff");
            // Null means nothing is laid off and is accepted; a missing key fails.
            if (!l || l->IsNull()) {
                ok = l != nullptr;
                break;
            }
            m.layoff = card(l->Find("card"));
            ok = m.layoff != NO_CARD && l->Find("onto") && l->Find("meld") && r.Cards(*l->Find("onto"), "onto", m.onto) &&
                 r.Cards(*l->Find("meld"), "meld", m.extended);
            break;
        }
    }
    if (!ok) {
        error = "the reply's move is not readable";
        return std::nullopt;
    }
    // reason is optional and kept only when it is a text.
    if (const JsonValue* reason = o.Find("reason"); reason && reason->IsString()) m.reason = reason->text;
    return m;
}
