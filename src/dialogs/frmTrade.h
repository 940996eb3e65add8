// The trade dialog: the player whose turn it is puts together an offer to another player
// still in the game (properties, cash and jail cards on each side) and proposes it. The
// partner answers in the same dialog when they sit at this desk too; the engine checks the
// offer, asks the partner and carries it out. The same dialog shows an offer made to a
// player at the desk, both sides shown, for an answer.
#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

#include "engine/FullGame.h"

class QCheckBox;
class QComboBox;
class QEventLoop;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zelvar {

class NotificationLog;

class frmTrade : public QDialog {
    Q_OBJECT
public:
    explicit frmTrade(const Game& game, QWidget* parent = nullptr);
    ~frmTrade() override;
    frmTrade(const frmTrade&) = delete;
    frmTrade& operator=(const frmTrade&) = delete;

    // What "Propose" does with an offer the dialog has checked: asks the partner and, on
    // acceptance, carries it out (the engine's ProposeTrade).
    std::function<TradeResult(const TradeOffer&)> OnPropose;

    // Opens modally for `giver`, with the property at `location` on the offer when it is one
    // of theirs, and returns once the dialog has closed. Answers whether a trade was made.
    bool ShowForTrade(int giver, int location = -1);
    // The partner's answer to `offer`, asked with `question`. While the dialog is open (its
    // own proposal) it is asked in place, both sides still shown; otherwise the dialog opens
    // modally with the offer.
    bool AskAccept(const TradeOffer& offer, const QString& question);

    // The offer as the dialog shows it; empty, with the fault in words, when the input is bad.
    std::optional<TradeOffer> ReadOffer(QString& fault) const;

    static QString Title();
    static QString NothingOfferedMessage();
    static QString CashNotNumberMessage(const QString& giver);
    static QString CashNegativeMessage(const QString& giver);
    static QString CashTooMuchMessage(const QString& giver, int cash);
    static QString RefusedMessage(const QString& partner);
    static QString NobodyMessage();
    // A property as a side's list shows it: its name, and why it cannot be offered.
    static QString PropertyText(const Game& game, int location);
    // The whole offer in one sentence a side, said with the question: "Cpu gives $460. Ann
    // gives Vermont Avenue and Connecticut Avenue."
    static QString OfferText(const Game& game, const TradeOffer& offer);

protected:
    void reject() override;
    void hideEvent(QHideEvent* event) override;

private:
    // One side of the offer: what one player gives.
    struct Side {
        int player = 0;
        QGroupBox* box = nullptr;
        QListWidget* properties = nullptr;
        QLabel* cashCaption = nullptr;
        QLineEdit* cash = nullptr;
        QCheckBox* chanceCard = nullptr;
        QCheckBox* chestCard = nullptr;
    };
    Side MakeSide(const char* name, const QString& propertiesCaption, const QString& cashCaption);
    // Shows what `player` holds, with `chosen` ticked (or nothing, when there is none).
    void FillSide(Side& side, int player, const TradeSide* chosen);
    std::optional<TradeSide> ReadSide(const Side& side, QString& fault) const;
    void FillPartners(int partner);
    void PartnerChanged();
    // Proposing (the fields can be changed) or answering (shown, not changed).
    void SetAnswering(bool answering, const QString& question = {});
    void cmdPropose_Click();
    void Answer(bool accepted);
    QString NameOf(int player) const;

    const Game& game_;
    int giver_ = 0;
    bool traded_ = false;
    bool answer_ = false;
    bool answering_ = false;
    bool answered_ = false;
    QEventLoop* waiting_ = nullptr;  // the loop AskAccept waits in, while it waits

    QLabel* lblWith_ = nullptr;
    QComboBox* cboPartner_ = nullptr;
    std::array<Side, 2> sides_{};  // the giver's, the partner's
    QLabel* lblQuestion_ = nullptr;
    QPushButton* cmdPropose_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdAccept_ = nullptr;
    QPushButton* cmdRefuse_ = nullptr;
    NotificationLog* said_ = nullptr;
};

}  // namespace zelvar
