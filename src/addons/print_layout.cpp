/*
 * Splits text into printer pages at line feeds and "^" marks; carriage returns are left out of the
 * line, so "a\r\nb" gives the lines "a" and "b".
 */
#include "addons/print_layout.h"

std::vector<PrintPage> PagesForPrint(const std::string& text) {
    std::vector<PrintPage> pages(1);
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            pages.back().push_back(line);
            line.clear();
        } else if (c == '^') {
            pages.back().push_back(line + "=");
            line.clear();
            pages.emplace_back();
        } else if (c != '\r') {
            // A carriage return belongs to the line but prints as nothing.
            line += c;
        }
    }
    // A last line with no line feed still prints, but an empty one is dropped, so "ab\n" gives one
    // page holding just "ab".
    if (!line.empty()) pages.back().push_back(line);
    return pages;
}
