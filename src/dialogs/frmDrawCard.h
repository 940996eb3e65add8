// The card window: shows the face of the card just drawn. It stays open while the game
// goes on, and a later card replaces the caption and the face.
#pragma once

#include <QDialog>

#include "model/CardData.h"

class QPushButton;
class QTimer;

namespace zelvar {

class frmDrawCard : public QDialog {
    Q_OBJECT
public:
    explicit frmDrawCard(QWidget* parent = nullptr);

    // Caption "Chance" or "Community Chest"; shows the window without waiting.
    void ShowCard(CardDeck deck);
    // imgCard shows that face, with the words of the game's rules. A card without a face is ignored.
    void SetFace(CardDeck deck, int number, bool toAWinner = false);

    CardDeck CurrentDeck() const { return deck_; }
    int CurrentCard() const { return number_; }

private:
    void cmdOK_Click();
    void tmrClose_Timer();

    QWidget* imgCard_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QTimer* tmrClose_ = nullptr;
    CardDeck deck_ = CardDeck::Chance;
    int number_ = 0;
};

}  // namespace zelvar
