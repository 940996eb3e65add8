#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class QWidget;

namespace zelvar {

// A message box style is a button set, plus an icon, plus optionally the default button.
namespace MsgButtons {
inline constexpr int OK = 0;
inline constexpr int OKCancel = 1;
inline constexpr int AbortRetryIgnore = 2;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int RetryCancel = 5;
}  // namespace MsgButtons

namespace MsgIcon {
inline constexpr int Critical = 16;
inline constexpr int Error = Critical;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Warning = Exclamation;
inline constexpr int Information = 64;
}  // namespace MsgIcon

// Without one of these the first button is the default.
namespace MsgDefault {
inline constexpr int Second = 256;
inline constexpr int Third = 512;
}  // namespace MsgDefault

// What a box answers: the result code of the button that closed it.
namespace MsgResult {
inline constexpr int None = 0;  // the box went away without any button
inline constexpr int OK = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
}  // namespace MsgResult

struct MsgButton {
    QString caption;
    int result = MsgResult::None;
};

// The button set of a style: the first of 5, 4, 3, 2, 1 whose bits are all set, else OK.
int ButtonSetOf(int style);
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
int TimedMsgBox(const QString& prompt, int style, const QString& title, int seconds);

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

// The delay of a timed box: seconds × 1000 × scale, and at least 1 ms.
int ScaledTimeoutMs(int seconds, double scale);

}  // namespace zelvar
