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

// Shows `value` in the label and names it "what: value"; a screen reader is told of a change.
inline void ShowAccessibleValue(QLabel& label, const QString& what, const QString& value)
{
    label.setText(value);
    label.setAccessibleDescription(value);
    SetSpokenName(label, ValueName(what, value));
}

}  // namespace zelvar
