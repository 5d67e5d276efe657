// Draws every picture the program shows and lays out its folders.
// Usage: artgen RUN_DIR   (writes RUN_DIR/Gin, RUN_DIR/Common Files and RUN_DIR/contact-sheet.png)
//        artgen --list    (prints the names of the pictures it draws, one a line)
//        artgen --catalogue DIR   (the add-on catalogue's content folders: DIR/plugins/<add-on>/...,
//                                  DIR/skins/<add-on>/... and DIR/previews/<add-on>.png)
//        artgen --icons DIR NAME  (the desktop icon as DIR/hicolor/<N>x<N>/apps/NAME.png at the
//                                  usual sizes and DIR/hicolor/scalable/apps/NAME.svg)
#include "art.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace {

// The game names pictures "X.gif"; we keep them as "X.png" beside where "X.gif" would be.
QString PngPath(const QString& root, const QString& name) {
    QString rel = name;
    rel.replace('\\', '/');
    rel = rel.left(rel.lastIndexOf('.')) + ".png";
    return root + "/" + rel;
}

bool Save(const QImage& img, const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!img.save(path, "PNG")) {
        std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: artgen RUN_DIR | --list | --catalogue DIR | --icons DIR NAME\n");
        return 2;
    }
    if (QString::fromLocal8Bit(argv[1]) == "--icons") {
        if (argc < 4) return 2;
        const QString dir = QString::fromLocal8Bit(argv[2]) + QStringLiteral("/hicolor/");
        const QString name = QString::fromLocal8Bit(argv[3]);
        bool ok = true;
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512})
            ok &= Save(art::DrawIcon(size), dir + QStringLiteral("%1x%1/apps/").arg(size) + name + QStringLiteral(".png"));
        QDir().mkpath(dir + QStringLiteral("scalable/apps"));
        QFile svg(dir + QStringLiteral("scalable/apps/") + name + QStringLiteral(".svg"));
        ok &= svg.open(QIODevice::WriteOnly | QIODevice::Truncate) && svg.write(art::IconSvg().toUtf8()) > 0;
        if (!ok) std::fprintf(stderr, "artgen: cannot write the icons under %s\n", qPrintable(dir));
        return ok ? 0 : 1;
    }
    if (QString::fromLocal8Bit(argv[1]) == "--catalogue") {
        if (argc < 3) return 2;
        const QString dir = QString::fromLocal8Bit(argv[2]);
        bool ok = true;
        for (const art::Picture& pic : art::DrawCatalogue()) ok &= Save(pic.image, PngPath(dir, pic.name));
        return ok ? 0 : 1;
    }
    art::Pictures all;
    art::DrawCards(all);
    art::DrawBacksAndTables(all);
    art::DrawFramesAndButtons(all);
    art::DrawFaces(all);
    art::DrawMisc(all);
    art::DrawMenus(all);

    if (QString::fromLocal8Bit(argv[1]) == "--list") {
        for (const art::Picture& pic : all) std::printf("%s\n", qPrintable(pic.name));
        return 0;
    }

    QDir run(QString::fromLocal8Bit(argv[1]));
    const QString gin = run.filePath(QStringLiteral("Gin"));
    const QString common = run.filePath(QStringLiteral("Common Files"));
    for (const char* folder : {"Images", "Faces", "Faces/Happy", "Sounds", "midi", "Decks", "Cards", "Tables",
                               "Taunts", "SaveGame/Gin"})
        QDir().mkpath(gin + "/" + folder);
    for (const char* folder : {"Images", "Skins/Faces/Happy", "Plugins"}) QDir().mkpath(common + "/" + folder);

    bool ok = true;
    for (const art::Picture& pic : all) ok &= Save(pic.image, PngPath(gin, pic.name));
    ok &= Save(art::ContactSheet(all), run.filePath(QStringLiteral("contact-sheet.png")));
    return ok ? 0 : 1;
}
