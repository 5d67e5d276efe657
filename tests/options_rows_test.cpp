// The option dialog's rows as text: conversion of the in-game menu texts, what a
// row's button says, cycling and choosing from a value.
#include "options/opts_rows.h"

#include <gtest/gtest.h>

using namespace optsrows;

// In each entry, the opening brace and each bar inside the braces become backtick field marks, and
// the closing brace is dropped. Entries without braces come through unchanged.
TEST(OptionRows, MenuEntriesBecomeRows) {
    struct Case {
        const char* entry;
        const char* row;
    };
    const Case cases[] = {
        {"Auto hint?{AH|Yes|Y|No|N|1}", "Auto hint?`AH`Yes`Y`No`N`1"},
        // The separator mark before the brace stays; the one after it is a field mark.
        {"|Show Cards{VP/VC|Own|NN|Partner's|YN|All|YY|1}", "|Show Cards`VP/VC`Own`NN`Partner's`YN`All`YY`1"},
        {"|[97]Playout", "|[97]Playout"},
        {"Redeal Hand", "Redeal Hand"},
    };
    for (const Case& c : cases) EXPECT_EQ(ConvertMenuEntry(c.entry), c.row) << c.entry;
}

// A leading asterisk marks the title, and each backtick-separated entry after it becomes a
// converted row. The 20 rows built at the end are cut to kMaxRows.
TEST(OptionRows, AMenuTextGivesItsTitleAndRows) {
    const MenuText m = ParseMenuText("*Practice Menu`Allow practice options?{CP|Yes|F|No|N|Confirm|T|1}`|[97]Playout`Redeal Hand");
    EXPECT_EQ(m.title, "Practice Menu");
    ASSERT_EQ(m.rows.size(), 3u);
    EXPECT_EQ(m.rows[0], "Allow practice options?`CP`Yes`F`No`N`Confirm`T`1");
    EXPECT_EQ(GetOptionString(m.rows[1]), "Playout");
    EXPECT_EQ(GetWebDing(m.rows[1]), 97);
    EXPECT_TRUE(HasSeparator(m.rows[1]));
    EXPECT_FALSE(HasSeparator(m.rows[2]));
    EXPECT_TRUE(ParseMenuText("Game Rules").rows.empty());
    std::string many = "*Many";
    for (int i = 0; i < 20; ++i) many += "`Row" + std::to_string(i);
    EXPECT_EQ(ParseMenuText(many).rows.size(), static_cast<size_t>(kMaxRows));
}

// Each row ends in the 1-based number of its chosen pair, so 1 shows the first caption. A
// bracketed number before the label is the glyph, and -2 means there is none. With two numbers, as
// in [54,12], only the first is returned.
TEST(OptionRows, WhatAButtonSays) {
    struct Case {
        const char* row;
        const char* shows;
        int glyph;
        bool separator;
    };
    const Case cases[] = {
        {"Auto hint?`AH`Yes`Y`No`N`1", "Auto hint?: Yes", -2, false},
        {"Auto hint?`AH`Yes`Y`No`N`2", "Auto hint?: No", -2, false},
        {"|[97]Playout", "Playout", 97, true},
        {"[97]|Playout", "Playout", 97, true},   // the marks in either order
        {"[54,12]Difficulty`D`Beginner`0`Master`4`2", "Difficulty: Master", 54, false},
        {"[x]Odd", "[x]Odd", -2, false},   // not a glyph mark: the label as it is
        {"Scale`Scale`Yes``No``2", "Scale: No", -2, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetOptionString(c.row), c.shows) << c.row;
        EXPECT_EQ(GetWebDing(c.row), c.glyph) << c.row;
        EXPECT_EQ(HasSeparator(c.row), c.separator) << c.row;
    }
}

// The label and the key are followed by caption/value pairs. This row has four: Visible/YN,
// Hidden/NN, Same with an empty value, and an empty pair. Its final 2 chooses Hidden. Index 0
// reads the label or the key, and 1 to 4 read the pairs.
TEST(OptionRows, ChoicesCaptionsAndValues) {
    const std::string row = "|Prompt`Prompt/VI`Visible`YN`Hidden`NN`Same```2";
    EXPECT_EQ(CountChoices(row), 4);
    EXPECT_EQ(CountChoices("Redeal Hand"), 0);
    EXPECT_EQ(SelectedIndex(row), 2);
    EXPECT_EQ(SelectedIndex("Redeal Hand"), 0);
    EXPECT_EQ(GetChoice(row, 0, false), "Prompt");   // the label without its separator mark
    EXPECT_EQ(GetChoice(row, 0, true), "Prompt/VI");
    EXPECT_EQ(GetChoice(row, 1, false), "Visible");
    EXPECT_EQ(GetChoice(row, 1, true), "YN");
    EXPECT_EQ(GetChoice(row, 3, true), "Same");   // an empty value is the caption
    // Negative indexes read the chosen pair: -1 gives its caption and -2 its value. Index 4 is the
    // empty fourth pair, so its caption is empty.
    EXPECT_EQ(GetChoice(row, -1, false), "Hidden");
    EXPECT_EQ(GetChoice(row, -2, false), "NN");
    EXPECT_EQ(GetChoice(row, 4, false), "");
    EXPECT_EQ(GetOptionNames(row), "Visible`Hidden`Same`");
    EXPECT_EQ(SetChoice(row, 3), "|Prompt`Prompt/VI`Visible`YN`Hidden`NN`Same```3");
}

// With three pairs, stepping forward from 1 gives 2, 3, then wraps to 1. Stepping back from 1
// wraps to 3 first.
TEST(OptionRows, CyclingGoesRoundBothWays) {
    const std::string row = "Speed`De`Slow`200`Normal`100`Fast`80`1";
    std::vector<int> forward, backward;
    std::string f = row, b = row;
    for (int i = 0; i < 4; ++i) {
        f = SetChoice(f, NextChoice(f, true));
        forward.push_back(SelectedIndex(f));
        b = SetChoice(b, NextChoice(b, false));
        backward.push_back(SelectedIndex(b));
    }
    EXPECT_EQ(forward, (std::vector<int>{2, 3, 1, 2}));
    EXPECT_EQ(backward, (std::vector<int>{3, 2, 1, 3}));
    EXPECT_EQ(NextChoice("Redeal Hand", true), 0);
    EXPECT_EQ(NextChoice("Odd`K`A`a`0", true), 1);   // a row showing no choice starts at the first
}

// A text matches a pair by its value or its caption, and a text that matches nothing falls back to
// the first pair. A leading ^ on the chosen caption marks a disabled choice, so the row that
// chooses Seven shows none.
TEST(OptionRows, AValueSelectsItsChoice) {
    const std::string row = "Auto hint?`AH`Yes`Y`No`N`1";
    EXPECT_EQ(ChoiceForValue(row, "N"), 2);
    EXPECT_EQ(ChoiceForValue(row, "No"), 2);   // the caption counts too
    EXPECT_EQ(ChoiceForValue(row, "maybe"), 1);
    EXPECT_TRUE(ShowsDisabledChoice("Deal`DL`^Ten`10`Seven`7`1"));
    EXPECT_FALSE(ShowsDisabledChoice("Deal`DL`^Ten`10`Seven`7`2"));
}
