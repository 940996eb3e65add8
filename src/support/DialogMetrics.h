// Window geometry is laid out in twips, like the rest of the game's screens; Qt's own
// high-DPI scaling turns the logical pixels into device pixels.
#pragma once

#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include "model/BoardData.h"

#include <string_view>

namespace zelvar {

constexpr int Px(int twips)
{
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}
constexpr QRect TwipsRect(int left, int top, int width, int height)
{
    return {Px(left), Px(top), Px(width), Px(height)};
}
constexpr QSize TwipsSize(int width, int height)
{
    return {Px(width), Px(height)};
}

// The frame of every window of the game but the main one: a title with a close box, no
// resizing. Each adds Qt::Dialog: it stays above the main window it belongs to.
inline constexpr Qt::WindowFlags kFixedFrame = Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                                               Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                               Qt::WindowCloseButtonHint;

// A window of the game that stays out of the task bar, as a palette does. Not a Qt::Tool
// window: while one of those is active, the main window's shortcuts still act, so Enter in
// it rolled the dice and its access keys collided with the main window's. A key pressed in
// this window acts in this window.
inline void KeepOutOfTaskBar(QWidget& window)
{
    window.setAttribute(Qt::WA_X11NetWmWindowTypeUtility);
}

// A dialog that holds the whole game until it is answered (raising cash, a trade): named
// and titled, in the game's fixed frame and its 8.25-point face, modal over every window.
void SetUpModalDialog(QDialog& dialog, const char* name, const QString& title);

// The classic desktop faces the layout was made for are not on every desktop: ask for them first and fall
// back to the system's sans face at the same point size.
QFont SansFont(const QString& preferredFamily, double pointSize, bool bold = false);

// Sets `text` in `font`, shrunk just enough that one line of it fits the label's width:
// the fallback faces run wider than the ones the layout was made for.
void SetFittedText(QLabel& label, const QString& text, const QFont& font);

// A control named as the game names it, placed in logical pixels.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, QRect geometry,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, QRect geometry);
// A drop-down list; a screen reader calls it by accessibleName.
QComboBox* MakeList(QWidget* parent, const char* name, const QString& accessibleName, QRect geometry,
                    const QStringList& entries = {});

class NotificationLog;

// A drop-down list and its caption ("&Type:") as a screen reader hears them: Orca calls a
// list by its caption and, with Qt 6.4, hears no value in it nor any change of it. The
// caption is named with the value ("Type: Human") and the list described by it; a change
// made while the list has the keyboard is said in `log`, when there is one.
void SpeakListValue(QLabel& caption, QComboBox& list, NotificationLog* log = nullptr);

// Shows `value` in the label and names it for a screen reader by what it shows and the
// value, "Cash: 1500".
void SetValue(QLabel* label, const QString& what, const QString& value);

// Text in `colour`; while disabled, in a lighter shade of it.
void SetTextColour(QWidget* widget, const QColor& colour);

}  // namespace zelvar
