// What the main window's units share: the notice's type size and the way a label shows a
// value.
#pragma once

#include <QLabel>
#include <QString>

namespace zelvar {

inline constexpr double kNoticePoints = 20.25;

// A label that shows a value tells a screen reader the value too: the label's accessible
// name says what it is, its description holds the value.
inline void SetValue(QLabel* label, const QString& value)
{
    label->setText(value);
    label->setAccessibleDescription(value);
}

}  // namespace zelvar
