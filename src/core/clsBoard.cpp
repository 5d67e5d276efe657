/*
 * Keeps the table melds as one text, with cards joined by commas and melds by semicolons, and
 * sorts, classifies and extends those melds for laying off. GinDoLayoffs loads the knocker's
 * melds, asks each other seat for layoffs through a callback and applies each one with AddLayoff.
 * TableMelds caches the parsed melds. The play history is plain text lines, read back by finding
 * lines that start with a zero-padded turn and a seat name.
 */
#include "core/clsBoard.h"

#include "core/cards.h"
#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/runtime.h"
#include "core/seat_state.h"
#include "core/seats.h"
#include "core/text_util.h"
#include "platform/settings_store.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "rules/meld_search.h"
#include "table/clsIndicator.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Always yields at least one part: an empty text gives one empty string, and "a;;b" gives "a", "",
// "b".
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(sep, start);
        if (end == std::string::npos) end = text.size();
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

int AceRank(int rank) { return AceMeldRank(rank, CurrentAcesMode()); }

int Deadwood(int seat) {
    const clsHand* hand = Need(&GameObjects::Hand, "clsBoard history deadwood");
    return hand ? hand->GetDeadwoodPoints(seat) : 0;
}

int Turn() {
    const clsEngRummy* eng = Need(&GameObjects::Eng, "clsBoard turn number");
    return eng ? eng->GetRummyTurn() : 0;
}

}  // namespace

clsBoard::clsBoard() { ResetLayoffs(); }

void clsBoard::AddMeld(const std::string& meld, int) {
    if (meld.empty()) return;
    m_strMelds += (m_strMelds.empty() ? "" : ";") + meld;
}

int clsBoard::MeldCardRank(int card) const { return AceRank(CardRank(card)) + 2; }

std::string clsBoard::FixJokers(const std::string& melds) const { return melds.substr(0, melds.find(';')); }

// Reads a two-letter card every three characters, so cards must be separated by exactly one
// character; unreadable cards are skipped.
std::vector<int> clsBoard::SortedCards(const std::string& meld) const {
    std::vector<int> cards;
    for (size_t k = 0; k + 2 <= meld.size(); k += 3) {
        int c = TextToCard(meld.substr(k, 2));
        if (c != NO_CARD) cards.push_back(c);
    }
    // Insertion that puts a card before an equal one, as the meld lists sort.
    std::vector<int> sorted;
    for (int c : cards) {
        auto it = sorted.begin();
        for (; it != sorted.end(); ++it) {
            int s = CardSuit(*it), cs = CardSuit(c);
            if (s > cs || (s == cs && MeldCardRank(*it) >= MeldCardRank(c))) break;
        }
        sorted.insert(it, c);
    }
    return sorted;
}

namespace {

// A meld's cards in the order SortedCards gives, on a fixed array: laying off asks
// for the type of every table meld and every meld a deadwood card would make.
constexpr size_t kMeldTypeCards = 32;
struct MeldTypeCards {
    std::array<int, kMeldTypeCards> card;
    size_t count = 0;
};

bool SortMeldTypeCards(std::string_view meld, AcesMode aces, MeldTypeCards& out) {
    auto meldRank = [aces](int c) { return AceMeldRank(CardRank(c), aces) + 2; };
    for (size_t k = 0; k + 2 <= meld.size(); k += 3) {
        const int c = TextToCard(meld.substr(k, 2));
        if (c == NO_CARD) continue;
        // Past 32 cards it returns false and GetMeldType falls back to the vector sort; the fixed
        // array spares the common case an allocation.
        if (out.count == kMeldTypeCards) return false;
        // Insertion that puts a card before an equal one, as the meld lists sort.
        size_t at = 0;
        for (; at < out.count; ++at) {
            const int other = out.card[at];
            const int s = CardSuit(other), cs = CardSuit(c);
            if (s > cs || (s == cs && meldRank(other) >= meldRank(c))) break;
        }
        for (size_t i = out.count; i > at; --i) out.card[i] = out.card[i - 1];
        out.card[at] = c;
        ++out.count;
    }
    return true;
}

}  // namespace

// Returns 10 for a run, 1 for cards all of one rank, and NO_CARD for fewer than three cards or
// anything else; only the text before the first ';' is judged.
int clsBoard::GetMeldType(const std::string& meld) const {
    const AcesMode aces = CurrentAcesMode();
    MeldTypeCards sorted;
    std::vector<int> longMeld;
    const int* cards = sorted.card.data();
    size_t count = 0;
    const std::string_view first = std::string_view(meld).substr(0, meld.find(';'));   // as FixJokers
    if (SortMeldTypeCards(first, aces, sorted)) {
        count = sorted.count;
    } else {
        longMeld = SortedCards(FixJokers(meld));
        cards = longMeld.data();
        count = longMeld.size();
    }
    if (count < 3) return NO_CARD;
    // When aces are not high, an ace sorted first counts as below the deuce, so the card after it
    // must be the deuce.
    const bool acesHigh = HasGame() && Game().Scorecard && Game().Scorecard->m_flgAcesHigh;
    int a = AceMeldRank(CardRank(cards[0]), aces);
    int b = CardSuit(cards[0]);
    if (a == 12 && !acesHigh) a = -1;
    bool run = true;
    for (size_t i = 1; i < count && run; ++i) {
        int c = cards[i];
        int r = CardRank(c), ar = AceMeldRank(r, aces);
        // Only a same-suit ace after a run that starts with a deuce is taken here, and it is not
        // checked against the card before it.
        if (r == 12 && (ar == 13 || ar == -1) && CardRank(cards[0]) == 0 && CardSuit(c) == b) {
            a = ar;   // an ace sorted after a run from the deuce joins its low end
            continue;
        }
        if (CardSuit(c) != b || r != a + 1) run = false;
        else if (r == 12) run = false;   // a run never climbs into the ace here
        else a = ar;
    }
    if (run) return 10;
    // A set needs only one rank on every card, and suits are not compared: "7D,7C,7S" fails the
    // run test at 7C and gives 1.
    int firstRank = CardRank(cards[0]);
    for (size_t i = 0; i < count; ++i)
        if (CardRank(cards[i]) != firstRank) return NO_CARD;
    return 1;
}

// Rebuilt only when the meld text or the aces key (mode times two, plus one when aces are high)
// differs from the last build; a rebuild refills the same vector.
const std::vector<clsBoard::TableMeld>& clsBoard::TableMelds() const {
    const bool acesHigh = HasGame() && Game().Scorecard && Game().Scorecard->m_flgAcesHigh;
    const int aces = static_cast<int>(CurrentAcesMode()) * 2 + (acesHigh ? 1 : 0);
    if (m_tableMeldsAces == aces && m_tableMeldsFrom == m_strMelds) return m_tableMelds;
    m_tableMelds.clear();
    for (std::string& m : Split(m_strMelds, ';')) {
        // First and last come from the meld's first and last two characters as written, not as
        // sorted.
        if (m.size() < 2) continue;
        TableMeld meld;
        meld.type = GetMeldType(m);
        meld.first = TextToCard(m.substr(0, 2));
        meld.last = TextToCard(m.substr(m.size() - 2));
        meld.text = std::move(m);
        m_tableMelds.push_back(std::move(meld));
    }
    m_tableMeldsFrom = m_strMelds;
    m_tableMeldsAces = aces;
    return m_tableMelds;
}

// Keeps each table meld that still classifies as a set or a run with the card added and lists them
// in ontoMelds, joined by ';'.
bool clsBoard::IsValidLayoff(int card, std::string& ontoMelds) const {
    ontoMelds.clear();
    if (card == NO_CARD || m_strMelds.empty()) return false;
    bool valid = false;
    const std::string text = CardToText(card);
    for (const TableMeld& m : TableMelds()) {
        std::string candidate;
        if (m.type == 1) {
            // Three or four of a rank, all of different suits, take only their own rank:
            // any other card leaves the cards neither one rank nor one suit.
            if (CardRank(card) != CardRank(m.first)) continue;
            candidate = m.text + "," + text;
        } else if (m.type == 10) {
            // A lower card of the suit is tried at the low end and a higher one at the high end;
            // GetMeldType re-sorts the candidate, so a card that leaves a gap is refused.
            if (MeldCardRank(card) < MeldCardRank(m.first) && CardSuit(card) == CardSuit(m.first)) candidate = text + "," + m.text;
            else if (MeldCardRank(m.last) < MeldCardRank(card) && CardSuit(card) == CardSuit(m.last)) candidate = m.text + "," + text;
        }
        if (candidate.empty()) continue;
        int t = GetMeldType(candidate);
        if (t == 1 || t == 10) {
            ontoMelds += (ontoMelds.empty() ? "" : ";") + m.text;
            valid = true;
        }
    }
    return valid;
}

// The card goes after the meld when the meld's first rank is lower than the card's, and before it
// otherwise: 7H on "7D,7C,7S" has an equal rank and gives "7H,7D,7C,7S".
void clsBoard::AddLayoff(int card, const std::string& ontoMeld, int) {
    if (card == NO_CARD || ontoMeld.size() < 2) return;
    int b = AceRank(CardRank(card));
    std::string lastText = ontoMeld.substr(ontoMeld.size() - 2);
    // An ace counts low when the meld starts with a deuce and does not end with a king.
    if (b == 13 && CardRank(TextToCard(ontoMeld.substr(0, 2))) == 0 && CardRank(TextToCard(lastText)) != 11) b = -1;
    int d = AceRank(CardRank(TextToCard(ontoMeld.substr(0, 2))));
    if (d == 13) d = -1;
    std::string extended = d < b ? ontoMeld + "," + CardToText(card) : CardToText(card) + "," + ontoMeld;
    // Only the first occurrence of the meld text is replaced; when that text is not found, the
    // board stays as it was.
    size_t at = m_strMelds.find(ontoMeld);
    if (at != std::string::npos) m_strMelds.replace(at, ontoMeld.size(), extended);
}

void clsBoard::ResetLayoffs() { m_strLayoffs.fill("0"); }

std::string clsBoard::GetLayoffs(int seat) const { return seat >= 0 && seat <= 3 ? m_strLayoffs[seat] : std::string(); }

// Each early return leaves every seat at "0"; a finished round stores the laid cards, or an empty
// string for a seat that laid off nothing.
void clsBoard::GinDoLayoffs(int knocker, const LayoffChoice& choose) {
    ResetLayoffs();
    if (!NeedAll("clsBoard::GinDoLayoffs", &GameObjects::Hand, &GameObjects::Player)) return;
    GameObjects& g = Game();
    if (knocker < 0 || knocker > 3) return;
    clsHand& hand = *g.Hand;
    if (hand.GetDeadwoodPoints(knocker) == 0) return;   // nobody lays off against gin
    ClearMelds();
    for (const std::string& m : Split(hand.GetMeldString(knocker), ';')) AddMeld(m, knocker);
    hand.SortHands();
    std::array<std::string, 4> laid;
    // Rounds until a whole round passes with nothing laid off: one card can make room for another.
    for (int guard = 0; guard < 60; ++guard) {
        bool any = false;
        for (int seat = 0; seat < 4; ++seat) {
            if (seat == knocker || g.Seats()->IsNotPlaying(seat)) continue;
            // An answer reads "CARD;MELD", such as "7H;7D,7C,7S"; an answer without ';', or one
            // naming a card the seat does not hold, is passed over.
            std::string answer = choose ? choose(seat) : std::string();
            size_t semi = answer.find(';');
            if (answer.empty() || semi == std::string::npos) continue;
            int card = TextToCard(answer.substr(0, semi));
            if (card == NO_CARD || !hand.HasCardValue(seat, card)) continue;
            // The seat's melds are recalculated after each layoff, so its next answer comes from
            // its new hand.
            AddLayoff(card, answer.substr(semi + 1), seat);
            hand.RemoveCard(seat, card);
            laid[seat] += (laid[seat].empty() ? "" : ",") + CardToText(card);
            hand.CalcMelds(seat, false);
            any = true;
        }
        if (!any) break;
    }
    for (int seat = 0; seat < 4; ++seat) {
        if (!laid[seat].empty()) {
            std::string melds = hand.GetMeldString(seat);
            hand.SetMeldString(melds.empty() ? laid[seat] : melds + ";" + laid[seat], seat);
        }
        m_strLayoffs[seat] = laid[seat];
    }
    ClearMelds();
}

// An ace reached once the text starts with a deuce goes to the front, so 2H,3H and then AH give
// "AH,2H,3H".
std::string clsBoard::SortMeldCards(const std::string& meld) const {
    std::string out;
    for (int c : SortedCards(meld)) {
        std::string t = CardToText(c);
        if (CardRank(c) == 12 && !out.empty() && out[0] == '2') out = t + "," + out;
        else out += (out.empty() ? "" : ",") + t;
    }
    return out;
}

// Pads 0 to 9 to two digits, so 7 gives "07" and 12 gives "12".
std::string clsBoard::TurnText(int turn) { return (turn >= 0 && turn < 10 ? "0" : "") + std::to_string(turn); }

void clsBoard::AddPlayToHistory(int seat, const std::string& cardText, const std::string& action) {
    // Written after every move of every hand: appended in place, the turn and seat
    // only on the lines that start with them.
    std::string& h = m_strHistory;
    auto head = [&] {
        const int turn = Turn();
        if (turn >= 0 && turn < 10) h += '0';
        h += std::to_string(turn);
        h += ' ';
        h += SeatName(seat);
        h += ' ';
    };
    auto deadwood = [&](const char* before) {
        h += before;
        h += std::to_string(Deadwood(seat));
        h += ")\r\n";
    };
    // A pass is a whole line; a pickup or draw opens a line that the discard closes, as in "03
    // seat Draw 5C Discard 9S  (DW: 14)".
    if (action == "Pass") {
        head();
        h += "Pass";
        deadwood(" (DW: ");
    } else if (action == "Pkup" || action == "Draw") {
        head();
        h += action;
        h += ' ';
        h += cardText;
    } else if (action == "Discard") {
        const clsScorecard* score = Need(&GameObjects::Scorecard, "clsBoard::AddPlayToHistory");
        bool dealtLast = score && score->IsDealLastToPlayer();
        // On turn zero, when the last card was dealt to a player, there is no draw, so the discard
        // starts its own line.
        if (Turn() == 0 && dealtLast) {
            head();
            h += "Discard ";
            h += cardText;
            deadwood(" (DW: ");
        } else {
            if (h.size() >= 2 && h.compare(h.size() - 2, 2, "\r\n") == 0) h.resize(h.size() - 2);
            h += " Discard ";
            h += cardText;
            deadwood("  (DW: ");
        }
    } else if (action == "Knock") {
        h += " Knock ";
        h += cardText;
        deadwood("  (DW: ");
    }
}

// Matches only at the start of the history or right after a line end, so text inside a line is not
// taken.
size_t clsBoard::FindLineStart(const std::string& prefix) const {
    for (size_t pos = m_strHistory.find(prefix); pos != std::string::npos; pos = m_strHistory.find(prefix, pos + 1))
        if (pos == 0 || m_strHistory[pos - 1] == '\n') return pos;
    return std::string::npos;
}

std::string clsBoard::GetPlayFromHistory(int turn, int seat, const std::string& action) const {
    size_t at = FindLineStart(TurnText(turn) + " " + SeatName(seat) + " ");
    if (at == std::string::npos && turn >= 0 && turn < 10) at = FindLineStart(std::to_string(turn) + " " + SeatName(seat) + " ");
    if (at == std::string::npos) return {};
    size_t end = m_strHistory.find("\r\n", at);
    std::string line = m_strHistory.substr(at, end == std::string::npos ? std::string::npos : end - at);
    size_t w = line.find(" " + action);
    if (w == std::string::npos || action.empty()) return {};
    if (action == "Pass") return "Pass";
    size_t card = w + 1 + action.size() + 1;
    return card + 2 <= line.size() ? line.substr(card, 2) : std::string();
}

int clsBoard::GetPlayerForTurn(int turn) const {
    size_t at = FindLineStart(TurnText(turn) + " ");
    if (at == std::string::npos) return NO_CARD;
    size_t letter = at + TurnText(turn).size() + 1;
    if (letter >= m_strHistory.size()) return NO_CARD;
    // The letter after the turn and its space is lowercased with 0x20; any letter other than s, e,
    // n or w gives NO_CARD.
    switch (m_strHistory[letter] | 0x20) {
        case 's': return SOUTH;
        case 'e': return EAST;
        case 'n': return NORTH;
        case 'w': return WEST;
        default: return NO_CARD;
    }
}

// Cuts the history at the first line of turn+1, keeping that turn and everything before it, and
// makes no cut when that line is missing.
void clsBoard::ClearPlayHistory(int turn) {
    if (turn == 0) {
        m_strHistory.clear();
        return;
    }
    size_t at = FindLineStart(TurnText(turn + 1) + " ");
    if (at != std::string::npos) m_strHistory.resize(at);
}

void clsBoard::UndoPlayFromHistory() {
    ShowPrompt("");
    SetStatusText("Undoing last play...");
    std::string lower = ToLowerAscii(m_strHistory);
    // Cuts at the last "south" in any case, together with the three characters before it (the
    // two-digit turn and its space).
    size_t at = lower.rfind("south");
    if (at == std::string::npos) return;
    m_strHistory.resize(at >= 3 ? at - 3 : 0);
}

void clsBoard::NewHistory(const std::string& text) {
    m_strHistory = text;
    // "Pickup" becomes "Pkup" so that GetPlayFromHistory finds it; the search resumes right after
    // the four letters written.
    for (size_t p = m_strHistory.find("Pickup"); p != std::string::npos; p = m_strHistory.find("Pickup", p + 4))
        m_strHistory.replace(p, 6, "Pkup");
}

std::string clsBoard::GetPlayHistory() const { return Trim(m_strHistory); }

int clsBoard::CountInHistory(std::string_view text) const {
    if (text.empty()) return 0;
    int n = 0;
    for (size_t p = m_strHistory.find(text); p != std::string::npos; p = m_strHistory.find(text, p + text.size())) ++n;
    return n;
}

LastPlayInfo clsBoard::DrawLastPlay() const {
    LastPlayInfo info;
    int turn = Turn();
    info.heading = "Last Play (" + std::to_string(turn - 1) + ")";
    // Shows the seat before the one to move, at turn-1; on turn zero only the heading and the name
    // are filled and hasPlay stays false.
    int toMove = HasGame() && Game().Indicator ? Game().Indicator->GetPosition() : SOUTH;
    int seat = HasGame() && Game().Player ? Game().Seats()->PreviousPlayer(toMove) : NO_CARD;
    std::string name = HasGame() && Game().Player ? Game().Seats()->GetName(seat) : SeatName(seat);
    info.playedBy = "Played by " + name;
    if (turn == 0) return info;
    info.hasPlay = true;
    int last = turn - 1;
    std::string pickup = GetPlayFromHistory(last, seat, "Pkup");
    // Without a pickup, a Draw gives "Stock" and neither word gives "Pass"; a missing discard
    // reads as NO_CARD because TextToCard needs two characters.
    if (!pickup.empty()) {
        info.drawnCard = TextToCard(pickup);
        info.drawnLabel = "Discard pile";
    } else {
        info.drawnLabel = GetPlayFromHistory(last, seat, "Draw").empty() ? "Pass" : "Stock";
    }
    info.discardCard = TextToCard(GetPlayFromHistory(last, seat, "Discard"));
    return info;
}
