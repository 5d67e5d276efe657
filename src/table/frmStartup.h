#pragma once
// The start-up picture, shown while the game gets ready; animated pictures play.
#include <QLabel>
#include <QMovie>
#include <memory>

class frmStartup : public QLabel {
    Q_OBJECT
public:
    frmStartup();
    // False when the file cannot be shown.
    bool Load(const QString& file);
    void ShowCentered();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent*) override { emit clicked(); }

private:
    std::unique_ptr<QMovie> m_movie;
};
