// The "Raise Cash" dialog: a human player whose cash is below zero sells buildings and
// mortgages properties, one sale a press, until the debt is met, or goes bankrupt. The
// engine carries each sale out and asks again; the dialog stays open between the questions,
// so the list and the amount owed follow each sale in place.
#pragma once

#include <QDialog>

#include "engine/FullGame.h"

class QEventLoop;
class QLabel;
class QListWidget;
class QPushButton;

namespace zelvar {

class NotificationLog;

class frmRaiseCash : public QDialog {
    Q_OBJECT
public:
    explicit frmRaiseCash(const Game& game, QWidget* parent = nullptr);
    ~frmRaiseCash() override;
    frmRaiseCash(const frmRaiseCash&) = delete;
    frmRaiseCash& operator=(const frmRaiseCash&) = delete;

    // Shows the question (modally, beside wherever the caller placed the dialog) and returns
    // the player's answer. After a sale the dialog stays open for the next question; after
    // Done or Bankrupt it closes.
    DebtAnswer Ask(const DebtQuestion& question);
    // Closes the dialog without an answer (the program is closing): the answer is Bankrupt
    // only if it was asked; see Ask.
    void Abandon();

    // A sale as the list shows it: "Mortgage Oriental Avenue, $50".
    static QString SaleText(const Game& game, const Sale& sale);
    static QString OwesText(const QString& name, int owed);
    static QString ConfirmBankruptText(const QString& name);
    static QString Title();

protected:
    void reject() override;
    void hideEvent(QHideEvent* event) override;

private:
    void Answer(DebtAnswer answer);
    void cmdSell_Click();
    void cmdBankrupt_Click();

    const Game& game_;
    DebtQuestion question_;
    DebtAnswer answer_;
    bool answered_ = false;
    QEventLoop* waiting_ = nullptr;  // the loop Ask waits in, while it waits
    QLabel* lblOwes_ = nullptr;
    QListWidget* lstSales_ = nullptr;
    QPushButton* cmdSell_ = nullptr;
    QPushButton* cmdDone_ = nullptr;
    QPushButton* cmdBankrupt_ = nullptr;
    NotificationLog* said_ = nullptr;
};

}  // namespace zelvar
