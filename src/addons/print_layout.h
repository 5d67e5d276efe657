#pragma once
// How a text file is laid out for the printer: a line feed ends a line, a "^"
// ends the line with "=" and starts a new page; everything else (a carriage
// return too) belongs to the line.
#include <string>
#include <vector>

using PrintPage = std::vector<std::string>;
std::vector<PrintPage> PagesForPrint(const std::string& text);
