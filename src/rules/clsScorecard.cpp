// Settings and their option texts, the knock limit, the score store with its
// per-hand history, and the scores kept from before the current hand.
#include "rules/clsScorecard.h"

#include "core/cards.h"
#include "core/game_objects.h"
#include "core/seat_state.h"
#include "rules/meld_search.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "core/text_util.h"
#include "platform/settings_store.h"
#include "rules/clsHand.h"
#include "rules/turn_rules.h"
#include "table/clsTable.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The position of each text is the number stored for it: "Oak" is variation 2, "2vs2" is player
// configuration 2 and "None" is knock limit option 4. SetOption looks values up here and GetOption
// reads them back by the same index.
const char* const kGameVarTexts[] = {"Stand", "Simp", "Oak"};
const char* const kNumPlayTexts[] = {"2", "3", "2vs2", "4vs"};
const char* const kKnockLimTexts[] = {"10", "Gin", "OklahomaGin", "Oklahoma", "None"};
const char* const kDealModeTexts[] = {"Rotate", "Winner", "Loser"};

// These are the keys SetOption and GetOption answer to, and HasOptionKey accepts exactly these,
// compared case-sensitively.
const char* const kOptionKeys[] = {"GameVar",   "NumPlay", "KnockLim", "NumDeal", "DealMode",
                                   "DealLast",  "UnderPts", "GinPts",  "SkunkDble", "EndPts",
                                   "BoxPts",    "AcesHigh", "SH",      "Hcap"};

// The index of the text in the list, -1 when it is none of them.
template <size_t N>
int IndexOfText(const char* const (&texts)[N], std::string_view value) {
    // The comparison is exact and case-sensitive, so "oak" gives -1 and the caller leaves the
    // setting unchanged.
    for (size_t i = 0; i < N; ++i)
        if (value == texts[i]) return static_cast<int>(i);
    return -1;
}

std::string YesNo(bool on) { return on ? "Y" : "N"; }

// Accepts "y", "Y", "-1", "T", "t" and "true" in any case; every other text, "N" and "0" included,
// reads as false.
bool ReadYesNo(std::string_view value) {
    if (value == "y" || value == "Y" || value == "-1" || value == "T" || value == "t") return true;
    return EqualsNoCase(value, "true");
}

}  // namespace

// ---- Option texts ----

bool clsScorecard::HasOptionKey(std::string_view key) {
    return std::any_of(std::begin(kOptionKeys), std::end(kOptionKeys), [&](const char* k) { return key == k; });
}

std::string clsScorecard::SetOption(std::string_view key, std::string_view value) {
    // An empty value only reads, so a caller can query a key through the same entry point without
    // changing it.
    if (value.empty()) return GetOption(key);
    if (key == "GameVar") {
        int n = IndexOfText(kGameVarTexts, value);
        if (n >= 0) SetGinVariation(n);
    } else if (key == "NumPlay") {
        int n = IndexOfText(kNumPlayTexts, value);
        if (n >= 0) SetPlayerConfigOption(n);
    } else if (key == "KnockLim") {
        int n = IndexOfText(kKnockLimTexts, value);
        if (n >= 0) SetKnockLimitOption(n);
    } else if (key == "NumDeal") {
        // Numeric keys take whatever ToOptionNumber gives, with no range check at this step.
        SetDealCardsOption(ToOptionNumber(value));
    } else if (key == "DealMode") {
        int n = IndexOfText(kDealModeTexts, value);
        // Stores the table's own text rather than the caller's, so the mode always has one of the
        // three known spellings.
        if (n >= 0) SetDealerMode(kDealModeTexts[n]);
    } else if (key == "DealLast") {
        SetDealLastToPlayer(ReadYesNo(value));
    } else if (key == "UnderPts") {
        SetUndercutBonusOption(ToOptionNumber(value));
    } else if (key == "GinPts") {
        SetGinBonusOption(ToOptionNumber(value));
    } else if (key == "SkunkDble") {
        SetSkunkBonusOption(ReadYesNo(value));
    } else if (key == "EndPts") {
        SetGameEndScore(ToOptionNumber(value));
    } else if (key == "BoxPts") {
        SetBoxBonusOption(ToOptionNumber(value));
    } else if (key == "AcesHigh") {
        // "B" turns on both high and low aces; any other value picks exactly one, so "Y" gives
        // high only and "N" gives low only.
        if (value == "B") {
            SetAces(true, true);
        } else {
            bool high = ReadYesNo(value);
            SetAces(high, !high);
        }
    } else if (key == "SH") {
        SetSortHigh(ReadYesNo(value));
    } else if (key == "Hcap") {
        SetHandicapPoints(ToOptionNumber(value));
    }
    // Returns the value now in force, so a list text that matched nothing comes back as the old
    // setting.
    return GetOption(key);
}

std::string clsScorecard::GetOption(std::string_view key) const {
    if (key == "GameVar") {
        // Numbers outside the text tables read as "Tonk" for 3 or as the bare number, so GetOption
        // never indexes past a table.
        if (m_iGinVariation >= 0 && m_iGinVariation <= 2) return kGameVarTexts[m_iGinVariation];
        return m_iGinVariation == 3 ? "Tonk" : std::to_string(m_iGinVariation);
    }
    if (key == "NumPlay")
        return m_iPlayerConfigOption >= 0 && m_iPlayerConfigOption <= 3 ? kNumPlayTexts[m_iPlayerConfigOption]
                                                                         : std::to_string(m_iPlayerConfigOption);
    if (key == "KnockLim")
        return m_iKnockLimitOption >= 0 && m_iKnockLimitOption <= 4 ? kKnockLimTexts[m_iKnockLimitOption]
                                                                     : std::to_string(m_iKnockLimitOption);
    if (key == "NumDeal") return std::to_string(m_iDealCards);
    if (key == "DealMode") return m_strDealerMode;
    if (key == "DealLast") return YesNo(m_flgDealLastToPlayer);
    if (key == "UnderPts") return std::to_string(m_iUndercutBonus);
    if (key == "GinPts") return std::to_string(m_iGinBonus);
    if (key == "SkunkDble") return YesNo(m_flgSkunkBonus);
    if (key == "EndPts") return std::to_string(m_iGameEndScore);
    if (key == "BoxPts") return std::to_string(m_iBoxBonus);
    // Both flags on reads "B", the same text SetOption accepts, so a value read here can be
    // written back unchanged.
    if (key == "AcesHigh") return m_flgAcesHigh && m_flgAcesLow ? "B" : YesNo(m_flgAcesHigh);
    if (key == "SH") return YesNo(m_flgSortHigh);
    if (key == "Hcap") return std::to_string(m_iHandicapPoints);
    // Unknown keys read as an empty text.
    return "";
}

// ---- Settings ----

void clsScorecard::SetGinVariation(int n) {
    // Values outside 0..3 are ignored and the previous variation stays.
    if (n >= 0 && n <= 3) m_iGinVariation = n;
}

void clsScorecard::SetPlayerConfigOption(int n) {
    // An unchanged value returns early, so the seat flags are not rebuilt.
    if (n < 0 || n > 3 || n == m_iPlayerConfigOption) return;
    m_iPlayerConfigOption = n;
    // Rebuilding the seat flags also sets m_flgIsTeams. Without a game and seat state, the
    // configuration number changes but the teams flag keeps its old value until SetNotPlayingFlags
    // next runs.
    if (HasGame() && Game().Player) Game().Seats()->SetNotPlayingFlags();
}

bool clsScorecard::Is3Player() const {
    // Counts the seats from the seat state, so this is false with no game even when the option is
    // the three-player one.
    return HasGame() && Game().Player && Game().Seats()->GetNumPlaying() == 3;
}

int clsScorecard::RummyCardScore(int card) {
    if (card < 0 || card > HIGH_JOKER) return 0;
    int rank = CardRank(card);
    // Rank 12 counts 1 point.
    if (rank == 12) return 1;
    // Ranks 8 and up count 10, and lower ranks count rank+2: rank 0 is 2 points and rank 7 is 9.
    return rank >= 8 ? 10 : rank + 2;
}

// ---- Knocking ----

void clsScorecard::SetKnockLimitOption(int n) {
    // "No limit" belongs to the Tonk rules only.
    if (n < 0 || n > 4 || (n == 4 && m_iGinVariation != 3)) return;
    m_iKnockLimitOption = n;
    // The limit also depends on the first upcard rank, so it is recomputed whenever the option
    // changes; a new upcard needs its own CalcKnockLimit call.
    CalcKnockLimit();
}

void clsScorecard::CalcKnockLimit() { m_iKnockLimit = turnrules::KnockLimitFor(m_iKnockLimitOption, m_iFirstUpcardRank); }

bool clsScorecard::CanKnock(int pos) {
    if (pos < 0 || pos > 3) return false;
    // Reads the hand's deadwood as last computed. With no game or hand, the seat cannot knock.
    bool can = HasGame() && Game().Hand &&
               turnrules::MayGoOut(Game().Hand->GetDeadwoodPoints(pos), m_iKnockLimit) != turnrules::GoingOut::NotYet;
    // The answer is cached even when false, so GetCanKnock reports the last CanKnock call for that
    // seat.
    m_flgCanKnock[static_cast<size_t>(pos)] = can;
    return can;
}

bool clsScorecard::GetCanKnock(int pos) const {
    // Seats out of range read false instead of indexing the array.
    return pos >= 0 && pos <= 3 && m_flgCanKnock[static_cast<size_t>(pos)];
}

// ---- Score store ----

int clsScorecard::Slot(int pos, bool teams) {
    // Team ids map to their slots whether or not teams are on: North/South uses slot 2 and
    // West/East uses slot 1.
    if (pos == TEAM_NORTH_SOUTH) return 2;
    if (pos == TEAM_WEST_EAST) return 1;
    if (pos < 0 || pos > 3) return -1;
    // With partners, seats 0 and 2 share slot 2 and seats 1 and 3 share slot 1, so points added
    // for either partner land in the same team score.
    if (teams) return (pos == 0 || pos == 2) ? 2 : 1;
    // Without teams each seat has its own slot, equal to its number.
    return pos;
}

int clsScorecard::GetScore(int pos) const {
    int s = SlotOf(pos);
    return s < 0 ? 0 : m_iScores[static_cast<size_t>(s)];
}

void clsScorecard::SetScoreHidden(int pos, int n) {
    int s = SlotOf(pos);
    // Scores are kept as 16-bit values, and this write does not redraw the table, unlike SetScore.
    if (s >= 0) m_iScores[static_cast<size_t>(s)] = static_cast<int16_t>(n);
}

void clsScorecard::SetScore(int pos, int n) {
    SetScoreHidden(pos, n);
    RefreshTable();
}

void clsScorecard::BookHistory(int slot, int n) {
    // Hands past MAX_HISTORY_HANDS still change the score but are not booked. Index
    // MAX_HISTORY_HANDS itself is valid, because each row holds MAX_HISTORY_HANDS + 1 entries.
    if (slot < 0 || m_iHandNumInGame < 0 || m_iHandNumInGame > MAX_HISTORY_HANDS) return;
    int16_t& entry = m_iScoreHistory[static_cast<size_t>(slot)][static_cast<size_t>(m_iHandNumInGame)];
    // Adds into the current hand's cell, so several awards in one hand, such as points and then a
    // box bonus, sum in one entry.
    entry = static_cast<int16_t>(entry + n);
}

void clsScorecard::AddScore(int pos, int n, bool flgHistory) {
    int s = SlotOf(pos);
    if (s < 0) return;
    m_iScores[static_cast<size_t>(s)] = static_cast<int16_t>(m_iScores[static_cast<size_t>(s)] + n);
    if (flgHistory) BookHistory(s, n);
}

void clsScorecard::SetScoreTo(int pos, int n, bool flgHistory) {
    // For example, setting a score of 40 to 55 adds and books +15. A pos with no slot changes
    // nothing.
    if (SlotOf(pos) < 0) return;
    // Booked as the change it makes, so the history still adds up to the score.
    AddScore(pos, static_cast<int16_t>(n) - GetScore(pos), flgHistory);
}

int clsScorecard::GetBoxesWon(int pos) const {
    int s = SlotOf(pos);
    return s < 0 ? 0 : m_iBoxesWon[static_cast<size_t>(s)];
}

void clsScorecard::SetBoxesWon(int pos, int n) {
    int s = SlotOf(pos);
    if (s >= 0) m_iBoxesWon[static_cast<size_t>(s)] = static_cast<int16_t>(n);
}

void clsScorecard::ResetScore() {
    m_iScores.fill(0);
    // The handicap starts the opponents ahead. A negative value starts South (or the Us team) at
    // -h, and a positive one starts every other seat (or the Them team) at h. So Hcap -20 starts
    // South at 20, and Hcap 15 starts West, North and East at 15.
    int h = m_iHandicapPoints;
    if (m_flgIsTeams) {
        if (h < 0) m_iScores[2] = static_cast<int16_t>(-h);
        if (h > 0) m_iScores[1] = static_cast<int16_t>(h);
    } else {
        if (h < 0) m_iScores[SOUTH] = static_cast<int16_t>(-h);
        if (h > 0) m_iScores[WEST] = m_iScores[NORTH] = m_iScores[EAST] = static_cast<int16_t>(h);
    }
    m_iBoxesWon.fill(0);
    m_iEndScoreHistory.fill(0);
    // The texts carry the starting scores rather than zeros: a replay of the first hand
    // puts the scores back from them and must not wipe out a handicap.
    auto s = [&](int slot) { return std::to_string(m_iScores[static_cast<size_t>(slot)]); };
    // Writes the format GetOldScore parses: "Us: n, Them: n" with teams, "S=n, W=n, N=n, E=n"
    // otherwise.
    if (m_flgIsTeams)
        m_strOldScore1 = "Us: " + s(2) + ", Them: " + s(1);
    else
        m_strOldScore1 = "S=" + s(SOUTH) + ", W=" + s(WEST) + ", N=" + s(NORTH) + ", E=" + s(EAST);
    // Clearing the second text keeps values from an earlier game out of GetOldScore's search.
    m_strOldScore2.clear();
    // Hand numbers start at 1, because index 0 of the history holds the starting score.
    m_iHandNumInGame = 1;
    m_iMaxHandsPlayed = 0;
    // A new game's history starts from its starting scores, never from the last game's hands.
    ResetScoreHistory();
}

// ---- History ----

void clsScorecard::ResetScoreHistory() {
    // Each slot's row is zeroed and its hand 0 is set to the current score, so calling this after
    // the handicap is applied keeps the handicap as the starting entry.
    for (size_t s = 0; s < 4; ++s) {
        m_iScoreHistory[s].fill(0);
        m_iScoreHistory[s][0] = m_iScores[s];
    }
}

std::string clsScorecard::GetScoreHistory(int pos, int hand) const {
    if (hand < 0 || hand > MAX_HISTORY_HANDS) return "";
    // With partners only seats 1 and 2 (and the team ids) stand for the two team rows.
    if (m_flgIsTeams && (pos == SOUTH || pos == EAST)) return "";
    int s = SlotOf(pos);
    if (s < 0) return "";
    // Returns the points booked in that hand, not the running total.
    return std::to_string(m_iScoreHistory[static_cast<size_t>(s)][static_cast<size_t>(hand)]);
}

// Takes a snapshot of all four slots, which GetEndScoreHistory reads back per seat.
void clsScorecard::SetEndScoreHistory() { m_iEndScoreHistory = m_iScores; }

int clsScorecard::GetEndScoreHistory(int pos) const {
    int s = SlotOf(pos);
    return s < 0 ? 0 : m_iEndScoreHistory[static_cast<size_t>(s)];
}

// ---- Scores before the hand ----

int clsScorecard::GetOldScore(int pos) const {
    // Joining both texts with a trailing comma puts a comma after every value, so the search for
    // the end always finds one.
    std::string all = m_strOldScore1 + "," + m_strOldScore2 + ",";
    size_t start = std::string::npos;
    if (m_flgIsTeams) {
        int s = SlotOf(pos);
        if (s < 0) return 0;
        // Slot 2, the North/South team, is written "Us:" and slot 1 is written "Them:".
        std::string marker = s == 2 ? "Us:" : "Them:";
        size_t at = all.find(marker);
        if (at != std::string::npos) start = at + marker.size();
    } else {
        if (pos < 0 || pos > 3) return 0;
        // Without teams, the value is found by the first letter of the seat's name and starts two
        // characters later, past the letter and its separator. Example: in "S=12, W=3, N=0, E=7,,"
        // West's letter is at 6, so the value starts at 8 and runs to the comma at 9, giving 3.
        size_t at = all.find(SeatName(pos).front());
        if (at != std::string::npos) start = at + 2;
    }
    // A missing marker, or one at the very end, reads as 0.
    if (start == std::string::npos || start >= all.size()) return 0;
    size_t end = all.find(',', start);
    return static_cast<int>(ToNumber(all.substr(start, end - start)));
}

void clsScorecard::ResetToOldScores() {
    if (m_flgIsTeams) {
        // With partners only the two team totals are restored, since each seat maps onto a team
        // slot.
        for (int team : {TEAM_NORTH_SOUTH, TEAM_WEST_EAST}) SetScoreHidden(team, GetOldScore(team));
        return;
    }
    // SetScoreHidden leaves the redraw to the caller.
    for (int s = 0; s < 4; ++s) SetScoreHidden(s, GetOldScore(s));
}

void clsScorecard::Resize() {
    // Falls back to a 768-pixel table when there is no game or table, so the pad still gets a
    // position.
    const int tableHeight = HasGame() && Game().Table ? Game().Table->m_iTableHeight : 768;
    m_iLeft = 14;
    // Sets the pad 14 pixels from the left and 4 pixels above the table's bottom edge.
    m_iTop = tableHeight - m_iHeight - 4;
    // Three equal buttons in the pad's last ruled lines, below the score rows;
    // the Hint button ends near the pad's right edge, where South's face begins.
    const auto gfx = [](double v) { return static_cast<int>(std::lround(v * g_sngGfxScale)); };
    const int margin = gfx(8), gap = gfx(3);
    m_iHintBarHeight = gfx(20);
    // At scale 1 with a 180-wide pad: margin 8 and gap 3, so each button is (180 - 16 - 6) / 3 =
    // 52 wide. The max keeps the width at least 1 on a tiny pad.
    const int width = std::max((m_iWidth - 2 * margin - 2 * gap) / 3, 1);
    // The bar sits 8 scaled pixels above the pad's bottom edge.
    const int top = m_iTop + m_iHeight - m_iHintBarHeight - gfx(8);
    m_iHintBarMenuLeft = m_iLeft + margin;
    // Each button starts one width plus a gap after the one before it; in the example above, the
    // three start at left+8, left+63 and left+118.
    m_iHintBarUndoLeft = m_iHintBarMenuLeft + width + gap;
    m_iHintBarHintLeft = m_iHintBarUndoLeft + width + gap;
    m_iHintBarMenuTop = m_iHintBarUndoTop = m_iHintBarHintTop = top;
    m_iHintBarMenuWidth = m_iHintBarUndoWidth = m_iHintBarHintWidth = width;
}

AcesMode CurrentAcesMode() {
    const clsScorecard* s = HasGame() ? Game().Scorecard.get() : nullptr;
    // Without a game or scorecard, aces count low.
    if (!s) return AcesMode::Low;
    // Both flags on is the "B" option.
    if (s->m_flgAcesHigh && s->m_flgAcesLow) return AcesMode::Both;
    return s->m_flgAcesHigh ? AcesMode::High : AcesMode::Low;
}

// ---- Who plays under the player configuration ----

int clsSeatState::GetPartner(int seat) const {
    bool teams = HasGame() && Game().Scorecard && Game().Scorecard->m_flgIsTeams;
    // Partners exist only with teams on; otherwise, or for a non-seat, the answer is NOBODY.
    if (!teams || !(seat >= 0 && seat <= 3)) return NOBODY;
    // The partner sits opposite: 0 with 2, and 1 with 3.
    return (seat + 2) % 4;
}

void clsSeatState::SetNotPlayingFlags() {
    clsScorecard* score = HasGame() ? Game().Scorecard.get() : nullptr;
    // Without a scorecard the configuration is taken as 0.
    int config = score ? score->GetPlayerConfigOption() : 0;
    bool teams = false;
    switch (config) {
        case 1:
            // Configuration 1, three players: seat 2 sits out.
            m_notPlaying = {false, false, true, false};
            break;
        case 2:
            // Configuration 2, two against two: all four play, and the teams flag is raised below.
            m_notPlaying = {false, false, false, false};
            teams = true;
            break;
        case 3:
            // Configuration 3: a seat plays until it is out of the game, so the flags follow
            // IsOutOfGame.
            for (int s = 0; s < 4; ++s) m_notPlaying[static_cast<size_t>(s)] = IsOutOfGame(s);
            break;
        default:
            // Configuration 0 and any unknown number: seats 1 and 3 sit out, leaving seats 0 and
            // 2.
            m_notPlaying = {false, true, false, true};
            break;
    }
    // The teams flag follows the configuration: set for 2 and cleared for every other.
    if (score) score->m_flgIsTeams = teams;
}
