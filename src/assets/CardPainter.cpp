/*
 * Paints Chance and Community Chest card faces with QPainter. PaintCardFace checks that the card
 * has a face and hands the deck's jail card to PaintJailCard. For any other card it frames a
 * DesignSpace built with 2750: DrawFrame returns the paper area, and the heading, a divider, the
 * emblem and the fitted card text are placed by offsets from that paper. PaintJailCard shares
 * DrawFrame and DrawHeading but picks a compact or full layout from the target's height in device
 * terms. Colour, ink and emblem are all chosen by testing for Chance, so any other deck gets the
 * Community Chest look.
 */
#include "assets/CardPainter.h"

#include "assets/Emblems.h"
#include "assets/PaintSupport.h"
#include "assets/QtText.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <cmath>

namespace zelvar::assets {

using namespace detail;

namespace {

const QColor kPaper(0xfe, 0xfb, 0xf1);
const QColor kInk(0x1e, 0x1e, 0x22);

QColor DeckColour(CardDeck deck)
{
    // Any deck other than Chance takes the second colour; DeckInk below makes the same test.
    return deck == CardDeck::Chance ? QColor(0xf3, 0x8b, 0x1f) : QColor(0x74, 0xc2, 0xe8);
}

QColor DeckInk(CardDeck deck)
{
    return deck == CardDeck::Chance ? QColor(0xa8, 0x4a, 0x06) : QColor(0x17, 0x5d, 0x8a);
}

// The framed card; answers the paper area inside the frame.
QRectF DrawFrame(QPainter& p, const QRectF& card, CardDeck deck, qreal frame)
{
    const QColor colour = DeckColour(deck);
    // The outer rectangle is inset by half of the 0.12·frame pen, so the whole stroke stays inside
    // card. Frame 95 gives an 11.4-unit pen, a 5.7 inset and a corner radius of 104.5.
    const qreal radius = frame * 1.1;
    QLinearGradient g(card.topLeft(), card.bottomRight());
    g.setColorAt(0, colour.lighter(112));
    g.setColorAt(1, colour.darker(108));
    p.setPen(QPen(kInk, frame * 0.12));
    p.setBrush(g);
    p.drawRoundedRect(card.adjusted(frame * 0.06, frame * 0.06, -frame * 0.06, -frame * 0.06), radius,
                      radius);
    // The paper starts a full frame width inside the card, leaving a band of deck gradient that
    // wide. Its corners use 45% of the outer radius, about 47 for frame 95.
    const QRectF paper = card.adjusted(frame, frame, -frame, -frame);
    p.setPen(QPen(Mix(colour, kInk, 0.45), frame * 0.08));
    p.setBrush(kPaper);
    p.drawRoundedRect(paper, radius * 0.45, radius * 0.45);
    return paper;
}

void DrawEmblem(QPainter& p, const QRectF& rect, CardDeck deck)
{
    if (deck == CardDeck::Chance) {
        DrawQuestionMark(p, rect, DeckColour(deck), kInk);
    } else {
        DrawChest(p, rect);
    }
}

QString Heading(CardDeck deck)
{
    // The heading is read from card 1 and serves every card of the deck.
    return ToQString(CardOf(deck, 1).heading).toUpper();
}

void DrawHeading(QPainter& p, const QRectF& rect, CardDeck deck, qreal size)
{
    QFont font = MakeFont(size, QFont::Black, Face::Sans);
    font.setLetterSpacing(QFont::PercentageSpacing, 108);
    p.setPen(DeckInk(deck));
    DrawFittedText(p, rect, Qt::AlignCenter, Heading(deck), font, size * 0.5);
}

}  // namespace

bool HasCardFace(CardDeck deck, int number)
{
    // The range is checked before CardOf is called, so CardOf never sees 0 or a number past the
    // deck. Within range, a NeverPlayed card has no face.
    if (number < 1 || number > kCardsPerDeck) {
        return false;
    }
    return CardOf(deck, number).action != CardAction::NeverPlayed;
}

void PaintCardFace(QPainter& painter, const QRectF& target, CardDeck deck, int number, bool toAWinner)
{
    if (!HasCardFace(deck, number) || target.isEmpty()) {
        return;
    }
    // This is tested after HasCardFace, so the jail card also needs an action other than
    // NeverPlayed to be drawn.
    if (number == JailCardNumber(deck)) {
        PaintJailCard(painter, target, deck);
        return;
    }
    DesignSpace space(painter, target, 2750);
    const qreal w = space.Width();
    const qreal h = space.Height();
    const QRectF paper = DrawFrame(painter, space.Rect(), deck, 95);
    DrawHeading(painter, QRectF(paper.left() + 40, paper.top() + 30, paper.width() - 80, 230), deck, 190);
    painter.setPen(QPen(Mix(DeckColour(deck), kPaper, 0.3), 10));
    painter.drawLine(QPointF(paper.left() + 120, paper.top() + 275),
                     QPointF(paper.right() - 120, paper.top() + 275));
    // Emblem on the left, the card's words in the rest.
    const QRectF emblem(paper.left() + 60, paper.top() + 340, 500, h - paper.top() - 340 - 140);
    DrawEmblem(painter, emblem, deck);
    painter.setPen(kInk);
    // The words run from 60 past the emblem to 90 short of the paper's right edge; the 150
    // subtracted is those two margins together.
    const QRectF words(emblem.right() + 60, paper.top() + 320, paper.right() - emblem.right() - 150,
                       paper.bottom() - paper.top() - 370);
    DrawFittedText(painter, words, Qt::AlignCenter, ToQString(CardText(deck, number, toAWinner)),
                   MakeFont(172, QFont::DemiBold, Face::Sans), 70);
    (void)w;
}

void PaintJailCard(QPainter& painter, const QRectF& target, CardDeck deck)
{
    if (target.isEmpty()) {
        return;
    }
    // This is the height in device terms. For a scaling transform the determinant is the product
    // of the two scales, so its square root is their mean. A 49-unit target with no scaling gives
    // 49 and the compact layout; under a 2x scale it gives 98 and the full one.
    const qreal logicalHeight = target.height() * std::sqrt(std::abs(painter.worldTransform().determinant()));
    const bool compact = logicalHeight < 90;
    DesignSpace space(painter, target, 2750);
    const qreal h = space.Height();
    const QRectF paper = DrawFrame(painter, space.Rect(), deck, compact ? 130 : 95);
    const QString title = QStringLiteral("GET OUT OF\nJAIL FREE");
    // Compact bars take almost the whole paper height, 120 off the top and the bottom, and a wider
    // column, since no heading sits above them.
    const QRectF bars(paper.left() + (compact ? 60 : 90), paper.top() + (compact ? 120 : 330),
                      compact ? 620 : 560, compact ? paper.height() - 240 : h - paper.top() - 330 - 150);
    DrawJailKey(painter, bars);
    const QRectF right(bars.right() + 60, paper.top(), paper.right() - bars.right() - 110, paper.height());
    if (compact) {
        painter.setPen(kInk);
        DrawFittedText(painter, right.adjusted(0, 60, 0, -60), Qt::AlignCenter, title,
                       MakeFont(380, QFont::Black, Face::Condensed), 120);
        return;
    }
    DrawHeading(painter, QRectF(paper.left() + 40, paper.top() + 30, paper.width() - 80, 230), deck, 190);
    painter.setPen(QPen(Mix(DeckColour(deck), kPaper, 0.3), 10));
    painter.drawLine(QPointF(paper.left() + 120, paper.top() + 275),
                     QPointF(paper.right() - 120, paper.top() + 275));
    painter.setPen(kInk);
    DrawFittedText(painter, QRectF(right.left(), paper.top() + 330, right.width(), 420), Qt::AlignCenter,
                   title, MakeFont(230, QFont::Black, Face::Condensed), 90);
    // The rest of the card's own words, after its first sentence (the title).
    QString text = ToQString(CardOf(deck, JailCardNumber(deck)).text);
    // Everything up to the first ". " is dropped, so "A. B. C" becomes "B. C". Text without one is
    // shown whole.
    const qsizetype stop = text.indexOf(QStringLiteral(". "));
    if (stop >= 0) {
        text = text.mid(stop + 2);
    }
    painter.setPen(QColor(0x44, 0x44, 0x48));
    DrawFittedText(painter,
                   QRectF(right.left(), paper.top() + 770, right.width(), paper.bottom() - paper.top() - 820),
                   Qt::AlignCenter, text, MakeFont(125, QFont::Normal, Face::Sans), 60);
}

}  // namespace zelvar::assets
