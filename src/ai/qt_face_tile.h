#pragma once
// A character's face in a brass frame with the name written under it, as the
// character windows show them; it reports the button that clicked it.
#include <QWidget>
#include <string>

class FaceTile : public QWidget {
    Q_OBJECT
public:
    explicit FaceTile(QWidget* parent = nullptr, QSize size = QSize(84, 104));
    // file: a full path ("" or a picture that cannot be shown: the unknown face);
    // caption: the name under the face; dim draws an empty seat.
    void Show(const std::string& file, const QString& caption, bool dim = false);
    QString Caption() const { return m_caption; }
    // The picture drawn was the one asked for (false: the unknown face stands in).
    bool HasPicture() const { return m_hasPicture; }

signals:
    void clicked(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QPixmap m_face;
    QString m_caption;
    bool m_dim = false;
    bool m_hasPicture = false;
    Qt::MouseButton m_pressed = Qt::NoButton;
};
