#pragma once
// Rating titles: the title a record earns, the ladder of every title, and the
// colour a rating is drawn in. Standard library only.
#include <string>
#include <string_view>
#include <vector>

struct RatingColor {
    int red = 64, green = 64, blue = 255;
    bool operator==(const RatingColor&) const = default;
};

// The title earned by `won` games out of `decided`.
std::string RatingTitle(long decided, long won);
// Every title from the top one down to the beginner's, as the window lists them.
const std::vector<std::string>& RatingTitles();
// The colour a rating is drawn in, chosen by its first word.
RatingColor RatingTitleColor(std::string_view rating);
