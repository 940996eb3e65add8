#include "dialogs/MortgageStamp.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

#include "support/DialogMetrics.h"

namespace zelvar {

MortgageStamp::MortgageStamp(QWidget* parent) : QLabel(QStringLiteral("MORTGAGED"), parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(text());
}

void MortgageStamp::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The deed fades a little behind the stamp: its text keeps a contrast of at least 4.5
    // to 1 against the card (ink at a third of the way to white).
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, kFade));
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);

    QFont stamp = SansFont(QStringLiteral("Tahoma"), 20.25, true);
    const qreal room = width() * 0.62;
    stamp.setPointSizeF(stamp.pointSizeF() * std::min(1.0, room / QFontMetricsF(stamp).horizontalAdvance(text())));
    const QFontMetricsF metrics(stamp);
    const QRectF box(-metrics.horizontalAdvance(text()) / 2 - 8, -metrics.height() / 2 - 3,
                     metrics.horizontalAdvance(text()) + 16, metrics.height() + 6);
    painter.translate(QRectF(rect()).center());
    painter.rotate(-28);
    const QColor red(0xd0, 0x10, 0x10);
    // An open frame: the rent lines it crosses show through it.
    painter.setPen(QPen(red, 2.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, 5, 5);
    painter.setFont(stamp);
    painter.drawText(box, Qt::AlignCenter, text());
}

}  // namespace zelvar
