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
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient brass(0, 0, w, h);
    brass.setColorAt(0.00, QColor(255, 236, 160));
    brass.setColorAt(0.25, QColor(205, 160, 60));
    brass.setColorAt(0.50, QColor(250, 220, 130));
    brass.setColorAt(0.75, QColor(170, 120, 40));
    brass.setColorAt(1.00, QColor(230, 190, 95));
    QRectF outer(0.5, 0.5, w - 1.0, h - 1.0);
    p.setPen(QPen(QColor(90, 60, 15), 1.0));
    p.setBrush(brass);
    p.drawRoundedRect(outer, rim * 0.6, rim * 0.6);
    // Bevel: a light edge top-left, a dark edge bottom-right.
    QRectF inner = outer.adjusted(rim, rim, -rim, -rim);
    p.setPen(QPen(QColor(255, 250, 215, 200), 1.5));
    p.drawLine(outer.topLeft() + QPointF(3, 3), QPointF(outer.right() - 3, outer.top() + 3));
    p.drawLine(outer.topLeft() + QPointF(3, 3), QPointF(outer.left() + 3, outer.bottom() - 3));
    p.setPen(QPen(QColor(110, 75, 20, 200), 1.5));
    p.drawLine(QPointF(outer.left() + 3, outer.bottom() - 3), outer.bottomRight() - QPointF(3, 3));
    p.drawLine(QPointF(outer.right() - 3, outer.top() + 3), outer.bottomRight() - QPointF(3, 3));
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
    QRandomGenerator rng(seed);
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < size; ++x) {
            int n = static_cast<int>(rng.bounded(19)) - 9;
            line[x] = qRgb(std::clamp(base.red() + n, 0, 255), std::clamp(base.green() + n, 0, 255),
                           std::clamp(base.blue() + n, 0, 255));
        }
    }
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: artgen RUN_DIR\n");
        return 2;
    }
    QDir run(QString::fromLocal8Bit(argv[1]));
    const QString gin = run.filePath(QStringLiteral("Gin"));
    const QString common = run.filePath(QStringLiteral("Common Files"));
    for (const char* folder : {"Images", "Faces", "Faces/Happy", "Sounds", "midi", "Decks", "Cards", "Tables",
                               "Taunts", "SaveGame/Gin", "Skins/Faces/Happy"})
        QDir().mkpath(gin + "/" + folder);
    QDir().mkpath(common + "/Images");

    bool ok = true;
    ok &= Save(BrassFrame(96, 120, 8), gin + "/Images/BrassFrame.png");
    ok &= Save(BrassFrame(144, 180, 12), gin + "/Images/H_BrassFrame.png");
    ok &= Save(Felt(256, QColor(28, 64, 120), 1), gin + "/Tables/Blue.png");
    ok &= Save(Felt(256, QColor(22, 96, 58), 2), gin + "/Tables/Green.png");
    return ok ? 0 : 1;
}
