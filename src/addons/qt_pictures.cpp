#include "addons/qt_pictures.h"

#include "addons/print_layout.h"
#include "addons/search_path.h"
#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/runtime.h"
#include "core/startup.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const char* const kTagProperty = "tag";

std::string Variant150(const std::string& file) {
    size_t dot = file.find_last_of('.');
    size_t slash = file.find_last_of("\\/");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file + "150";
    return file.substr(0, dot) + "150" + file.substr(dot);
}

}  // namespace

bool SafeFindLoadPicture(QLabel& target, const std::string& given, bool flgLarge) {
    std::string name = given;
    if (size_t star = name.find('*'); star != std::string::npos) name = name.substr(star + 1);
    std::string file = FindGameFile(name);
    std::error_code ec;
    const bool large = flgLarge && g_sngGfxScale >= 1.5f && !target.objectName().contains(QStringLiteral("Unscaled"));
    if (large && !file.empty()) {
        std::string variant = Variant150(file);
        if (fs::is_regular_file(variant, ec)) file = variant;
    }
    const QString tag = target.property(kTagProperty).toString();
    if (!target.pixmap().isNull() && (tag == QString::fromStdString(file) || tag == QString::fromStdString(given)))
        return true;
    if (file.empty()) {
        if (g_flgLoadingToRound) target.clear();
        return false;
    }
    target.resize(large && file.find("150.") != std::string::npos ? QSize(150, 150) : QSize(100, 100));
    if (HasGame() && Game().Eng && Game().Eng->m_strGameState.find("Startup") != std::string::npos)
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
    DeleteSetting("Profile", "DeleteCorruptPic");
    if (ok) target.update();
    return ok;
}

void PrintTextFile(const std::string& path) {
    const char* problem = "I am having problems printing.  Is the printer connected and ready?  Aborting print.";
    std::ifstream in(path, std::ios::binary);
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!in || info.isNull()) {
        ShowMessage(problem);
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    QPrinter printer(info);
    QPainter painter;
    if (!painter.begin(&printer)) {
        ShowMessage(problem);
        return;
    }
    QFont font(QStringLiteral("Courier New"), 12);
    painter.setFont(font);
    const int lineHeight = painter.fontMetrics().lineSpacing();
    const int pageHeight = painter.viewport().height();
    bool firstPage = true;
    for (const PrintPage& page : PagesForPrint(text.str())) {
        if (!firstPage && !printer.newPage()) {
            ShowMessage(problem);
            break;
        }
        firstPage = false;
        int y = lineHeight;
        for (const std::string& line : page) {
            if (y > pageHeight) {   // a long page flows on to the next sheet
                printer.newPage();
                y = lineHeight;
            }
            painter.drawText(0, y, QString::fromStdString(line));
            y += lineHeight;
        }
    }
    painter.end();
}
