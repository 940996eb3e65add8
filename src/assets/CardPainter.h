// Chance and Community Chest card faces and the two Get Out of Jail Free cards.
#pragma once

#include "model/CardData.h"

#include <QPainter>
#include <QRectF>
#include <QSize>

namespace zelvar::assets {

// The card window's faces (imgChance, imgCommChest), 275 by 140 pixels.
inline constexpr QSize kCardFaceSize{275, 140};
// A jail card in the property cards viewer.
inline constexpr QSize kJailCardSmallSize{96, 49};

// True for Chance 1 to 14 and Community Chest 1 to 15 (Chance 15 has no face).
bool HasCardFace(CardDeck deck, int number);

// Draws the face of a card filling target: a frame in the deck's colour (Chance orange,
// Community Chest light blue), the heading and the text from CardData, word-wrapped and
// centred, and the deck's emblem. Nothing for a card without a face. `toAWinner`: the words
// of a game played until one player is left.
void PaintCardFace(QPainter& painter, const QRectF& target, CardDeck deck, int number, bool toAWinner = false);

// The deck's Get Out of Jail Free card (also the face of Chance 9 and Community Chest 10).
// Small targets get a compact layout.
void PaintJailCard(QPainter& painter, const QRectF& target, CardDeck deck);

}  // namespace zelvar::assets
