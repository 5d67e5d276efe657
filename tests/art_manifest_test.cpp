// The generated pictures against the list of every picture the program names.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QTextStream>

#include <cstdlib>

namespace {

// Reads ART_MANIFEST as one name per line, trimmed, skipping blank lines and lines that start with
// '#'. If the file cannot be opened it returns an empty list, which the first test's size
// assertion then reports.
QStringList ManifestNames() {
    QStringList names;
    QFile file(QStringLiteral(ART_MANIFEST));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return names;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (!line.isEmpty() && !line.startsWith('#')) names << line;
    }
    return names;
}

// The file the program ends up loading for a name: the name itself or its ".png" stand-in.
QString FileFor(const QString& name) {
    QString rel = name;
    // Manifest names use backslashes, for example "Cards\\Classic.gif"; the direct path becomes
    // ART_DIR + "/Cards/Classic.gif", and if that is absent the extension is swapped, giving
    // "/Cards/Classic.png".
    rel.replace('\\', '/');
    const QString direct = QStringLiteral(ART_DIR) + "/" + rel;
    if (QFileInfo::exists(direct)) return direct;
    return QStringLiteral(ART_DIR) + "/" + rel.left(rel.lastIndexOf('.')) + ".png";
}

// A QImage built from a missing or unreadable file is null, so every test uses isNull() as its
// failure signal.
QImage Load(const QString& name) { return QImage(FileFor(name)); }

TEST(ArtManifest, EveryNamedPictureIsDrawnAndLoads) {
    const QStringList names = ManifestNames();
    // An empty or truncated list would let the per-name loop below pass with nothing checked, so
    // the test stops here unless more than 100 names were read.
    ASSERT_GT(names.size(), 100) << "manifest unreadable or cut short";
    for (const char* must : {"Cards\\Classic.gif", "Cards\\Modern.gif", "Decks\\Classic.gif", "Tables\\Blue.gif",
                             "Images\\BrassFrame.gif", "Images\\Notepad.gif", "Images\\VX_Knock.gif",
                             "Images\\VXStartup.jpg", "Faces\\Unknown.gif", "Faces\\Happy\\Gusto.gif"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(must))) << must;
    // Failing names are collected rather than asserted one by one, so a single message lists every
    // missing picture.
    QStringList broken;
    for (const QString& name : names)
        if (Load(name).isNull()) broken << name;
    EXPECT_TRUE(broken.isEmpty()) << "missing or unreadable: " << broken.join(", ").toStdString();
}

TEST(ArtManifest, CardSheetsHoldFourteenByFourDistinctCards) {
    for (const char* style : {"Classic", "Modern"}) {
        for (bool large : {false, true}) {
            // With "Classic" this yields "Cards\\Classic.gif" and "Cards\\Classic150.gif".
            const QString name = QStringLiteral("Cards\\%1%2.gif").arg(style, large ? "150" : "");
            // Converting to ARGB32 makes alpha readable and gives every cell the same byte layout,
            // so the byte comparison below sees only pixel differences.
            const QImage sheet = Load(name).convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(sheet.isNull()) << name.toStdString();
            // A small sheet is 71×14 = 994 by 96×4 = 384 pixels, and a large one is 1484 by 576.
            // Only the first 13 columns are checked below.
            const int cw = large ? 106 : 71, ch = large ? 144 : 96;
            ASSERT_EQ(sheet.width(), cw * 14) << name.toStdString();
            ASSERT_EQ(sheet.height(), ch * 4) << name.toStdString();
            QSet<QByteArray> seen;
            for (int suit = 0; suit < 4; ++suit) {
                for (int rank = 0; rank < 13; ++rank) {
                    const QImage cell = sheet.copy(rank * cw, suit * ch, cw, ch);
                    // Rounded corners let the table show through; the middle is card.
                    EXPECT_EQ(qAlpha(cell.pixel(0, 0)), 0) << name.toStdString() << " " << suit << "/" << rank;
                    EXPECT_EQ(qAlpha(cell.pixel(cw / 2, ch / 2)), 255) << name.toStdString();
                    // Each cell is keyed by its raw pixel bytes, so two identical cards collapse
                    // into one set entry.
                    seen.insert(QByteArray(reinterpret_cast<const char*>(cell.constBits()), cell.sizeInBytes()));
                }
            }
            EXPECT_EQ(seen.size(), 52) << name.toStdString() << ": some cards look alike";
        }
    }
}

TEST(ArtManifest, LargeVariantsAreHalfAgainAsBig) {
    for (const QString& name : ManifestNames()) {
        if (!name.contains(QStringLiteral("150."))) continue;
        QString base = name;
        // Removing the three characters of "150" keeps the dot: "Cards\\Classic150.gif" becomes
        // "Cards\\Classic.gif".
        base.remove(base.lastIndexOf(QStringLiteral("150.")), 3);
        const QImage small = Load(base), big = Load(name);
        ASSERT_FALSE(small.isNull()) << base.toStdString();
        ASSERT_FALSE(big.isNull()) << name.toStdString();
        // The tolerance absorbs rounding. The card cells go from 71 to 106 wide (106/71 ≈ 1.493,
        // off by 0.007) and from 96 to 144 high (exactly 1.5).
        EXPECT_NEAR(big.width() / double(small.width()), 1.5, 0.01) << name.toStdString();
        EXPECT_NEAR(big.height() / double(small.height()), 1.5, 0.01) << name.toStdString();
    }
}

TEST(ArtManifest, MaskedPicturesStandOnBlack) {
    // The table cuts these out with black as the see-through colour.
    for (const char* name : {"Images\\VX_Knock.gif", "Images\\VX_Knocker.gif", "Images\\frmDealIcon.gif",
                             "Images\\H_Arrow0.gif", "Images\\H_Arrow3.gif", "Images\\picCoachQuestie.gif",
                             "Images\\picCoachProfessor.gif"}) {
        // In ARGB32, pixel() includes alpha and qRgb is opaque black, so a transparent corner
        // fails these checks as well.
        const QImage img = Load(QString::fromLatin1(name)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(img.isNull()) << name;
        EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 0)) << name;
        EXPECT_EQ(img.pixel(img.width() - 1, img.height() - 1), qRgb(0, 0, 0)) << name;
        int drawn = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) drawn += img.pixel(x, y) != qRgb(0, 0, 0);
        // The picture must be more than one tenth non-black; a 100×100 image needs over 1000 such
        // pixels.
        EXPECT_GT(drawn, img.width() * img.height() / 10) << name << " is nearly empty";
    }
}

}  // namespace

// The program's icon at the sizes of a menu and a task bar is a plain drawing on
// the pixel grid: nearly every pixel one of its few colours, the card white and
// the heart red where the eye looks, no blur of gradients.
TEST(ArtManifest, TheSmallIconsReadAtAGlance) {
    // These five colours include the near-white and the red that the two probes at the end of the
    // loop look for.
    const QColor palette[] = {QColor(214, 168, 66), QColor(22, 104, 52), QColor(40, 30, 20), QColor(255, 255, 250),
                              QColor(204, 24, 32)};
    for (const int size : {16, 22, 24}) {
        const QString file = QStringLiteral(ICON_DIR "/%1x%1/apps/io.github.crestmark.Gin.png").arg(size);
        const QImage icon(file);
        ASSERT_FALSE(icon.isNull()) << file.toStdString();
        ASSERT_EQ(icon.size(), QSize(size, size));
        int plain = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QColor c = icon.pixelColor(x, y);
                // A fully transparent pixel counts as plain. An opaque pixel counts only when its
                // summed channel distance to some palette colour is under 40. A half-transparent
                // pixel never counts, which is how blurred edges fail the test.
                bool near = c.alpha() == 0;
                for (const QColor& p : palette)
                    near = near || (c.alpha() == 255 && std::abs(c.red() - p.red()) + std::abs(c.green() - p.green()) +
                                                                std::abs(c.blue() - p.blue()) < 40);
                plain += near;
            }
        // In integer arithmetic the thresholds are 217 of 256 pixels at size 16, 411 of 484 at 22,
        // and 489 of 576 at 24.
        EXPECT_GE(plain, size * size * 85 / 100) << size << " pixels: " << plain << " of " << size * size << " in its colours";
        // The probe sits a little below the centre: (8,9) at size 16, (11,12) at 22 and (12,13) at
        // 24.
        const QColor middle = icon.pixelColor(size / 2, size / 2 + size / 16);
        EXPECT_GT(middle.red(), 150) << size;
        EXPECT_LT(middle.green(), 80) << size;
        // The probe sits near the top: (8,3) at size 16, (11,3) at 22 and (12,4) at 24.
        const QColor top = icon.pixelColor(size / 2, size / 8 + 1);
        EXPECT_GT(top.lightness(), 200) << size << ": the card's white above the heart";
    }
}
