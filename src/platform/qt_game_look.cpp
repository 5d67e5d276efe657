/*
 * Builds the game's palette and one application-wide style sheet from the look colours, and
 * applies them together. Sizes in the sheet follow GameLookFontPixels for the graphics scale.
 * Buttons take either the brass picture found in the game files or a brass gradient drawn from the
 * colours. ApplyGameLook is the entry point: it reads the current scale and picture and redoes
 * palette and sheet only when either has changed since its last run.
 */
#include "platform/qt_game_look.h"

#include "addons/search_path.h"
#include "core/game_objects.h"
#include "core/runtime.h"

#include <QApplication>

#include <algorithm>
#include <cmath>

namespace {
// Gives "#rrggbb", the form the style sheet rules take.
QString Css(const QColor& c) { return c.name(QColor::HexRgb); }
}  // namespace

// Examples: scale 1.0 gives 13. Scale 1.5 gives 19.5, rounded to 20. Scale 0.75 gives 9.75,
// rounded to 10 and then raised to the floor of 12. Scales below 0.5 count as 0.5, so the result
// is never under 12.
int GameLookFontPixels(double scale) {
    // 13 pixels is the platform's usual dialog text; the small table (75%) keeps it readable.
    return std::max(12, static_cast<int>(std::lround(13.0 * std::max(scale, 0.5))));
}

// Each role gets one of the look colours or a shade of one. darker(n) divides the brightness by
// n/100 and lighter(n) multiplies it, so kInk.lighter(300) lifts the near-black ink to a grey for
// disabled text.
QPalette GameLookPalette() {
    using namespace look;
    QPalette p;
    p.setColor(QPalette::Window, kFelt);
    p.setColor(QPalette::WindowText, kCream);
    p.setColor(QPalette::Base, kParchment);
    p.setColor(QPalette::AlternateBase, kParchment.darker(106));
    p.setColor(QPalette::Text, kInk);
    p.setColor(QPalette::PlaceholderText, kBrassDark);
    p.setColor(QPalette::Button, kBrass);
    p.setColor(QPalette::ButtonText, kInk);
    p.setColor(QPalette::BrightText, kBrassLight);
    p.setColor(QPalette::Highlight, kBrass);
    p.setColor(QPalette::HighlightedText, kInk);
    p.setColor(QPalette::Light, kBrassLight);
    p.setColor(QPalette::Midlight, kBrass.lighter(115));
    p.setColor(QPalette::Mid, kBrass.darker(130));
    p.setColor(QPalette::Dark, kBrassDark);
    p.setColor(QPalette::Shadow, kFeltDark.darker(150));
    p.setColor(QPalette::Link, kBrassLight);
    // The status strip's lit colours, as the table has always shown them.
    p.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xDC));
    p.setColor(QPalette::ToolTipText, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::WindowText, kMuted);
    p.setColor(QPalette::Disabled, QPalette::Text, kInk.lighter(300));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, kBrassDark);
    p.setColor(QPalette::Disabled, QPalette::Base, kParchment.darker(112));
    return p;
}

// The result is a run of declarations ending in a semicolon, spliced into a rule ahead of its
// other declarations. border-image stretches the picture over the whole button, and border: 0
// keeps a frame from being drawn over it.
QString BrassButtonFace(const QString& brassPicture) {
    using namespace look;
    if (!brassPicture.isEmpty())
        return QStringLiteral("border-image: url(\"%1\") 0 0 0 0 stretch stretch; border: 0;").arg(brassPicture);
    return QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:0.5 %2, stop:1 %3); "
                          "border: 1px solid %4; border-radius: 6px;")
        .arg(Css(kBrassLight), Css(kBrass), Css(kBrass.darker(140)), Css(kBrassDark));
}

QString BrassButtonPicture() {
    // Before a game is loaded there are no game files to search, so the gradient face is used.
    if (!HasGame()) return {};
    const std::string art = FindGameFile("Images\\butBrassMedium.gif");
    return QString::fromStdString(art);
}

QString GameLookStyleSheet(double scale, const QString& brassPicture) {
    using namespace look;
    const int px = GameLookFontPixels(scale);
    // Scale 1.0 gives 4 pixels of padding, never fewer than 3.
    const int pad = std::max(3, static_cast<int>(std::lround(4 * scale)));
    // Each chained arg() fills the lowest placeholder still left, and an arg with several strings
    // fills that many in order. In the menu rule, pad fills %5, pad*6 fills %6 and pad*7 fills %7,
    // so at scale 1.0 items get 4px top and bottom, 24px right and 28px left.
    QString css;
    // Menus: felt inside a brass edge, the chosen item in brass.
    css += QStringLiteral(
               "QMenu { background: %1; color: %2; border: 2px solid %3; padding: 3px; font-size: %4px; }"
               "QMenu::item { padding: %5px %6px %5px %7px; background: transparent; }"
               "QMenu::item:selected { background: %3; color: %8; }"
               "QMenu::item:disabled { color: %9; }"
               "QMenu::separator { height: 1px; background: %10; margin: %5px 8px; }")
               .arg(Css(kFelt), Css(kCream), Css(kBrass))
               .arg(px)
               .arg(pad)
               .arg(pad * 6)
               .arg(pad * 7)
               .arg(Css(kInk), Css(kMuted), Css(kBrassDark.lighter(150)));
    // Dialogs: felt, cream text, brass buttons, parchment fields.
    css += QStringLiteral(
               "QDialog { background: %1; }"
               "QDialog, QDialog QWidget { font-size: %2px; }"
               "QDialog QLabel, QDialog QCheckBox, QDialog QRadioButton, QDialog QGroupBox { color: %3; }"
               "QDialog QLabel:disabled, QDialog QCheckBox:disabled { color: %4; }")
               .arg(Css(kFelt))
               .arg(px)
               .arg(Css(kCream), Css(kMuted));
    // The brass face goes in as declarations inside the button rule. With 13-pixel text a button
    // is at least 25 pixels high and 78 wide. Pressing adds 2 pixels of top padding, so the text
    // moves down.
    css += QStringLiteral(
               "QPushButton { %1 color: %2; font-weight: bold; min-height: %3px; min-width: %4px; padding: 2px 10px; }"
               "QPushButton:disabled { color: %5; }"
               "QPushButton:pressed { padding-top: 4px; }"
               "QPushButton:focus { color: #000000; }")
               .arg(BrassButtonFace(brassPicture), Css(kInk))
               .arg(px + 12)
               .arg(px * 6)
               .arg(Css(kBrassDark.lighter(130)));
    // Fields and lists share parchment with ink text; line edits and combo boxes are kept at least
    // six pixels taller than the text.
    css += QStringLiteral(
               "QLineEdit, QComboBox, QSpinBox, QPlainTextEdit, QTextEdit, QAbstractItemView {"
               " background: %1; color: %2; border: 1px solid %3; selection-background-color: %4;"
               " selection-color: %2; }"
               "QLineEdit, QComboBox { padding: 1px 4px; min-height: %5px; }"
               "QLineEdit:disabled, QComboBox:disabled { background: %6; color: %7; }"
               "QComboBox QAbstractItemView { border: 2px solid %4; }")
               .arg(Css(kParchment), Css(kInk), Css(kBrassDark), Css(kBrass))
               .arg(px + 6)
               .arg(Css(kParchment.darker(118)), Css(kInk.lighter(300)));
    // The picture chooser's cells: cream names under the pictures, a brass edge under the pointer.
    css += QStringLiteral(
               "QDialog QToolButton { color: %1; background: transparent; border: 2px solid transparent; border-radius: 4px; }"
               "QDialog QToolButton:hover { border-color: %2; }"
               "QDialog QScrollArea, QDialog QScrollArea > QWidget > QWidget { background: transparent; }"
               "QSlider::groove:horizontal { height: 6px; background: %3; border: 1px solid %4; border-radius: 3px; }"
               "QSlider::sub-page:horizontal { background: %2; border-radius: 3px; }"
               "QSlider::handle:horizontal { %5 width: %6px; margin: -8px 0; }")
               .arg(Css(kCream), Css(kBrass), Css(kFeltDark), Css(kBrassDark), BrassButtonFace(QString()))
               .arg(px + 4);
    // The slider handle always takes the gradient face, whatever picture the buttons use; its -8px
    // vertical margin lets it stand out past the 6-pixel groove.
    return css;
}

void ApplyGameLook() {
    // Under a core application with no QApplication there are no widgets to style, so nothing is
    // done.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app) return;
    // The last applied scale and picture persist across calls; -1 makes the first call differ from
    // any scale that is not itself -1. Setting an application style sheet restyles every widget,
    // so an unchanged look is skipped.
    static double appliedScale = -1;
    static QString appliedPicture;
    const double scale = g_sngGfxScale;
    const QString picture = BrassButtonPicture();
    if (scale == appliedScale && picture == appliedPicture) return;
    appliedScale = scale;
    appliedPicture = picture;
    QApplication::setPalette(GameLookPalette());
    app->setStyleSheet(GameLookStyleSheet(scale, picture));
}
