// The add-on catalogue of our generated site, served by lighttpd on 127.0.0.1:
// every listed add-on is fetched with the download client, installed as the
// add-on manager installs it, and then found where the game looks for it.
#include "addons/addon_install.h"
#include "addons/clsDownload.h"
#include "addons/frmPlugin.h"
#include "addons/plugin_manager.h"
#include "addons/key_value.h"
#include "addons/search_path.h"
#include "addons/skin_apply.h"
#include "addons/skin_file.h"
#include "addons/zip_archive.h"
#include "ai/character_text.h"
#include "ai/clsBot.h"
#include "core/clsDeck.h"
#include "core/host_services.h"
#include "core/runtime.h"
#include "platform/program_folder.h"
#include "session/online_service.h"
#include "table/clsTable.h"
#include "table/table_background.h"
#include "qt_table_window.h"
#include "support/four_seat_deal.h"
#include "test_support.h"
#include "support/local_server.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

// Splits text into its non-empty lines, taking a final line that has no newline as running to the
// end. A trailing CR is cut from each line, so "a\r\n\r\nb" gives {"a", "b"}. The CR-only line is
// dropped too, because it is empty once its CR is gone.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// True when some choice's file equals the given path exactly, e.g. "\Cards\Parlour.png". No case
// folding or slash conversion is done.
bool Listed(const std::vector<PictureChoice>& list, const std::string& file) {
    return std::any_of(list.begin(), list.end(), [&](const PictureChoice& c) { return c.file == file; });
}

// A plain text-prefix test of the found path against the folder's string form. An empty path,
// which is what the lookups give when nothing was found, never counts as under any folder.
bool Under(const std::string& file, const fs::path& folder) {
    return !file.empty() && QString::fromStdString(file).startsWith(QString::fromStdString(folder.string()));
}

// The average colour of a picture.
QColor Average(const QImage& img) {
    // Sums each channel over every pixel, then divides by the pixel count and truncates to int. A
    // picture half (200,0,0) and half (0,0,0) averages to (100,0,0).
    double r = 0, g = 0, b = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            r += c.red();
            g += c.green();
            b += c.blue();
        }
    const double n = double(img.width()) * img.height();
    return QColor(int(r / n), int(g / n), int(b / n));
}

// Every channel must lie within the tolerance, inclusive. With 24, (100,50,50) is near (124,26,74)
// but not near (125,50,50).
bool Near(QColor a, QColor b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The share of a grid of points over the window whose colour is near the felt's.
double FeltShare(const QImage& shot, QColor felt) {
    // Samples an 11 by 11 grid of 121 points at twelfths of the width and height, skipping the
    // edges at 0 and 12/12. On a 900-wide shot the columns run from x=75 to x=825 in steps of 75.
    // The result is the fraction of points within 24 of the felt colour.
    int near = 0, total = 0;
    for (int gy = 1; gy < 12; ++gy)
        for (int gx = 1; gx < 12; ++gx, ++total) {
            const int x = shot.width() * gx / 12, y = shot.height() * gy / 12;
            if (Near(shot.pixelColor(x, y), felt, 24)) ++near;
        }
    return double(near) / total;
}

}  // namespace

// Serves a copy of the generated site from a local lighttpd for the whole run. Each test slot
// fetches from it or points the add-on manager at it. The server started in initTestCase is what
// every later slot relies on.
class QtCatalogueTest : public QObject {
    Q_OBJECT

    TempDir root;
    // The site's copy inside the temporary root, which lighttpd serves and the manager test reads
    // its expected listing from.
    fs::path docs;
    // The lighttpd process, held for the whole run and stopped in cleanupTestCase.
    QProcess web;
    // Chosen by FreePort when the server is set up; Url and the manager's service address both
    // build on it.
    int port = 0;

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + "/" + path; }

    // Fetches one file of the site into the downloads folder of the program; "" when it failed.
    std::string Fetch(const std::string& path) {
        // Only the file name is kept, so every fetch lands flat in Downloads. A later fetch of the
        // same name overwrites an earlier one, which is why each file is read or installed before
        // the next is fetched.
        const fs::path target = GameFileWritable("Downloads\\" + fs::path(path).filename().string());
        clsDownload d;
        if (!d.GetFileFull(target.string(), Url(path), false, -1, false)) return {};
        return target.string();
    }

private slots:
    // Skips the whole suite when lighttpd is absent, rather than failing it. Then it serves a copy
    // of the site, so the original tree is never touched.
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("lighttpd")).isEmpty() &&
            !QFileInfo::exists(QStringLiteral("/usr/sbin/lighttpd")))
            QSKIP("lighttpd is needed to serve the catalogue (scripts/setup.sh installs it)");
        docs = root.path() / "site";
        fs::copy(CRESTGIN_SITE, docs, fs::copy_options::recursive);
        port = FreePort();
        const fs::path conf = root.path() / "lighttpd.conf";
        // Listings and descriptions are served as text/plain and pages as text/html. The "" key
        // gives every other extension (zip, png, mid) the octet-stream type.
        WriteFile(conf, LighttpdConf(docs, port,
                        "mimetype.assign = ( \".txt\" => \"text/plain\", \".html\" => \"text/html\", \"\" => \"application/octet-stream\" )\n"));
        // "-D" keeps lighttpd in the foreground, so QProcess owns it and terminate stops the
        // server itself.
        web.start(QStringLiteral("lighttpd"), {QStringLiteral("-D"), QStringLiteral("-f"), QString::fromStdString(conf.string())});
        QVERIFY2(web.waitForStarted(5000), "lighttpd did not start");
        // Waits until the port accepts connections, so the first fetch does not race the server's
        // start-up.
        QVERIFY(WaitForPort(port));
    }
    // Asks the server to stop and gives it up to three seconds to exit.
    void cleanupTestCase() {
        web.terminate();
        web.waitForFinished(3000);
    }

    // Every listed add-on comes with its description and preview, installs, and
    // shows up where the game looks for its kind.
    void everyAddOnInstallsAndTheGameUsesIt() {
        TableWindow fixture;
        const fs::path common = fixture.dir.path() / "Common Files";
        std::map<std::string, QImage> previews;
        std::vector<std::string> plugins, skins;
        for (const char* kind : {"plugins", "skins"}) {
            const std::string listing = Fetch(std::string(kind) + "/listing.txt");
            QVERIFY2(!listing.empty(), kind);
            const std::string text = ReadFile(listing);
            // The raw file must keep its CR LF endings, which Lines then strips. A listing saved
            // with bare LF fails here before any add-on is fetched.
            QVERIFY2(text.find("\r\n") != std::string::npos, "the listing's lines end in CR LF");
            // For each listed name the description, preview and archive are fetched under the same
            // base. The description must carry Desc, Author and Updated, and the archive must
            // install before the next name is handled.
            for (const std::string& name : Lines(text)) {
                (std::string(kind) == "plugins" ? plugins : skins).push_back(name);
                const std::string base = std::string(kind) + "/" + name;
                const std::string desc = Fetch(base + ".txt");
                QVERIFY2(!desc.empty(), name.c_str());
                for (const char* key : {"Desc", "Author", "Updated"})
                    QVERIFY2(!ReadKeyValueText(ReadFile(desc), key).empty(), (name + " " + key).c_str());
                const std::string preview = Fetch(base + ".png");
                QVERIFY2(!preview.empty(), name.c_str());
                previews[name] = QImage(QString::fromStdString(preview));
                QVERIFY2(!previews[name].isNull(), name.c_str());
                const std::string zip = Fetch(base + ".zip");
                QVERIFY2(!zip.empty(), name.c_str());
                std::string message;
                QVERIFY2(InstallAddonArchive(zip, message), message.c_str());
            }
        }
        // At least six plug-ins and exactly two skins are required; the skin and manager checks
        // below depend on that count of two.
        QVERIFY(plugins.size() >= 6);
        QCOMPARE(skins.size(), size_t(2));
        // Returns the first installed plug-in whose name contains the word, ignoring case, or ""
        // when none does. An empty name would make the folder paths below point at the Plugins
        // folder itself.
        auto plugin = [&](const std::string& word) {
            for (const std::string& n : plugins)
                if (QString::fromStdString(n).contains(QString::fromStdString(word), Qt::CaseInsensitive)) return n;
            return std::string();
        };
        // Each kind the manager acts on after installing is in the catalogue.
        for (const char* word : {"Decks - ", "Tables - ", "Players - ", "Music - "}) QVERIFY2(!plugin(word).empty(), word);

        clsDeck& deck = *Game().Deck;
        // Card faces: the two-colour deck through the picture lookup and the faces chooser.
        const fs::path faces = common / "Plugins" / plugin("Two-Colour");
        // The lookup of a .gif name is expected to resolve inside the plug-in's folder. The
        // chooser, by contrast, must list the .png name.
        QVERIFY(Under(FindGameFile("\\Cards\\Parlour.gif"), faces));
        QVERIFY(Listed(deck.ListPictures("Cards"), "\\Cards\\Parlour.png"));
        // Deck backs: all three through the lookup and the deck chooser.
        const fs::path backs = common / "Plugins" / plugin("Backs");
        const std::vector<PictureChoice> backList = deck.ListPictures("Decks");
        for (const char* back : {"Lighthouse", "Anchor", "Rope Knot"}) {
            QVERIFY2(Under(FindGameFile(std::string("\\Decks\\") + back + ".gif"), backs), back);
            QVERIFY2(Listed(backList, std::string("\\Decks\\") + back + ".png"), back);
        }

        // Felts: offered by the table chooser, and the table is drawn with them.
        frmView& view = fixture.host.View();
        // The window is shown at a fixed size before any grab, so FeltShare samples the same grid
        // for every felt.
        QVERIFY(ShowAt(view, 900, 724));
        std::vector<std::string> feltLabels;
        for (const PictureChoice& c : ListTableBackgrounds()) feltLabels.push_back(c.label);
        for (const char* felt : {"Midnight Felt", "Burgundy Baize"}) {
            QVERIFY2(std::find(feltLabels.begin(), feltLabels.end(), felt) != feltLabels.end(), felt);
            const std::string file = FindGameFile(std::string("\\Tables\\") + felt + ".gif");
            QVERIFY2(Under(file, common / "Plugins"), felt);
            const QColor colour = Average(QImage(QString::fromStdString(file)));
            // Before the felt is chosen, under 5% of the grid may match its colour, so the later
            // check cannot pass on a table that already looked like it.
            QVERIFY2(FeltShare(view.grab().toImage(), colour) < 0.05, felt);
            // Switching the theme's file name and refreshing is what redraws the table. QTRY then
            // re-grabs until over half the grid matches, allowing for the redraw to arrive after
            // the event loop runs.
            Game().Table->m_theme.m_strPicTableFname = std::string(felt) + ".png";
            RefreshTable();
            double share = 0;
            QTRY_VERIFY2((share = FeltShare(view.grab().toImage(), colour)) > 0.5, qPrintable(QStringLiteral("%1: %2").arg(felt).arg(share)));
        }

        // Characters: a category of their own, each with a face and a description.
        const std::string folk = plugin("Players - ");
        // The categories come as one comma-separated string, and the plug-in's own name must
        // appear among them as a category.
        QVERIFY(QString::fromStdString(Game().Bot->GetBotCategories()).split(',').contains(QString::fromStdString(folk)));
        const fs::path folkFolder = common / "Plugins" / folk;
        // The names are read through the game's relative path form, while the bios are parsed
        // straight from the installed file. Both must agree in count and, below, in order, with
        // bios[i].slot equal to i.
        const auto names = clsBot::ReadPersNames("..\\Common Files\\Plugins\\" + folk + "\\Pers.txt");
        const std::vector<CharacterBio> bios = ParseCharacterBios(ReadFile(folkFolder / "Pers.txt"));
        QCOMPARE(bios.size(), names.size());
        std::set<std::string> seen;
        for (size_t i = 0; i < names.size(); ++i) {
            const std::string& name = names[i];
            QVERIFY2(CharacterNameRefusal(name).empty(), name.c_str());
            QCOMPARE(CleanCharacterName(name), name);
            QVERIFY2(seen.insert(name).second, name.c_str());
            QVERIFY2(!Game().Bot->IsDefaultBot(name, true), name.c_str());
            // Both the plain face and the "Happy\" variant must resolve into this plug-in's
            // folder, not to a default face elsewhere.
            QVERIFY2(Under(FindFaceFile(name), folkFolder), name.c_str());
            QVERIFY2(Under(FindFaceFile("Happy\\" + name), folkFolder), name.c_str());
            QCOMPARE(bios[i].name, name);
            QCOMPARE(bios[i].slot, int(i));
            QVERIFY(bios[i].text.size() > 40);
        }

        // Music: the tunes in the plug-in's Music folder, each a standard MIDI file.
        const fs::path music = ProgramFolder::Lookup(common / "Plugins" / plugin("Music - "), "Music");
        QVERIFY(!music.empty());
        int tunes = 0;
        for (const auto& e : fs::directory_iterator(music)) {
            const std::string midi = ReadFile(e.path());
            QVERIFY2(e.path().extension() == ".mid", e.path().filename().c_str());
            // Follows the standard MIDI header layout. "MThd" opens the file, bytes 4–7 hold the
            // header length, bytes 8–9 the format, and bytes 10–11 the track count, with the first
            // track chunk at byte 14.
            QVERIFY2(midi.size() > 100 && midi.compare(0, 4, "MThd") == 0, e.path().filename().c_str());
            const auto byte = [&](size_t i) { return static_cast<unsigned char>(midi[i]); };
            QCOMPARE(byte(7), 6u);                              // header length
            QCOMPARE(byte(9), 1u);                              // several tracks played together
            // The track count is big-endian: bytes 0x00 0x03 give 3 tracks.
            const unsigned tracks = byte(10) * 256u + byte(11);
            QVERIFY(tracks >= 2);
            QCOMPARE(midi.compare(14, 4, "MTrk"), 0);
            ++tunes;
        }
        QVERIFY(tunes >= 3);

        // Skins: kept as archives; unpacked as the applier unpacks them, every file
        // the settings file names is there.
        for (const std::string& skin : skins) {
            // Skins stay as archives after install. Here each one is unpacked into a folder of its
            // own name, and the settings file is read from that folder's Skins subfolder.
            const fs::path zip = common / "Skins" / (skin + ".zip");
            QVERIFY2(fs::exists(zip), skin.c_str());
            const fs::path folder = common / "Skins" / skin;
            std::string error;
            QVERIFY2(UnzipAll(zip.string(), folder.string(), error), error.c_str());
            QVERIFY(fs::exists(folder / "Pers.txt"));
            const std::vector<std::string> entries = ReadSkinEntries(ReadFile(folder / "Skins" / (skin + ".thm")));
            QCOMPARE(int(entries.size()), kSkinEntries);
            QCOMPARE(SkinVersionOf(entries[0]), kSkinVersion);
            QVERIFY(QString::fromStdString(entries[0]).startsWith(QString::fromStdString(skin).toUpper()));
            std::set<std::string> foldersUsed;
            // Entries are numbered from 1, so entry e is entries[e - 1]. Entry 1 is the header
            // checked above.
            for (int entry = 2; entry <= kSkinEntries; ++entry) {
                std::string value = entries[static_cast<size_t>(entry - 1)];
                // "<default>" names nothing to find, and entries 19 and 21 are not checked against
                // any folder.
                if (value == "<default>" || entry == 19 || entry == 21) continue;
                std::string sub;
                if (entry < 10) sub = "";                           // a character's name, not a file
                else if (entry == 15) sub = "Cards";
                else if (entry == 22) sub = "Tables";
                else if (entry == 23) sub = "Decks";
                else if (entry == 24) sub = "Taunts";
                else if (entry == 25) sub = "Music";
                else if (entry >= kSkinFirstSound) sub = "Sounds";
                else sub = "Images";
                // Entries 2 to 9 map to no folder, so any of them that is not "<default>" fails
                // here.
                QVERIFY2(!sub.empty(), (skin + ": a character's name " + value).c_str());
                if (sub == "Sounds") {
                    // Sound entries may begin with '-' and may omit the extension. "-Knock" is
                    // looked up as "Sounds\Knock.wav", while "Bell.ogg" is kept as it is.
                    if (value[0] == '-') value.erase(0, 1);
                    if (value.find('.') == std::string::npos) value += ".wav";
                }
                QVERIFY2(!ProgramFolder::Lookup(folder, sub + "\\" + value).empty(), (skin + ": " + sub + "\\" + value).c_str());
                foldersUsed.insert(sub);
            }
            // Each of these six folders must be named by at least one entry. Music is not
            // required.
            for (const char* sub : {"Images", "Cards", "Decks", "Tables", "Sounds", "Taunts"})
                QVERIFY2(foldersUsed.count(sub), (skin + " names nothing in " + sub).c_str());
        }

        // Each skin applied from its archive dresses the table in its own felt and deck;
        // a picture of the table under each one goes beside the other screenshots.
        DealFourSeats({"2H", "3H", "5H"});
        for (const std::string& skin : skins) {
            const fs::path folder = common / "Skins" / skin;
            // The settings must be read before the folder is removed, since the applier is
            // expected to unpack the archive again.
            const std::vector<std::string> entries = ReadSkinEntries(ReadFile(folder / "Skins" / (skin + ".thm")));
            fs::remove_all(folder);   // the applier unpacks the archive itself
            ApplySkin("..\\Common Files\\Skins\\" + skin);
            // Applying a skin records its name as the current skin setting.
            QCOMPARE(QString::fromStdString(GetSetting("Skin", "Current")), QString::fromStdString(skin));
            // Entry 22 is the felt (the Tables entry) and entry 23 the deck back, so they sit at
            // indices 21 and 22.
            const std::string felt = entries[21], back = entries[22];
            QCOMPARE(QString::fromStdString(Game().Table->m_theme.m_strPicTableFname), QString::fromStdString(felt));
            QCOMPARE(QString::fromStdString(Game().Table->m_theme.m_strDeckFname), QString::fromStdString(back));
            const std::string feltFile = FindGameFile("\\Tables\\" + felt);
            QVERIFY2(Under(feltFile, folder), feltFile.c_str());
            RefreshTable();
            QImage table;
            double share = 0;
            // The felt's average colour is taken from the file the lookup finds in the unpacked
            // skin. The grab that passes is kept for the screenshot.
            QTRY_VERIFY2((share = FeltShare(table = view.grab().toImage(), Average(QImage(QString::fromStdString(feltFile))))) > 0.5, qPrintable(QStringLiteral("%1: %2").arg(QString::fromStdString(skin)).arg(share)));
            // "Skin - Sea Blue" becomes "skin-sea-blue": lower case first, then " - " to "-", then
            // each remaining space to "-".
            QString shot = QString::fromStdString(skin).toLower();
            shot.replace(QStringLiteral(" - "), QStringLiteral("-")).replace(' ', '-');
            QDir().mkpath(QStringLiteral(CRESTGIN_SCREENSHOTS));
            QVERIFY(table.save(QStringLiteral(CRESTGIN_SCREENSHOTS "/table-%1.png").arg(shot)));
        }
        ApplySkin("..\\Common Files\\Skins\\<none>");
        QCOMPARE(QString::fromStdString(GetSetting("Skin", "Current", "<none>")), QStringLiteral("<none>"));

        // The previews side by side, for a person to look over.
        const int cellW = 220, cellH = 190, columns = 4;
        // Rows are rounded up: 9 previews in 4 columns need 3 rows, a 880 by 570 sheet.
        const int rows = int((previews.size() + columns - 1) / columns);
        QImage sheet(cellW * columns, cellH * rows, QImage::Format_RGB32);
        sheet.fill(QColor(40, 40, 44));
        QPainter p(&sheet);
        p.setPen(Qt::white);
        int i = 0;
        // Previews go in name order, as the map holds them, each captioned just below its picture.
        for (const auto& [name, img] : previews) {
            const QPoint at((i % columns) * cellW + 10, (i / columns) * cellH + 10);
            p.drawImage(at, img);
            p.drawText(QRect(at.x(), at.y() + img.height() + 4, cellW - 20, 20), Qt::AlignLeft, QString::fromStdString(name));
            ++i;
        }
        p.end();
        QDir().mkpath(QStringLiteral(CRESTGIN_SCREENSHOTS));
        QVERIFY(sheet.save(QStringLiteral(CRESTGIN_SCREENSHOTS "/catalogue.png")));
    }

    // The add-on manager over our own service: every add-on of the catalogue is
    // offered on its tab with its picture and description.
    void theManagerOffersTheCatalogue() {
        TableWindow fixture;
        // Points the manager at the local server, so its list and downloads come from the served
        // site.
        SetOnlineServiceAddress("http://127.0.0.1:" + std::to_string(port));
        const std::vector<std::string> listed = Lines(ReadFile(docs / "plugins" / "listing.txt"));
        PluginManager manager;
        frmPlugin window(manager);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.lstPlugins()->count() > 0);
        QStringList offered;
        for (int i = 0; i < window.lstPlugins()->count(); ++i) offered << window.lstPlugins()->item(i)->text();
        for (const std::string& name : listed) {
            // Music plug-ins are not required to appear in the manager's list.
            if (QString::fromStdString(name).contains(QStringLiteral("Music -"))) continue;
            QVERIFY2(offered.contains(QString::fromStdString(name)), name.c_str());
        }
        int folk = -1;
        // The first offered entry starting "Players - " is selected. The test fails if there is
        // none.
        for (int i = 0; i < offered.size() && folk < 0; ++i)
            if (offered[i].startsWith(QStringLiteral("Players - "))) folk = i;
        QVERIFY(folk >= 0);
        window.lstPlugins()->setCurrentRow(folk);
        // Selecting a row starts a download. The labels are only compared once it has finished,
        // and QTRY keeps polling in case they are filled later.
        QTRY_VERIFY(!manager.m_flgDownloading);
        const std::string desc = ReadFile(docs / "plugins" / (offered[folk].toStdString() + ".txt"));
        QTRY_COMPARE(window.lblAuthor()->text(), QStringLiteral("Author: ") + QString::fromStdString(ReadKeyValueText(desc, "Author")));
        QTRY_COMPARE(window.lblDescription()->text(), QString::fromStdString(ReadKeyValueText(desc, "Desc")));
        QVERIFY(!window.picPreview()->pixmap().isNull());
        QDir().mkpath(QStringLiteral(CRESTGIN_SCREENSHOTS));
        QVERIFY(window.grab().save(QStringLiteral(CRESTGIN_SCREENSHOTS "/plugin-manager-catalogue.png")));

        // The skins tab lists both skins of the catalogue.
        manager.ClickTab(190);
        // After the tab switch the list must hold exactly the two skins, each offered with a "Skin
        // - " prefix.
        QTRY_COMPARE(window.lstPlugins()->count(), 2);
        for (int i = 0; i < 2; ++i) QVERIFY(window.lstPlugins()->item(i)->text().startsWith(QStringLiteral("Skin - ")));
        manager.Close();
    }

    // The two-colour deck: hearts and diamonds red, clubs and spades black, unlike
    // the game's default four-colour faces.
    void theParlourDeckHasTwoColours() {
        // The archive is read straight from the site source and unpacked to a temporary folder,
        // independent of the server and of the install done above.
        const QString zip = QStringLiteral(CRESTGIN_SITE "/plugins/Decks - Parlour Two-Colour.zip");
        TempDir out;
        std::string error;
        QVERIFY2(UnzipAll(zip.toStdString(), (out.path() / "deck").string(), error), error.c_str());
        const QImage parlour(QString::fromStdString((out.path() / "deck" / "Cards" / "Parlour.png").string()));
        const QImage modern(QStringLiteral(CRESTGIN_DATA "/Cards/Modern.png"));
        QVERIFY(!parlour.isNull());
        QVERIFY(!modern.isNull());
        // The middle of each suit's ace (column 12; rows diamonds, clubs, hearts, spades).
        const auto ink = [](const QImage& sheet, int suitRow) {
            // The sheet is split into 14 columns and 4 rows. The sample is the centre of column 12
            // in the given suit row; with a width of 1036, w is 74 and x is 925.
            const int w = sheet.width() / 14, h = sheet.height() / 4;
            return sheet.pixelColor(12 * w + w / 2, suitRow * h + h / 2);
        };
        // Strict thresholds: red needs a strong red channel with little green and blue, and black
        // needs all three channels under 50.
        const auto red = [](QColor c) { return c.red() > 150 && c.green() < 70 && c.blue() < 80; };
        const auto black = [](QColor c) { return c.red() < 50 && c.green() < 50 && c.blue() < 50; };
        struct Case {
            int row;
            bool isRed;
        } cases[] = {{0, true}, {1, false}, {2, true}, {3, false}};
        for (const Case& c : cases) {
            const QColor got = ink(parlour, c.row);
            QVERIFY2(c.isRed ? red(got) : black(got), qPrintable(QStringLiteral("row %1: %2").arg(c.row).arg(got.name())));
        }
        // The same samples tell the default faces apart: their diamonds and clubs are neither.
        QVERIFY(!red(ink(modern, 0)));
        // The default sheet's diamonds must fail the red test and its clubs the black test. This
        // shows the same samples do tell the two decks apart.
        QVERIFY(!black(ink(modern, 1)));
    }
};

// Creates the application, runs each private slot in turn and returns the failure count. The moc
// include is needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(QtCatalogueTest)
#include "qt_catalogue_test.moc"
