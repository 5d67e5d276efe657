// How the hands lie at the end of a hand, without a display: melds kept whole, no
// rank index covered, the deadwood apart, and rows only when one row is too narrow.
#include "core/cards.h"
#include "table/meld_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

const MeldCardSize kCard{106, 144, 24, 47};   // cards at 150%

// For every placed card, the part of its index that no card drawn later covers.
// True when every index is wholly in sight.
bool EveryIndexShows(const std::vector<PlacedCard>& placed, const MeldCardSize& c, std::string* which = nullptr) {
    for (size_t i = 0; i < placed.size(); ++i) {
        const PlacedCard& a = placed[i];
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const PlacedCard& b = placed[j];
            const bool covers = b.x < a.x + c.indexW && a.x < b.x + c.w && b.y < a.y + c.indexH && a.y < b.y + c.h;
            if (covers) {
                if (which) *which = CardToText(a.card) + " under " + CardToText(b.card);
                return false;
            }
        }
    }
    return true;
}

std::vector<MeldGroup> Groups(std::initializer_list<std::pair<MeldKind, const char*>> list) {
    std::vector<MeldGroup> out;
    for (auto [kind, text] : list) out.push_back(MeldGroupsOf(text, "", "").front()), out.back().kind = kind;
    return out;
}

// Per group: the rows its cards lie in, and the card gaps inside it.
struct GroupShape {
    std::vector<int> rows;
    int widestStep = 0;
};
std::map<int, GroupShape> Shapes(const std::vector<PlacedCard>& placed) {
    std::map<int, GroupShape> shapes;
    std::map<int, int> lastX;
    for (const PlacedCard& p : placed) {
        GroupShape& s = shapes[p.group];
        if (std::find(s.rows.begin(), s.rows.end(), p.row) == s.rows.end()) s.rows.push_back(p.row);
        if (lastX.count(p.group)) s.widestStep = std::max(s.widestStep, p.x - lastX[p.group]);
        lastX[p.group] = p.x;
    }
    return shapes;
}

}  // namespace

TEST(MeldLayout, GroupsFromTheHandStoreTexts) {
    // Two melds, a layoff group appended by the board, then the deadwood.
    const auto g = MeldGroupsOf("7C 7S 7H;4D 5D 6D;KH,QH", "2S,9C", "KH,QH");
    ASSERT_EQ(g.size(), 4u);
    EXPECT_EQ(g[0].kind, MeldKind::Meld);
    EXPECT_EQ(g[0].cards, (std::vector<int>{TextToCard("7C"), TextToCard("7S"), TextToCard("7H")}));
    EXPECT_EQ(g[1].cards.size(), 3u);
    EXPECT_EQ(g[2].kind, MeldKind::Layoff);
    EXPECT_EQ(g[3].kind, MeldKind::Deadwood);
    EXPECT_EQ(g[3].cards, (std::vector<int>{TextToCard("2S"), TextToCard("9C")}));
    // Gin: nothing dead; a hand with nothing melded: deadwood only.
    EXPECT_EQ(MeldGroupsOf("7C 7S 7H;4D 5D 6D 7D", "", "0").size(), 2u);
    const auto dead = MeldGroupsOf("", "2S,9C,KD", "");
    ASSERT_EQ(dead.size(), 1u);
    EXPECT_EQ(dead[0].kind, MeldKind::Deadwood);
}

TEST(MeldLayout, EveryIndexShowsAndMeldsStayWhole) {
    const auto hand = Groups({{MeldKind::Meld, "7C 7S 7H"},
                              {MeldKind::Meld, "4D 5D 6D 7D"},
                              {MeldKind::Layoff, "8D"},
                              {MeldKind::Deadwood, "2S 9C KD"}});
    struct Case {
        const char* what;
        int width, height;
        int rows;   // how many rows the hand should need
    };
    const Case cases[] = {
        {"a wide table", 1400, 144, 1},
        {"South at 1024 x 768", 560, 216, 1},
        {"a side seat", 300, 190, 2},
        {"a narrow side seat", 200, 190, 4},
    };
    for (const Case& c : cases) {
        const MeldArea area{30, 500, c.width, c.height, MeldArea::Align::Left, false};
        const auto placed = LayOutMelds(hand, area, kCard);
        ASSERT_EQ(placed.size(), 11u) << c.what;
        std::string which;
        EXPECT_TRUE(EveryIndexShows(placed, kCard, &which)) << c.what << ": " << which;
        int rows = 0;
        for (const PlacedCard& p : placed) rows = std::max(rows, p.row + 1);
        EXPECT_EQ(rows, c.rows) << c.what;
        for (const auto& [group, shape] : Shapes(placed)) {
            EXPECT_EQ(shape.rows.size(), 1u) << c.what << ": group " << group << " split across rows";
            // Inside a group the cards stay together: never more than a card's half apart.
            EXPECT_LE(shape.widestStep, kCard.w / 2) << c.what << ": group " << group;
        }
        // The groups keep their order and their kind; the deadwood comes last.
        EXPECT_EQ(placed.back().kind, MeldKind::Deadwood);
        EXPECT_TRUE(std::is_sorted(placed.begin(), placed.end(), [](const PlacedCard& a, const PlacedCard& b) { return a.group < b.group; }));
        // Each row stays within the area's width.
        for (const PlacedCard& p : placed) EXPECT_LE(p.x + kCard.w, area.left + area.width) << c.what;
        for (const PlacedCard& p : placed) EXPECT_GE(p.x, area.left) << c.what;
    }
}

TEST(MeldLayout, GroupsStandApartMoreThanTheCardsOfAGroup) {
    const auto hand = Groups({{MeldKind::Meld, "7C 7S 7H"}, {MeldKind::Meld, "4D 5D 6D"}, {MeldKind::Deadwood, "2S 9C"}});
    const auto placed = LayOutMelds(hand, {0, 0, 700, 144, MeldArea::Align::Left, false}, kCard);
    ASSERT_EQ(placed.size(), 8u);
    const int inside = placed[1].x - placed[0].x;
    for (size_t i : {size_t{3}, size_t{6}}) EXPECT_GE(placed[i].x - placed[i - 1].x, inside + kCard.indexW) << i;
}

TEST(MeldLayout, AlignmentAndRowsFromTheBottom) {
    const auto hand = Groups({{MeldKind::Meld, "7C 7S 7H"}, {MeldKind::Deadwood, "2S 9C"}});
    const MeldArea left{100, 50, 800, 300, MeldArea::Align::Left, false};
    MeldArea right = left, centre = left;
    right.align = MeldArea::Align::Right;
    centre.align = MeldArea::Align::Centre;
    const auto l = LayOutMelds(hand, left, kCard), r = LayOutMelds(hand, right, kCard), m = LayOutMelds(hand, centre, kCard);
    EXPECT_EQ(l.front().x, 100);
    EXPECT_EQ(r.back().x + kCard.w, 900);
    EXPECT_NEAR((m.front().x - 100) - (900 - m.back().x - kCard.w), 0, 1);
    EXPECT_EQ(l.front().y, 50);
    MeldArea bottom = left;
    bottom.fromBottom = true;
    EXPECT_EQ(LayOutMelds(hand, bottom, kCard).front().y + kCard.h, 350);
    // Nothing to lay out, nothing placed.
    EXPECT_TRUE(LayOutMelds({}, left, kCard).empty());
}

// The defenders' laid-off cards lie on the knocker's melds they extend, each at its
// end of a run or after a set, one making room for the next; a card that fits no
// meld is handed back.
TEST(MeldLayout, LaidOffCardsLieOnTheMeldTheyExtend) {
    auto knocker = Groups({{MeldKind::Meld, "7C 7S 7H"}, {MeldKind::Meld, "4D 5D 6D"}, {MeldKind::Deadwood, "2S 9C"}});
    const auto aceLow = [](int card) { return CardRank(card) == 12 ? -1 : CardRank(card); };
    auto cards = [](const char* text) { return MeldGroupsOf(text, "", "").front().cards; };
    const std::vector<int> stray = LayOffOntoMelds(knocker, cards("2D KS 7D 3D"), aceLow);
    EXPECT_EQ(stray, cards("KS"));
    EXPECT_EQ(knocker[0].cards, cards("7C 7S 7H 7D"));
    EXPECT_EQ(knocker[0].laidOn, cards("7D"));
    EXPECT_EQ(knocker[1].cards, cards("2D 3D 4D 5D 6D"));
    EXPECT_EQ(knocker[1].laidOn, cards("3D 2D"));
    EXPECT_TRUE(knocker[2].laidOn.empty());   // deadwood takes nothing

    // Laid out, the laid-off cards are marked as such within their meld's group.
    const auto placed = LayOutMelds(knocker, {0, 0, 1000, 200}, {});
    for (const PlacedCard& p : placed) {
        const bool laid = p.card == TextToCard("7D") || p.card == TextToCard("3D") || p.card == TextToCard("2D");
        EXPECT_EQ(p.kind == MeldKind::Layoff, laid) << CardToText(p.card);
        if (p.card == TextToCard("7D")) {
            EXPECT_EQ(p.group, 0);
        }
    }
}
