// A label that shows a value carries it in its accessible name, "Cash: 1500": many screen
// readers speak a description late or not at all. The description repeats the bare value.
#pragma once

#include <QLabel>
#include <QString>

namespace zelvar {

inline QString ValueName(const QString& what, const QString& value)
{
    return value.isEmpty() ? what : what + QStringLiteral(": ") + value;
}

// Names a control. Qt tells a screen reader of the new name; an unchanged name is left alone,
// so that nothing is read out again.
inline void SetSpokenName(QWidget& widget, const QString& name)
{
    if (widget.accessibleName() != name) {
        widget.setAccessibleName(name);
    }
}

// Describes a control; as with the name, an unchanged description is left alone: Qt tells
// a screen reader of every one set, and forty unchanged squares at each turn flooded Orca,
// which then dropped the announcements queued behind them.
inline void SetSpokenDescription(QWidget& widget, const QString& description)
{
    if (widget.accessibleDescription() != description) {
        widget.setAccessibleDescription(description);
    }
}

// Shows `value` in the label and names it "what: value"; a screen reader is told of a change.
inline void ShowAccessibleValue(QLabel& label, const QString& what, const QString& value)
{
    label.setText(value);
    SetSpokenDescription(label, value);
    SetSpokenName(label, ValueName(what, value));
}

}  // namespace zelvar
