#pragma once
// The news text of the online configuration: its date, the links in it, the
// banner to show and the window's caption. Standard library only.
#include <string>
#include <string_view>
#include <vector>

struct NewsLink {
    size_t start = 0, length = 0;   // bytes into the text
    std::string address;            // what a click opens (http(s) or mailto only)
};

// The links of a text: "http://", "www.", "ftp://", "mailto://" up to the next
// blank or line break, and e-mail addresses around an "@" with a "." after it.
// Only those that may be opened get an address; the others are left as text.
std::vector<NewsLink> FindNewsLinks(std::string_view text);

// The banner's file name: the base name, with a number 2..n appended when the
// service has n > 1 banners and the draw (1..n) says so.
std::string NewsBannerName(std::string_view base, int banners, int draw);

// A date as the news and the settings write it ("December 13, 2026"), as
// yyyymmdd; 0 when it is not one.
int NewsDateNumber(std::string_view text);

// "Dec 13 Online News - " + title, from the news's first line.
std::string NewsCaption(std::string_view newsText, std::string_view title);
