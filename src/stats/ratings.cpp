/*
 * Turns a win record into a rating title, lists every title in ladder order, and picks the colour
 * a rating is drawn in. RatingTitle chooses a rank from the number of decided games and a class
 * from the share won.
 */
#include "stats/ratings.h"

namespace {

// The shares of a class, tested from the best down: 70%, 60%, 50%, 40% won.
// Integer arithmetic, so 240 of 300 is exactly 80% and 28 of 40 exactly 70%.
const char* ClassFor(long decided, long won) {
    if (won * 10 >= decided * 7) return "1st Class";
    if (won * 10 >= decided * 6) return "2nd Class";
    if (won * 10 >= decided * 5) return "3rd Class";
    if (won * 10 >= decided * 4) return "Improving";
    return "Learning";
}

}  // namespace

std::string RatingTitle(long decided, long won) {
    // Zero or negative counts both read as a first-timer.
    if (decided <= 0) return "First-timer";
    // Strictly above 80% over at least 300 games: 241 of 300 gives 2410 > 2400, but 240 of 300 is
    // "Grandmaster 1st Class".
    if (decided > 299 && won * 10 > decided * 8) return "World Champion";
    const char* rank = nullptr;
    if (decided > 199) rank = "Grandmaster";
    else if (decided > 99) rank = "Champion";
    else if (decided > 49) rank = "Master";
    else if (decided > 19) rank = "Challenger";
    else if (decided > 4) rank = "Apprentice";
    if (rank) return std::string(rank) + " " + ClassFor(decided, won);
    // For 1 to 4 decided games: 2 of 4 gives 20 >= 16, "Beginner's luck", while 1 of 4 gives
    // "Rookie".
    return won * 10 >= decided * 4 ? "Beginner's luck" : "Rookie";
}

const std::vector<std::string>& RatingTitles() {
    static const std::vector<std::string> titles = [] {
        // The same ranks and classes as RatingTitle, 29 titles in all, built once.
        std::vector<std::string> t = {"World Champion"};
        for (const char* rank : {"Grandmaster", "Champion", "Master", "Challenger", "Apprentice"})
            for (const char* cls : {"1st Class", "2nd Class", "3rd Class", "Improving", "Learning"})
                t.push_back(std::string(rank) + " " + cls);
        t.push_back("Beginner's luck");
        t.push_back("Rookie");
        t.push_back("First-timer");
        return t;
    }();
    return titles;
}

RatingColor RatingTitleColor(std::string_view rating) {
    // Without a blank, find gives npos and the whole text is the word. "World Champion" and every
    // "Champion" title fall through to the default colour.
    const std::string_view word = rating.substr(0, rating.find(' '));
    if (word == "Grandmaster") return {0, 0, 0};
    if (word == "Master") return {192, 0, 0};
    if (word == "Expert") return {128, 0, 128};
    if (word == "Specialist") return {192, 0, 192};
    if (word == "Professional") return {128, 64, 0};
    if (word == "Challenger") return {255, 255, 128};
    if (word == "Apprentice" || word == "Novice") return {255, 255, 200};
    return {64, 64, 255};
}
