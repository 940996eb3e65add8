/*
 * Builds and dresses the Qt widgets of the dialogs: fixed-frame application-modal dialogs, named
 * labels, buttons and combo boxes placed by absolute geometry, and fonts that prefer a family and
 * fall back to the system one. Label text is shrunk step by step until it fits. The value helpers
 * pass shown values into accessible names and descriptions, and SpeakListValue keeps a combo box's
 * caption name in step with its entry and can say changes through a NotificationLog.
 */
#include "support/DialogMetrics.h"

#include <QRegularExpression>

#include "support/NotificationLog.h"

#include "support/AccessibleValue.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace zelvar {

void SetUpModalDialog(QDialog& dialog, const char* name, const QString& title)
{
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setWindowTitle(title);
    dialog.setWindowFlags(Qt::Dialog | kFixedFrame);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setFont(SansFont(QStringLiteral("MS Sans Serif"), 8.25));
}

QFont SansFont(const QString& preferredFamily, double pointSize, bool bold)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // Qt tries the families in order, so the system's general family takes over when the preferred
    // one is missing.
    font.setFamilies(QStringList{preferredFamily, font.family()});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

void SetFittedText(QLabel& label, const QString& text, const QFont& font)
{
    constexpr double kSmallestPoints = 6.0;
    constexpr double kStep = 0.25;
    const double room = label.contentsRect().width() - 2.0 * label.margin();
    const double start = font.pointSizeF();
    // The sizes tried are start, start - kStep, ... down to the first at or below
    // kSmallestPoints; the text takes the first that fits. Each size measured loads the font
    // anew, so the search starts where the width at full size says the fit is and steps
    // from there, instead of walking down from the top.
    const auto sizeAt = [&](int steps) { return start - steps * kStep; };
    const auto width = [&](int steps) {
        QFont sized = font;
        sized.setPointSizeF(sizeAt(steps));
        return QFontMetricsF(sized).horizontalAdvance(text);
    };
    // The number of steps down to the smallest size tried. Example: 8.25 points gives ceil(2.25 /
    // 0.25) = 9, ending at 6.0; 6.1 gives 1, ending at 5.85; at or below 6, nothing shrinks.
    const int last =
        start > kSmallestPoints ? static_cast<int>(std::ceil((start - kSmallestPoints) / kStep)) : 0;
    const double full = QFontMetricsF(font).horizontalAdvance(text);
    int steps = 0;
    if (full > room && last > 0) {
        // The guess assumes width scales with point size. Example: full width 120, room 100 and
        // start 8.25 give 6.875 points, so ceil(5.5) = 6 steps. With no room at all, the search
        // starts at the last step.
        const double guess = room > 0 ? start * room / full : 0.0;
        steps = std::clamp(static_cast<int>(std::ceil((start - guess) / kStep)), 1, last);
        if (width(steps) <= room) {
            // The guess fits, so step back up while the next larger size fits too, never reaching
            // step 0, which failed.
            while (steps > 1 && width(steps - 1) <= room) {
                --steps;
            }
        } else {
            // The guess fails, so walk down while the next smaller size also fails, then take one
            // step more: the first size that fits, or the last if none does.
            while (steps < last && width(steps + 1) > room) {
                ++steps;
            }
            steps = std::min(steps + 1, last);
        }
    }
    QFont fitted = font;
    fitted.setPointSizeF(sizeAt(steps));
    label.setFont(fitted);
    label.setText(text);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, QRect geometry,
                  Qt::Alignment alignment)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, QRect geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

QComboBox* MakeList(QWidget* parent, const char* name, const QString& accessibleName, QRect geometry,
                    const QStringList& entries)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(geometry);
    list->setAccessibleName(accessibleName);
    list->addItems(entries);
    return list;
}

void SetValue(QLabel* label, const QString& what, const QString& value)
{
    ShowAccessibleValue(*label, what, value);
}

void SetTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    // Disabled text keeps the colour, lightened, so it still reads as disabled.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, colour.lighter(160));
    widget->setPalette(palette);
}

}  // namespace zelvar

namespace zelvar {

void SpeakListValue(QLabel& caption, QComboBox& list, NotificationLog* log)
{
    QString what = caption.text();
    // Mnemonic ampersands are removed and a doubled one becomes one, so "&Token:" reads as
    // "Token".
    what.remove(QRegularExpression(QStringLiteral("&(?!&)"))).replace(QStringLiteral("&&"), QStringLiteral("&"));
    if (what.endsWith(u':')) {
        what.chop(1);
    }
    const auto show = [&caption, &list, what] {
        const QString value = list.currentText();
        caption.setAccessibleName(value.isEmpty() ? what : what + QStringLiteral(": ") + value);
        SetSpokenDescription(list, value);
    };
    // The caption is the connection's context, so the connection ends when the caption is
    // destroyed.
    QObject::connect(&list, &QComboBox::currentTextChanged, &caption, show);
    if (log != nullptr) {
        QObject::connect(&list, &QComboBox::currentTextChanged, log, [log, &list](const QString& value) {
            // Changes made while focus is elsewhere are not spoken.
            if (list.hasFocus()) {
                log->Say(value);
            }
        });
    }
    // Called once so that the names hold the entry shown before any change.
    show();
}

}  // namespace zelvar
