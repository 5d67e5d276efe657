#pragma once
// Loading pictures safely along the search path, and printing text files.
#include "core/host.h"

#include <QLabel>
#include <QPrinter>
#include <string>

// Shows the picture named (a game file name, or a "factor*path" tag) in the
// target; the 150% variant when allowed and the table is drawn large. A file the
// loader rejects is renamed ".bad" so it is never tried again. True when the
// target shows the picture afterwards.
bool SafeFindLoadPicture(QLabel& target, const std::string& name, bool flgLarge);
// Prints a text file: the system's print dialog over the parent, then the text on
// the printer chosen. Shows nothing itself; the caller tells the person how it went.
PrintOutcome PrintTextFile(const std::string& path, QWidget* parent = nullptr);
// Lays a text out on a printer already set up: a fixed-pitch font (Courier New 12,
// smaller when the longest line would not fit across the page), a line feed ends a
// line and "^" a page (see print_layout.h). False when the printer refused.
bool PrintTextOn(QPrinter& printer, const std::string& text);
// Writes a text file as a PDF document laid out as it would print (A4, the same
// font and pages). False when the text could not be read or the PDF not written.
bool SaveTextAsPdf(const std::string& textPath, const std::string& pdfPath);
