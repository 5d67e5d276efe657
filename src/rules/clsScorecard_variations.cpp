// Variation numbers and their names, the default rules, and the short
// descriptions of the rules in force.
#include "rules/clsScorecard.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

struct VariationName {
    int number;
    const char* name;
};

// The numbers are shared with the maker's other card games, so the table names theirs
// too; in this game only 305 to 307 set rules.
constexpr VariationName kVariationNames[] = {
    {-25, "50p, Std, LRA"},    {-24, "75p, Std, LRA"},      {-22, "100p, Std, LRA"},
    {-21, "100p, Std, LRAH"},  {-20, "100p, No passing"},   {0, "Custom variation"},
    {250, "121p, 2-Player"},   {251, "121p, 3-Player"},     {252, "121p, Partners"},
    {253, "61p, 2-Player"},    {305, "Std, Knock at 10"},   {306, "Simple, Knock at 0"},
    {307, "Oklahoma w/upcard, Ace=1"},                      {450, "American"},
    {451, "Chinese Classical"}, {452, "Hong Kong"},
};

constexpr const char* kUnknownVariation = "Unknown variation";

constexpr int kLowestVariation = -50;
constexpr int kHighestVariation = 500;

const char* FindVariationName(int n) {
    auto it = std::find_if(std::begin(kVariationNames), std::end(kVariationNames),
                           [n](const VariationName& v) { return v.number == n; });
    return it == std::end(kVariationNames) ? nullptr : it->name;
}

// The default game and scoring rules, in the order they are applied.
const std::pair<const char*, const char*> kDefaultRules[] = {
    {"GameVar", "Stand"}, {"NumPlay", "2"},     {"KnockLim", "10"}, {"NumDeal", "10"},
    {"DealMode", "Rotate"}, {"DealLast", "N"},  {"UnderPts", "20"}, {"GinPts", "20"},
    {"SkunkDble", "Y"},   {"EndPts", "100"},    {"BoxPts", "0"},    {"AcesHigh", "N"},
};

}  // namespace

std::string clsScorecard::GetVariationString(int n) {
    const char* name = FindVariationName(n);
    return name ? name : kUnknownVariation;
}

int clsScorecard::GetVariationNumFromString(std::string_view text) {
    // Only named numbers count, so "Unknown variation" does not pick the first unnamed one.
    for (int n = kLowestVariation; n <= kHighestVariation; ++n) {
        const char* name = FindVariationName(n);
        if (name && text == name) return n;
    }
    return 0;
}

std::string clsScorecard::SetVariation(int n, bool flgLookupOnly) {
    std::string name = GetVariationString(n);
    if (flgLookupOnly || n == 0) return name;
    ResetVariation();
    switch (n) {
        case 305:
            SetGinVariation(0);
            SetKnockLimitOption(0);
            break;
        case 306:
            SetGinVariation(1);
            SetKnockLimitOption(1);
            break;
        case 307:
            SetGinVariation(2);
            SetKnockLimitOption(3);
            SetGameEndScore(150);
            break;
        default:
            break;
    }
    return name;
}

void clsScorecard::ResetVariation() {
    const int handicap = m_iHandicapPoints;
    for (const auto& [key, value] : kDefaultRules) SetOption(key, value);
    m_iHandicapPoints = handicap;
}

std::string clsScorecard::GetVariationNameString() const {
    std::string name;
    switch (m_iGinVariation) {
        case 0: name = "Standard Gin"; break;
        case 1: name = "Simple Gin"; break;
        case 2: name = "Oklahoma Gin"; break;
        case 3: name = "Tonk"; break;
        default: name = "Gin"; break;
    }
    if (m_flgIsTeams) name += " Partners";
    return name;
}

std::string clsScorecard::GetGameInfoString() const {
    std::string variation;
    switch (m_iGinVariation) {
        case 1: variation = "Simple"; break;
        case 2: variation = "Oklahoma"; break;
        case 3: variation = "Tonk"; break;
        default: variation = "Standard"; break;
    }
    // The deck of Gin holds no jokers, so a line about them only says nothing.
    std::string jokers = m_iJokers > 0 ? "Jokers: " + std::to_string(m_iJokers) + "\r\n" : std::string();
    return "Game variation: " + variation + "\r\n" + "Play games to: " + std::to_string(m_iGameEndScore) + " points" +
           "\r\n" + "Scoring method-> " + "Gin: " + std::to_string(m_iGinBonus) +
           " Undercut: " + std::to_string(m_iUndercutBonus) + "\r\n" + jokers;
}
