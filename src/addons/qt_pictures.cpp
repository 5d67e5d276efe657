/*
 * Loads pictures into Qt labels along the game's search path and prints text files or writes them
 * as PDF. SafeFindLoadPicture resolves the name, prefers a 150% variant on a large table, and
 * skips loading when the label's tag shows it already holds that file. Before a load it records
 * the file in the settings and clears the record afterwards, so only a crash during loading leaves
 * the record behind. PrintTextFile and SaveTextAsPdf each read the whole file and hand it to
 * PrintTextOn, which splits it with PagesForPrint and draws it one line height at a time.
 */
#include "addons/qt_pictures.h"
#include "platform/qt_dialog_run.h"

#include "addons/print_layout.h"
#include "addons/search_path.h"
#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/runtime.h"
#include "core/startup.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPrintDialog>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The label property that holds the path last shown in it; it is compared before loading so a
// repeated request does no work.
const char* const kTagProperty = "tag";

// Puts "150" before the extension, so "Faces\Bob.gif" becomes "Faces\Bob150.gif"; with no dot, or
// a dot only inside a folder name, it is appended, so "C:\a.b\pic" gives "C:\a.b\pic150".
std::string Variant150(const std::string& file) {
    size_t dot = file.find_last_of('.');
    size_t slash = file.find_last_of("\\/");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file + "150";
    return file.substr(0, dot) + "150" + file.substr(dot);
}

}  // namespace

bool SafeFindLoadPicture(QLabel& target, const std::string& given, bool flgLarge) {
    std::string name = given;
    // A "factor*path" tag keeps only what follows the first star.
    if (size_t star = name.find('*'); star != std::string::npos) name = name.substr(star + 1);
    std::string file = FindGameFile(name);
    std::error_code ec;
    // The large variant needs the caller's flag, a graphics scale of at least 1.5 and a label
    // whose object name lacks "Unscaled"; the variant is used only when that file exists.
    const bool large = flgLarge && g_sngGfxScale >= 1.5f && !target.objectName().contains(QStringLiteral("Unscaled"));
    if (large && !file.empty()) {
        std::string variant = Variant150(file);
        if (fs::is_regular_file(variant, ec)) file = variant;
    }
    const QString tag = target.property(kTagProperty).toString();
    // A label that already has a pixmap tagged with the resolved path or with the name as given
    // returns true without reading the disk.
    if (!target.pixmap().isNull() && (tag == QString::fromStdString(file) || tag == QString::fromStdString(given)))
        return true;
    if (file.empty()) {
        // A missing file leaves the old picture in place, except while a saved game is loading
        // into a round.
        if (g_flgLoadingToRound) target.clear();
        return false;
    }
    // The label is sized before loading, 150 by 150 for a found large variant (its path contains
    // "150.") and 100 by 100 otherwise; a successful load then resizes it to the picture.
    target.resize(large && file.find("150.") != std::string::npos ? QSize(150, 150) : QSize(100, 100));
    if (HasGame() && Game().Eng && Game().Eng->IsStartingUp())
        WriteStartupLog("SafeFindLoadPicture: Loading " + file + "...");
    // If loading this file brings the process down, the next start renames it.
    SaveSetting("Profile", "DeleteCorruptPic", file);
    target.clear();
    bool ok = false;
    if (!file.empty() && file.back() != '\\' && file.back() != '/') {
        QPixmap picture(QString::fromStdString(file));
        if (!picture.isNull()) {
            target.setPixmap(picture);
            target.resize(picture.size());
            target.setProperty(kTagProperty, QString::fromStdString(file));
            ok = true;
        } else if (!CommandLineHas("multiple")) {
            // Another copy may be showing it; only a single copy cleans up.
            std::string bad = file.size() > 4 ? file.substr(0, file.size() - 4) + ".bad" : file + ".bad";
            fs::remove(bad, ec);
            fs::rename(file, bad, ec);
        }
    }
    // Reached whether or not the load worked, so the record survives only when the process dies
    // inside the load.
    DeleteSetting("Profile", "DeleteCorruptPic");
    if (ok) target.update();
    return ok;
}

bool PrintTextOn(QPrinter& printer, const std::string& text) {
    const std::vector<PrintPage> pages = PagesForPrint(text);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // Courier New 12 as long as the longest line fits across the page; smaller when not.
    const QRect area = painter.viewport();
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // Starts at 1 so that an empty text still gives a width to measure.
    size_t longest = 1;
    for (const PrintPage& page : pages)
        for (const std::string& line : page) longest = std::max(longest, line.size());
    qreal size = 12;
    // Steps down from 12 by half a point and measures a row of "M"s as long as the longest line;
    // if nothing fits, the loop stops at 6 and that size is used anyway.
    for (; size > 6; size -= 0.5) {
        font.setPointSizeF(size);
        if (QFontMetricsF(font, &printer).horizontalAdvance(QString(static_cast<qsizetype>(longest), QLatin1Char('M'))) <= area.width())
            break;
    }
    font.setPointSizeF(size);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &printer);
    const qreal lineHeight = metrics.lineSpacing();
    bool ok = true;
    bool firstPage = true;
    for (const PrintPage& page : pages) {
        // Each "^" page starts a new sheet even when the sheet before still had room.
        if (!firstPage && !printer.newPage()) {
            ok = false;
            break;
        }
        firstPage = false;
        // The first baseline sits one ascent below the top of the printable area, and it goes back
        // there on every new sheet.
        qreal y = metrics.ascent();
        for (const std::string& line : page) {
            if (y > area.height()) {   // a long page flows on to the next sheet
                if (!printer.newPage()) {
                    ok = false;
                    break;
                }
                y = metrics.ascent();
            }
            painter.drawText(QPointF(0, y), QString::fromStdString(line));
            y += lineHeight;
        }
        if (!ok) break;
    }
    // The painter is ended even after a failure so it lets go of the printer; the result is false
    // when either step failed.
    return painter.end() && ok;
}

bool SaveTextAsPdf(const std::string& textPath, const std::string& pdfPath) {
    std::ifstream in(textPath, std::ios::binary);
    // Checked before any printer is set up, so an unreadable text or an empty target name writes
    // nothing.
    if (!in || pdfPath.empty()) return false;
    std::ostringstream text;
    text << in.rdbuf();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdfPath));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    printer.setDocName(QString::fromStdString(std::filesystem::path(textPath).filename().string()));
    if (!PrintTextOn(printer, text.str())) return false;
    std::error_code ec;
    // Success also requires a PDF of non-zero size on disk once painting is done.
    return std::filesystem::file_size(pdfPath, ec) > 0 && !ec;
}

PrintOutcome PrintTextFile(const std::string& path, QWidget* parent) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return PrintOutcome::Failed;
    std::ostringstream text;
    text << in.rdbuf();
    // Checked after reading, so a file that cannot be read reports Failed even on a machine with
    // no printer.
    if (QPrinterInfo::availablePrinters().isEmpty()) return PrintOutcome::NoPrinter;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    printer.setDocName(QString::fromStdString(std::filesystem::path(path).filename().string()));
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print hands"));
    // Anything but OK, closing the dialog included, counts as a cancel and prints nothing.
    if (RunDialog(dialog) != QDialog::Accepted) return PrintOutcome::Cancelled;
    return PrintTextOn(printer, text.str()) ? PrintOutcome::Printed : PrintOutcome::Failed;
}
