#pragma once
// Every window the game opens over the table runs through RunDialog.
//
// Qt's own modal windows make the window manager's close of the main window
// vanish: Qt drops the close message of a window blocked by a modal one, so a
// person who closes the game while the score, the winner or a question is open
// sees nothing happen. Here a dialog is shown without Qt's modality and a local
// event loop waits for it; the game itself keeps every click, key, wheel turn and
// shortcut away from the windows underneath. The main window stays able to hear
// a close, which ends the open dialogs and shuts the game down in order.
class QDialog;
class QWidget;

// Shows the dialog over its parent and returns its result once it has finished.
// Windows already open stay locked until it does; dialogs nest.
int RunDialog(QDialog& dialog);

// The dialog that takes input now (the innermost one run), else Qt's active
// modal widget, else null.
QWidget* TopDialog();
