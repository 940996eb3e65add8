/*
 * Small helpers the dialogs share: a sans serif font built on the system's general font, a label
 * whose text shrinks until it fits its width, and makers of named labels and buttons placed at a
 * given rectangle.
 */
#include "dialogs/DialogMetrics.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

namespace zelvar::dialogs {

QFont SansFont(const QString& preferredFamily, double pointSize, bool bold)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // The preferred family comes first, and the system font's own family stands behind it when the
    // preferred one is missing.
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
    QFont fitted = font;
    // Shrinks by a quarter point while the text is too wide, stopping at 6 points even if it still
    // does not fit: 8.25 points takes at most nine steps.
    while (fitted.pointSizeF() > kSmallestPoints && QFontMetricsF(fitted).horizontalAdvance(text) > room) {
        fitted.setPointSizeF(fitted.pointSizeF() - kStep);
    }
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

}  // namespace zelvar::dialogs
