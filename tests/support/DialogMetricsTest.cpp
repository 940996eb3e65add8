// Fitted text: the first size that fits, stepping down from the font's own, found without
// measuring every size on the way.
#include "support/DialogMetrics.h"

#include <QFontMetricsF>
#include <QLabel>

#include <gtest/gtest.h>

namespace zelvar {
namespace {

// The plain search the fitting must agree with: down a quarter point at a time until the
// text fits or the size reaches 6 points.
double SteppedDown(const QString& text, QFont font, double room)
{
    while (font.pointSizeF() > 6.0 && QFontMetricsF(font).horizontalAdvance(text) > room) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
    }
    return font.pointSizeF();
}

TEST(DialogMetricsTest, FittedTextTakesTheFirstSizeThatFitsStepping)
{
    const QFont font = SansFont(QStringLiteral("Arial"), 15.75, true);
    const QString texts[] = {QStringLiteral("Property is available."), QStringLiteral("MORTGAGED"),
                             QStringLiteral("Owned by a player with a long name: Bartholomew"), QString()};
    for (const QString& text : texts) {
        for (const int width : {2, 40, 90, 160, 260, 400, 2000}) {
            QLabel label;
            label.setGeometry(0, 0, width, 30);
            SetFittedText(label, text, font);
            EXPECT_DOUBLE_EQ(label.font().pointSizeF(),
                             SteppedDown(text, font, label.contentsRect().width() - 2.0 * label.margin()))
                << text.toStdString() << " in " << width;
            EXPECT_EQ(label.text(), text);
        }
    }
}

TEST(DialogMetricsTest, FittedTextBelowTheSmallestSizeKeepsItsSize)
{
    QLabel label;
    label.setGeometry(0, 0, 5, 20);
    SetFittedText(label, QStringLiteral("Wide text"), SansFont(QStringLiteral("Arial"), 5.5, false));
    EXPECT_DOUBLE_EQ(label.font().pointSizeF(), 5.5);
}

}  // namespace
}  // namespace zelvar
