// A skin on the real table: the drawn table changes with it, and the same skin
// exported and applied again draws the very same table.
#include "addons/skin_apply.h"
#include "addons/skin_file.h"
#include "addons/zip_archive.h"
#include "core/clsEngRummy.h"
#include "core/runtime.h"
#include "options/clsOpts.h"
#include "sound/sound_form.h"
#include "table/clsPlayer.h"
#include "qt_table_window.h"

#include <QApplication>
#include <QImage>
#include <QTimer>

#include <array>
#include <fstream>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A picture of one colour with a light cross, so a wrong picture cannot pass for it.
void WritePicture(const fs::path& p, int w, int h, QColor colour) {
    fs::create_directories(p.parent_path());
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    for (int x = 0; x < w; ++x) img.setPixelColor(x, h / 2, Qt::white);
    for (int y = 0; y < h; ++y) img.setPixelColor(w / 2, y, Qt::white);
    QVERIFY(img.save(QString::fromStdString(p.string())));
}

// The table's own host, except that the save dialog answers with a set file
// (the file dialog is not what is under test here).
struct SavingHost : QtHost {
    using QtHost::QtHost;
    std::string answer;
    std::string ChooseSaveFile(const std::string&, const std::string&, const std::string&, const std::string&) override {
        return answer;
    }
};

struct SkinTable {
    TempDir dir;
    SavingHost host;
    GameScope scope;
    SkinTable() : host(dir.path() / "Gin", CRESTGIN_DATA, dir.path() / "cfg"), scope(host) { scope.objects().CreateAll(); }
};

}  // namespace

class FrmSkinsTest : public QObject {
    Q_OBJECT
private slots:
    void anExportedSkinAppliedAgainDrawsTheSameTable() {
        qputenv("SDL_AUDIODRIVER", "dummy");
        SkinTable fixture;
        Game().Player->SetNotPlayingFlags();
        frmView& view = fixture.host.View();
        QVERIFY(ShowAt(view, 900, 700));
        // The game's own look first, which also seats the level's characters as every return to it does.
        ApplySkin("..\\Common Files\\Skins\\<none>");
        const QImage own = view.grab().toImage();

        const fs::path skins = fixture.dir.path() / "Common Files" / "Skins";
        const fs::path src = fixture.dir.path() / "src";
        WritePicture(src / "Tables" / "Harbour.png", 320, 240, QColor(20, 60, 140));
        WritePicture(src / "Images" / "RopeFrame.png", 90, 90, QColor(150, 110, 40));
        std::array<std::string, kSkinEntries> e;
        e.fill("<default>");
        e[0] = "SKIN - HARBOUR skin version 7 built using a test";
        e[9] = "RopeFrame.png";
        e[21] = "Harbour.png";
        std::vector<std::string> labels;
        for (int i = 0; i < SoundForm::NUM_SLOTS; ++i) labels.push_back(SoundForm::SlotLabel(i));
        fs::create_directories(src / "Skins");
        {
            std::ofstream out(src / "Skins" / "Skin - Harbour.thm", std::ios::binary);
            out << WriteSkinFile(e, labels, "help");
        }
        std::string error;
        fs::create_directories(skins);
        QVERIFY2(ZipFolder(src.string(), (skins / "Skin - Harbour.zip").string(), error), error.c_str());

        ApplySkin("..\\Common Files\\Skins\\Skin - Harbour");
        QCOMPARE(QString::fromStdString(Game().Opts->GetOpt("Table")), QStringLiteral("Harbour.png"));
        const QImage skinned = view.grab().toImage();
        QVERIFY(skinned != own);

        const fs::path copy = skins / "Skin - Copy.zip";
        fixture.host.answer = copy.string();
        // The congratulations are closed as they show.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] { fixture.host.CloseOpenDialogs(); });
        closer.start(50);
        ExportSkin();
        closer.stop();
        QVERIFY(fs::exists(copy));
        ApplySkin("..\\Common Files\\Skins\\<none>");
        QVERIFY(view.grab().toImage() != skinned);
        ApplySkin("..\\Common Files\\Skins\\Skin - Copy");
        QCOMPARE(QString::fromStdString(GetSetting("Skin", "Current")), QStringLiteral("Skin - Copy"));
        QVERIFY(view.grab().toImage() == skinned);
    }
};

QTEST_MAIN(FrmSkinsTest)
#include "frmSkins_test.moc"
