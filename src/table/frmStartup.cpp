/*
 * Shows the start-up picture in a frameless splash window sized to the picture; Load should come
 * before ShowCentered, so that the centring uses the picture's size.
 */
#include "table/frmStartup.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

frmStartup::frmStartup() : QLabel(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setAlignment(Qt::AlignCenter);
}

bool frmStartup::Load(const QString& file) {
    auto movie = std::make_unique<QMovie>(file);
    // A file with only one frame is shown as a still picture instead of a movie.
    if (movie->isValid() && movie->frameCount() > 1) {
        m_movie = std::move(movie);
        setMovie(m_movie.get());
        m_movie->start();
        resize(m_movie->frameRect().size());
        return true;
    }
    QPixmap pic(file);
    if (pic.isNull()) return false;
    setPixmap(pic);
    resize(pic.size());
    return true;
}

void frmStartup::ShowCentered() {
    // With no primary screen, the window is shown without being moved.
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
    show();
    raise();
}
