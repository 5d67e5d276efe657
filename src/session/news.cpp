/*
 * Reads the online news text: it finds link spans and gives each an address that may be opened,
 * picks the banner's file name, parses a leading "Month day, year" date into a yyyymmdd number and
 * builds the caption from it. Link finding runs the fixed markers first and the "@" search after,
 * each skipping spots an earlier span covers.
 */
#include "session/news.h"

#include "core/text_util.h"

#include <array>
#include <cctype>

namespace {

constexpr std::array<const char*, 12> kMonths{"january", "february", "march",     "april",   "may",      "june",
                                              "july",    "august",   "september", "october", "november", "december"};

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string SafeLink(std::string address) {
    const std::string low = ToLowerAscii(address);
    if (low.rfind("http://", 0) == 0 || low.rfind("https://", 0) == 0) return address;
    if (low.rfind("www.", 0) == 0) return "http://" + address;
    if (low.rfind("mailto://", 0) == 0) return "mailto:" + address.substr(9);
    if (low.rfind("mailto:", 0) == 0) return address;
    return {};
}

}  // namespace

std::vector<NewsLink> FindNewsLinks(std::string_view text) {
    std::vector<NewsLink> links;
    const std::string low = ToLowerAscii(text);
    auto taken = [&](size_t at) {
        for (const NewsLink& l : links)
            if (at >= l.start && at < l.start + l.length) return true;
        return false;
    };
    auto endOf = [&](size_t from) {
        size_t end = from;
        while (end < text.size() && !Blank(text[end])) ++end;
        // A sentence's full stop or comma is not part of the address.
        while (end > from && std::string_view(".,;:!?)").find(text[end - 1]) != std::string_view::npos) --end;
        return end;
    };
    for (const char* marker : {"http://", "https://", "www.", "ftp://", "mailto://"}) {
        for (size_t at = low.find(marker); at != std::string::npos; at = low.find(marker, at + 1)) {
            if (taken(at) || (at > 0 && !Blank(text[at - 1]) && std::string_view(marker) == "www.")) continue;
            const size_t end = endOf(at);
            links.push_back({at, end - at, SafeLink(std::string(text.substr(at, end - at)))});
        }
    }
    for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + 1)) {
        if (taken(at)) continue;
        size_t start = at;
        while (start > 0 && !Blank(text[start - 1])) --start;
        const size_t end = endOf(at);
        const std::string_view word = text.substr(start, end - start);
        const size_t dot = word.find('.', at - start);
        if (start == at || dot == std::string_view::npos || dot + 1 >= word.size()) continue;
        links.push_back({start, end - start, "mailto:" + std::string(word)});
    }
    return links;
}

std::string NewsBannerName(std::string_view base, int banners, int draw) {
    std::string name(base);
    // Draw 1 or a draw past the count keeps the base name: base "banner", 3 banners, draw 2 gives
    // "banner2".
    if (banners > 1 && draw > 1 && draw <= banners) name += std::to_string(draw);
    return name;
}

int NewsDateNumber(std::string_view text) {
    const std::string s = ToLowerAscii(text);
    size_t month = 0;
    for (; month < kMonths.size(); ++month)
        if (s.rfind(kMonths[month], 0) == 0) break;
    if (month == kMonths.size()) return 0;
    size_t at = std::string(kMonths[month]).size();
    while (at < s.size() && s[at] == ' ') ++at;
    int day = 0, year = 0;
    while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at])) && day < 100) day = day * 10 + (s[at++] - '0');
    if (at >= s.size() || s[at] != ',') return 0;
    ++at;
    while (at < s.size() && s[at] == ' ') ++at;
    int digits = 0;
    while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at])) && digits < 4) year = year * 10 + (s[at++] - '0'), ++digits;
    if (day < 1 || day > 31 || digits != 4) return 0;
    // "December 13, 2026" gives 2026 * 10000 + 12 * 100 + 13 = 20261213.
    return year * 10000 + static_cast<int>(month + 1) * 100 + day;
}

std::string NewsCaption(std::string_view newsText, std::string_view title) {
    const std::string_view first = newsText.substr(0, newsText.find_first_of("\r\n"));
    const int date = NewsDateNumber(first);
    std::string caption;
    if (date) {
        // A nonzero date always holds a month 1..12, so the index is in range; December becomes
        // "Dec" and the day keeps no leading zero, as in "Dec 13 ".
        std::string month = kMonths[static_cast<size_t>(date / 100 % 100 - 1)];
        month[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(month[0])));
        caption = month.substr(0, 3) + " " + std::to_string(date % 100) + " ";
    }
    return caption + "Online News - " + std::string(title);
}
