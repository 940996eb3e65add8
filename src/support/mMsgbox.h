#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "model/MsgBoxCodes.h"

class QWidget;

namespace zelvar {

struct MsgButton {
    QString caption;
    int result = MsgResult::None;
};

// The buttons of a set, left to right, with their standard captions.
std::vector<MsgButton> StandardButtons(int buttonSet);

// Everything one box needs. Each box keeps its own copy, so boxes opened while another is
// open (from a timer or a notice) never mix their captions or time-outs.
struct MsgBoxRequest {
    QString prompt;
    int style = MsgButtons::OK;
    QString title;                    // empty: the program's title
    std::optional<int> timeoutMs;     // real milliseconds, then the default button is pressed
    std::array<QString, 3> captions;  // new captions for buttons 1 to 3; empty keeps the standard one
    QString checkCaption;             // empty: no check box
    std::optional<QPoint> position;   // moved there (kept on the screen) and kept on top
    QString detail;                   // a second line under the prompt; empty: none
};

struct MsgBoxAnswer {
    int result = MsgResult::None;
    bool ticked = false;
};

// Shows the box modally over CaptureOwnerWindow() and waits for its answer. If the owner
// deletes the box while it is open, the answer is MsgResult::None.
MsgBoxAnswer ShowMsgBox(const MsgBoxRequest& request);

// A plain box. An empty title shows the program's title.
int MsgBox(const QString& prompt, int style, const QString& title = {});

// Closes itself after `seconds`, scaled by the pace (ZELVAR_PACE), as if its default button
// had been pressed. With pace 0 the box still opens and stays for at least one turn of its
// event loop, then presses its default button after about a millisecond.
int TimedMsgBox(const QString& prompt, int style, const QString& title, int seconds, const QString& detail = {});

// Other captions on the buttons, in order, each button keeping its result code; an empty
// caption keeps the standard one. A non-empty checkCaption adds a check box whose state is
// written into `ticked` when the box closes; with none, `ticked` is false.
int CustomButtonMsgBox(const QString& prompt, int style, const QString& title, const QString& caption1,
                       const QString& caption2, const QString& caption3, const QString& checkCaption,
                       bool& ticked);

// Shows the box at screen position (x, y), kept on its screen by ClampToScreen, above
// other windows.
int PositionedMsgBox(const QString& prompt, int style, const QString& title, int x, int y);

// The title of a box whose caller gives none.
QString DefaultMsgBoxTitle();

// The window that owns a new box: the active window, else the active modal widget, else none.
QWidget* CaptureOwnerWindow();

// Keeps a box of size `box` on a screen of size `screen`, with a one-pixel margin on each side.
QPoint ClampToScreen(QPoint target, QSize box, QSize screen);

}  // namespace zelvar
