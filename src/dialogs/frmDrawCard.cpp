#include "dialogs/frmDrawCard.h"

#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "assets/CardPainter.h"
#include "assets/QtText.h"
#include "support/DialogMetrics.h"
#include "engine/Durations.h"
#include "support/Pacing.h"

namespace zelvar {

namespace {


// imgCard: the face of the drawn card, painted at whatever scale the screen uses.
class CardPicture : public QWidget {
public:
    explicit CardPicture(QWidget* parent) : QWidget(parent) {}

    void SetCard(CardDeck deck, int number, bool toAWinner)
    {
        toAWinner_ = toAWinner;
        deck_ = deck;
        number_ = number;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        assets::PaintCardFace(painter, QRectF(rect()), deck_, number_, toAWinner_);
    }

private:
    CardDeck deck_ = CardDeck::Chance;
    int number_ = 0;
    bool toAWinner_ = false;
};

}  // namespace

frmDrawCard::frmDrawCard(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDrawCard"));
    setWindowFlags(Qt::Dialog | kFixedFrame);
    KeepOutOfTaskBar(*this);
    setFixedSize(TwipsSize(4350, 2685));
    // The card is there to be read while play goes on: the keyboard stays with the main
    // window, where Enter rolls the dice of the next turn.
    setAttribute(Qt::WA_ShowWithoutActivating);

    auto* picture = new CardPicture(this);
    picture->setObjectName(QStringLiteral("imgCard"));
    picture->setGeometry(TwipsRect(120, 120, 4125, 2100));
    imgCard_ = picture;

    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setGeometry(TwipsRect(120, 2280, 4095, 315));
    cmdOK_->setDefault(true);

    tmrClose_ = new QTimer(this);
    tmrClose_->setObjectName(QStringLiteral("tmrClose"));
    tmrClose_->setInterval(Pacing::RealMs(durations::kCardCloseMs));

    connect(cmdOK_, &QPushButton::clicked, this, &frmDrawCard::cmdOK_Click);
    connect(tmrClose_, &QTimer::timeout, this, &frmDrawCard::tmrClose_Timer);
}

void frmDrawCard::ShowCard(CardDeck deck)
{
    setWindowTitle(deck == CardDeck::Chance ? QStringLiteral("Chance") : QStringLiteral("Community Chest"));
    // A card drawn while the window is open comes to the front with its new face.
    const bool wasOpen = isVisible();
    show();
    if (wasOpen) {
        raise();
    }
}

void frmDrawCard::SetFace(CardDeck deck, int number, bool toAWinner)
{
    if (!assets::HasCardFace(deck, number)) {
        return;
    }
    deck_ = deck;
    number_ = number;
    static_cast<CardPicture*>(imgCard_)->SetCard(deck, number, toAWinner);
    imgCard_->setAccessibleName(ToQString(CardText(deck, number, toAWinner)));
}

void frmDrawCard::cmdOK_Click()
{
    close();
}

void frmDrawCard::tmrClose_Timer()
{
    tmrClose_->stop();
    cmdOK_->setEnabled(true);
    close();
}

}  // namespace zelvar
