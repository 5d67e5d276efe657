// Draws the pictures the program needs at start-up and lays out its folders.
// Usage: artgen RUN_DIR   (writes RUN_DIR/Gin and RUN_DIR/Common Files)
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <cstdio>

namespace {

// QImage::save does not create folders, so the parent path is made first. A failure is reported
// and returned, and main still tries the remaining pictures.
bool Save(const QImage& img, const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!img.save(path)) {
        std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// A brass picture frame: bevelled gradient rim around a dark inset for a face.
QImage BrassFrame(int w, int h, int rim) {
    // Premultiplied ARGB filled transparent, so the corners outside the rounded rim stay
    // see-through.
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The diagonal gradient alternates light and dark stops from top-left to bottom-right, giving
    // bands of brass.
    QLinearGradient brass(0, 0, w, h);
    brass.setColorAt(0.00, QColor(255, 236, 160));
    brass.setColorAt(0.25, QColor(205, 160, 60));
    brass.setColorAt(0.50, QColor(250, 220, 130));
    brass.setColorAt(0.75, QColor(170, 120, 40));
    brass.setColorAt(1.00, QColor(230, 190, 95));
    // The half-pixel inset puts the 1-pixel outline on pixel centres, so it is not blurred across
    // two pixels.
    QRectF outer(0.5, 0.5, w - 1.0, h - 1.0);
    p.setPen(QPen(QColor(90, 60, 15), 1.0));
    p.setBrush(brass);
    // The corner radius is 0.6 of the rim, for example 4.8 for a rim of 8.
    p.drawRoundedRect(outer, rim * 0.6, rim * 0.6);
    // Bevel: a light edge top-left, a dark edge bottom-right.
    QRectF inner = outer.adjusted(rim, rim, -rim, -rim);
    p.setPen(QPen(QColor(255, 250, 215, 200), 1.5));
    // Bevel lines start 3 pixels inside the outer corners: light along the top and left, dark
    // along the bottom and right, both at alpha 200.
    p.drawLine(outer.topLeft() + QPointF(3, 3), QPointF(outer.right() - 3, outer.top() + 3));
    p.drawLine(outer.topLeft() + QPointF(3, 3), QPointF(outer.left() + 3, outer.bottom() - 3));
    p.setPen(QPen(QColor(110, 75, 20, 200), 1.5));
    p.drawLine(QPointF(outer.left() + 3, outer.bottom() - 3), outer.bottomRight() - QPointF(3, 3));
    p.drawLine(QPointF(outer.right() - 3, outer.top() + 3), outer.bottomRight() - QPointF(3, 3));
    // The well runs from darker at its top to lighter at its bottom.
    QLinearGradient well(inner.topLeft(), inner.bottomLeft());
    well.setColorAt(0, QColor(30, 22, 12));
    well.setColorAt(1, QColor(60, 45, 25));
    p.setPen(QPen(QColor(120, 85, 25), 1.0));
    p.setBrush(well);
    p.drawRect(inner);
    return img;
}

// A felt tile that repeats without seams: fine noise over a base colour.
QImage Felt(int size, QColor base, quint32 seed) {
    QImage img(size, size, QImage::Format_RGB32);
    // A fixed seed draws the same tile on every run; seeds 1 and 2 give the blue and green tiles
    // different noise.
    QRandomGenerator rng(seed);
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < size; ++x) {
            // bounded(19) gives 0 to 18, so n runs from -9 to +9. The same n goes to all three
            // channels, so only the shade changes, not the hue. For example, a green of 64 becomes
            // at most 73.
            int n = static_cast<int>(rng.bounded(19)) - 9;
            line[x] = qRgb(std::clamp(base.red() + n, 0, 255), std::clamp(base.green() + n, 0, 255),
                           std::clamp(base.blue() + n, 0, 255));
        }
    }
    return img;
}

// The start-up picture: the title on felt inside a brass border, with a fan of cards.
QImage StartupPicture(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(0, 0, BrassFrame(w, h, 14));
    // The felt starts 14 pixels in, matching the rim of 14 passed to BrassFrame.
    QRect inner(14, 14, w - 28, h - 28);
    // The radial gradient runs from light at the centre to dark at a radius of 0.6 of the width.
    QRadialGradient felt(inner.center(), w * 0.6);
    felt.setColorAt(0, QColor(36, 120, 74));
    felt.setColorAt(1, QColor(12, 60, 34));
    p.fillRect(inner, felt);
    // A fan of five cards, each showing its corner index.
    struct FanCard { const char* rank; const char* suit; bool red; };
    const FanCard fan[] = {{"A", "\u2660", false}, {"K", "\u2665", true}, {"Q", "\u2663", false},
                           {"J", "\u2666", true}, {"10", "\u2660", false}};
    p.save();
    // The pivot sits at the bottom centre. Each card lies 170 to 74 pixels above it and is turned
    // by -24, -12, 0, 12 and 24 degrees in turn, which spreads them into a fan. The outer
    // save/restore keeps this shift away from the title.
    p.translate(w / 2.0, h * 0.98);
    for (int i = 0; i < 5; ++i) {
        p.save();
        p.rotate(-24.0 + i * 12.0);
        QRectF card(-34, -170, 68, 96);
        p.setPen(QPen(QColor(70, 70, 70), 1.2));
        p.setBrush(QColor(252, 250, 244));
        p.drawRoundedRect(card, 6, 6);
        p.setPen(fan[i].red ? QColor(200, 30, 40) : QColor(25, 25, 30));
        p.setFont(QFont(QStringLiteral("Liberation Sans"), 13, QFont::Bold));
        p.drawText(QRectF(card.left() + 4, card.top() + 3, 24, 18), Qt::AlignCenter, QString::fromUtf8(fan[i].rank));
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        p.drawText(QRectF(card.left() + 4, card.top() + 20, 24, 18), Qt::AlignCenter, QString::fromUtf8(fan[i].suit));
        // Only the last card (index 4) also gets a large suit in its middle.
        if (i == 4) {
            p.setFont(QFont(QStringLiteral("DejaVu Sans"), 30));
            p.drawText(card, Qt::AlignCenter, QString::fromUtf8(fan[i].suit));
        }
        p.restore();
    }
    p.restore();
    QFont title(QStringLiteral("Liberation Serif"), 40, QFont::Bold);
    p.setFont(title);
    QRectF titleBox(inner.left(), inner.top() + 18, inner.width(), 64);
    // A translucent black copy offset by (2, 3) is drawn first, so the gold title on top has a
    // shadow.
    p.setPen(QColor(0, 0, 0, 140));
    p.drawText(titleBox.translated(2, 3), Qt::AlignCenter, QStringLiteral("Crestmark Gin"));
    p.setPen(QColor(250, 224, 140));
    p.drawText(titleBox, Qt::AlignCenter, QStringLiteral("Crestmark Gin"));
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    // QGuiApplication is created first because fonts and text painting need it.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: artgen RUN_DIR\n");
        // Exit code 2 means a usage error; 1 means at least one picture failed to save.
        return 2;
    }
    QDir run(QString::fromLocal8Bit(argv[1]));
    const QString gin = run.filePath(QStringLiteral("Gin"));
    const QString common = run.filePath(QStringLiteral("Common Files"));
    // mkpath also makes the intermediate folders, such as Faces before Faces/Happy.
    for (const char* folder : {"Images", "Faces", "Faces/Happy", "Sounds", "midi", "Decks", "Cards", "Tables",
                               "Taunts", "SaveGame/Gin"})
        QDir().mkpath(gin + "/" + folder);
    for (const char* folder : {"Images", "Skins/Faces/Happy", "Plugins"}) QDir().mkpath(common + "/" + folder);

    bool ok = true;
    // ok &= keeps trying every picture after a failure. The H_ frame is the 150% size: 96 x 120
    // with rim 8 becomes 144 x 180 with rim 12.
    ok &= Save(BrassFrame(96, 120, 8), gin + "/Images/BrassFrame.png");
    ok &= Save(BrassFrame(144, 180, 12), gin + "/Images/H_BrassFrame.png");
    ok &= Save(Felt(256, QColor(28, 64, 120), 1), gin + "/Tables/Blue.png");
    ok &= Save(StartupPicture(480, 320), gin + "/Images/VXStartup.png");
    ok &= Save(Felt(256, QColor(22, 96, 58), 2), gin + "/Tables/Green.png");
    return ok ? 0 : 1;
}
