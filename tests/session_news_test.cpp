// The news text's links, dates, banner and caption.
#include "session/news.h"

#include <gtest/gtest.h>

// FindNewsLinks reports each link as a start and length into the text plus the address that may
// open. The span leaves out trailing punctuation such as the comma after "/a". An ftp link is
// still found but gets an empty address. "not@this" and the javascript text are not found at all.
TEST(News, LinksAreFoundAndOnlySafeOnesOpen) {
    const std::string text =
        "See http://gin.example.org/a, or www.example.org. Mail help@example.org or mailto://me@x.org; "
        "ftp://files.example.org/f and not@this nor javascript:alert(1).";
    const auto links = FindNewsLinks(text);
    std::vector<std::pair<std::string, std::string>> got;
    for (const NewsLink& l : links) got.emplace_back(text.substr(l.start, l.length), l.address);
    // The expected order is not the order in which the links appear in the text, so this
    // comparison also fixes the order in which FindNewsLinks returns them.
    const std::vector<std::pair<std::string, std::string>> want = {
        {"http://gin.example.org/a", "http://gin.example.org/a"},
        {"www.example.org", "http://www.example.org"},
        {"ftp://files.example.org/f", ""},
        {"mailto://me@x.org", "mailto:me@x.org"},
        {"help@example.org", "mailto:help@example.org"},
    };
    EXPECT_EQ(got, want);
}

TEST(News, DatesBannersAndCaption) {
    // A "Month D, YYYY" date becomes the number YYYYMMDD, so dates compare as plain integers. Any
    // form that is off, including a missing comma, day 0 or a two-digit year, gives 0.
    EXPECT_EQ(NewsDateNumber("December 13, 2026"), 20261213);
    EXPECT_EQ(NewsDateNumber("January 1, 1990"), 19900101);
    for (const char* bad : {"", "Smarch 1, 2020", "December 13 2026", "December 0, 2026", "May 5, 26"}) EXPECT_EQ(NewsDateNumber(bad), 0) << bad;
    EXPECT_LT(NewsDateNumber("January 1, 1990"), NewsDateNumber("December 1, 2026"));

    EXPECT_EQ(NewsBannerName("news", 1, 1), "news");
    EXPECT_EQ(NewsBannerName("news", 0, 3), "news");
    EXPECT_EQ(NewsBannerName("news", 4, 1), "news");
    EXPECT_EQ(NewsBannerName("news", 4, 3), "news3");

    // When the first line is a date, the caption starts with the short month and the day with no
    // leading zero; otherwise there is no date prefix.
    EXPECT_EQ(NewsCaption("December 1, 2026\r\nHello", "Crestmark Gin"), "Dec 1 Online News - Crestmark Gin");
    EXPECT_EQ(NewsCaption("Hello", "Crestmark Gin"), "Online News - Crestmark Gin");
}
