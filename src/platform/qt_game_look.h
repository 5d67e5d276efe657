#pragma once
// The one look of the game's menus and dialogs: a felt-green face, cream text,
// brass buttons and borders, parchment fields. Defined here only and put on the
// whole program, so a menu, the sound windows, the choosers and the platform's
// own dialogs (file choosers, lists) all match the brass message boxes. Fonts
// follow the table's graphics scale, never below a readable size.
#include <QColor>
#include <QPalette>
#include <QString>

namespace look {
inline const QColor kFelt{0x1C, 0x5A, 0x33};       // faces of menus and dialogs
inline const QColor kFeltDark{0x12, 0x3F, 0x24};   // borders and frames on felt
inline const QColor kCream{0xF4, 0xEB, 0xD0};      // text on felt
inline const QColor kMuted{0xB3, 0xC2, 0xA6};      // text of disabled items on felt
inline const QColor kBrass{0xC9, 0x97, 0x3A};      // buttons, chosen menu items, edges
inline const QColor kBrassLight{0xF3, 0xD7, 0x86};
inline const QColor kBrassDark{0x6E, 0x47, 0x12};
inline const QColor kParchment{0xFB, 0xF6, 0xE4};  // text fields and lists
inline const QColor kInk{0x20, 0x18, 0x10};        // text on brass and parchment
}  // namespace look

// Text size in pixels of menus and dialogs at a graphics scale.
int GameLookFontPixels(double scale);
QPalette GameLookPalette();
// The style sheet for a scale; brassPicture is the brass button picture (empty: a brass gradient).
QString GameLookStyleSheet(double scale, const QString& brassPicture);
// The style of one brass button, for windows that style their buttons one by one.
QString BrassButtonFace(const QString& brassPicture);
// The brass button picture found along the search path, or empty.
QString BrassButtonPicture();
// Puts the look on the program for the table's current scale; does nothing when
// it is on already at that scale. Called before a menu or dialog opens.
void ApplyGameLook();
