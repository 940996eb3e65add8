/*
 * Asks, on the engine's behalf, how a player in debt raises cash, and blocks until the player
 * answers. Ask fills the list with the allowed sales, shows the dialog, and runs a local event
 * loop. That loop ends when Answer records the first answer from Sell, Done, Bankrupt, hiding or
 * destruction. After a sale the window stays up for the next call. Done and Bankrupt hide it, and
 * Escape does nothing.
 */
#include "dialogs/frmRaiseCash.h"

#include <QEventLoop>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QHBoxLayout>

#include "assets/QtText.h"
#include "engine/Game.h"
#include "support/DialogMetrics.h"
#include "support/NotificationLog.h"
#include "support/mMsgbox.h"

namespace zelvar {

QString frmRaiseCash::Title()
{
    return QStringLiteral("Raise Cash");
}

QString frmRaiseCash::OwesText(const QString& name, int owed)
{
    return QStringLiteral("%1 owes $%2.").arg(name).arg(owed);
}

QString frmRaiseCash::ConfirmBankruptText(const QString& name)
{
    return QStringLiteral("Is %1 bankrupt? Everything %1 owns goes back to the bank, and %1 is out of the game.")
        .arg(name);
}

// A mortgage line names only the street. A sale line says whether it removes the hotel or a house,
// judged by the street's status when the text is built.
QString frmRaiseCash::SaleText(const Game& game, const Sale& sale)
{
    const QString street = ToQString(kBoard[static_cast<std::size_t>(sale.location)].name);
    if (sale.kind == Sale::Kind::Mortgage) {
        return QStringLiteral("Mortgage %1, $%2").arg(street).arg(sale.amount);
    }
    const bool hotel = game.Properties.PropertyStatus(sale.location) == kHotel;
    return QStringLiteral("Sell %1 on %2, $%3")
        .arg(hotel ? QStringLiteral("the hotel") : QStringLiteral("a house"), street)
        .arg(sale.amount);
}

frmRaiseCash::frmRaiseCash(const Game& game, QWidget* parent) : QDialog(parent), game_(game)
{
    SetUpModalDialog(*this, "frmRaiseCash", Title());

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    lblOwes_ = new QLabel(this);
    lblOwes_->setObjectName(QStringLiteral("lblOwes"));
    QFont big = SansFont(QStringLiteral("MS Sans Serif"), 9.75, true);
    lblOwes_->setFont(big);
    layout->addWidget(lblOwes_);

    auto* caption = new QLabel(QStringLiteral("&Sales allowed:"), this);
    caption->setObjectName(QStringLiteral("lblSales"));
    layout->addWidget(caption);
    lstSales_ = new QListWidget(this);
    lstSales_->setObjectName(QStringLiteral("lstSales"));
    lstSales_->setAccessibleName(QStringLiteral("Sales allowed"));
    lstSales_->setMinimumSize(Px(4800), Px(2400));
    caption->setBuddy(lstSales_);
    layout->addWidget(lstSales_);

    auto* buttons = new QHBoxLayout();
    cmdSell_ = new QPushButton(QStringLiteral("Se&ll"), this);
    cmdSell_->setObjectName(QStringLiteral("cmdSell"));
    cmdDone_ = new QPushButton(QStringLiteral("&Done"), this);
    cmdDone_->setObjectName(QStringLiteral("cmdDone"));
    cmdBankrupt_ = new QPushButton(QStringLiteral("&Bankrupt"), this);
    cmdBankrupt_->setObjectName(QStringLiteral("cmdBankrupt"));
    for (QPushButton* button : {cmdSell_, cmdDone_, cmdBankrupt_}) {
        button->setMinimumSize(Px(1215), Px(375));
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    said_ = new NotificationLog(Title(), this);

    connect(cmdSell_, &QPushButton::clicked, this, &frmRaiseCash::cmdSell_Click);
    connect(lstSales_, &QListWidget::itemActivated, this, &frmRaiseCash::cmdSell_Click);
    connect(cmdDone_, &QPushButton::clicked, this, [this] { Answer({DebtAnswer::Kind::Done, {}}); });
    connect(cmdBankrupt_, &QPushButton::clicked, this, &frmRaiseCash::cmdBankrupt_Click);
}

frmRaiseCash::~frmRaiseCash()
{
    // A question still waiting when the dialog is destroyed is answered Bankrupt, so its Ask loop
    // ends instead of waiting on a dead window.
    Abandon();
}

DebtAnswer frmRaiseCash::Ask(const DebtQuestion& question)
{
    if (waiting_ != nullptr) {
        return {DebtAnswer::Kind::Bankrupt, {}};  // asked again from inside a question: nobody can answer
    }
    question_ = question;
    const claPlayer* player = game_.TurnManager.GetPlayer(question.player);
    const QString name = player != nullptr ? ToQString(player->Name()) : QString();
    // The debt counts as met once the player's money is not negative, even at exactly $0. A
    // missing player never meets it.
    const bool met = player != nullptr && player->Money() >= 0;

    // The previous selection carries over to the new list, clamped to its end. For example, row 4
    // with three sales left selects row 2. No selection (-1) becomes row 0.
    const int row = std::max(0, lstSales_->currentRow());
    lstSales_->clear();
    for (const Sale& sale : question.sales) {
        lstSales_->addItem(SaleText(game_, sale));
    }
    if (lstSales_->count() > 0) {
        lstSales_->setCurrentRow(std::min(row, lstSales_->count() - 1));
    }
    const QString owes = OwesText(name, question.owed);
    lblOwes_->setText(owes);
    lblOwes_->setAccessibleName(owes);
    cmdSell_->setEnabled(lstSales_->count() > 0);
    cmdDone_->setEnabled(met);
    // Enter sells while a sale is left and the debt stands, and ends the dialog once it is met.
    (met ? cmdDone_ : cmdSell_)->setDefault(true);
    (met ? cmdSell_ : cmdDone_)->setDefault(false);
    said_->Say(owes);

    // Only the first question of a debt opens the window and puts the keyboard on the list. Later
    // questions, after a sale, find it still visible and leave the focus where the sale left it.
    if (!isVisible()) {
        show();
        activateWindow();
        lstSales_->setFocus(Qt::OtherFocusReason);
    }
    // Once the debt is met the keyboard moves to Done, so that a second Enter sells nothing
    // more; with nothing left to sell and the debt standing, it is on Bankrupt.
    if (met) {
        cmdDone_->setFocus(Qt::OtherFocusReason);
    } else if (lstSales_->count() == 0) {
        cmdBankrupt_->setFocus(Qt::OtherFocusReason);
    }
    QEventLoop loop;
    waiting_ = &loop;
    // The answer starts as Bankrupt, and answered_ is cleared, so this question can take exactly
    // one answer; every guard below depends on that flag.
    answer_ = {DebtAnswer::Kind::Bankrupt, {}};
    answered_ = false;
    loop.exec();
    waiting_ = nullptr;
    // Only a sale keeps the window shown. Done and Bankrupt close it here, after the loop has
    // ended.
    if (answer_.kind != DebtAnswer::Kind::Sell) {
        hide();
    }
    return answer_;
}

void frmRaiseCash::Abandon()
{
    // The answer comes before the hide, so the answer that hideEvent then gives finds answered_
    // set and changes nothing.
    Answer({DebtAnswer::Kind::Bankrupt, {}});
    hide();
}

void frmRaiseCash::Answer(DebtAnswer answer)
{
    // The first answer stands: a close that follows it changes nothing.
    if (waiting_ == nullptr || answered_) {
        return;
    }
    answered_ = true;
    answer_ = answer;
    waiting_->quit();
}

void frmRaiseCash::cmdSell_Click()
{
    const int row = lstSales_->currentRow();
    // A click or double-click with no valid row, with no question waiting, or after an answer
    // sells nothing.
    if (row < 0 || row >= static_cast<int>(question_.sales.size()) || waiting_ == nullptr || answered_) {
        return;
    }
    Answer({DebtAnswer::Kind::Sell, question_.sales[static_cast<std::size_t>(row)]});
}

void frmRaiseCash::cmdBankrupt_Click()
{
    if (waiting_ == nullptr || answered_) {
        return;
    }
    const claPlayer* player = game_.TurnManager.GetPlayer(question_.player);
    const QString name = player != nullptr ? ToQString(player->Name()) : QString();
    // No is the default button, so Enter in the confirmation keeps the player in the game.
    const int result = MsgBox(ConfirmBankruptText(name),
                              MsgButtons::YesNo | MsgIcon::Question | MsgDefault::Second, QStringLiteral("Bankrupt"));
    if (result == MsgResult::Yes) {
        Answer({DebtAnswer::Kind::Bankrupt, {}});
    } else {
        activateWindow();  // the keyboard comes back to the debt
    }
}

void frmRaiseCash::hideEvent(QHideEvent* event)
{
    // Closed from outside while a question waits (the program is closing): the turn unwinds.
    Answer({DebtAnswer::Kind::Bankrupt, {}});
    QDialog::hideEvent(event);
}

void frmRaiseCash::reject()
{
    // Escape and the close box leave the debt as it is: the player must answer.
}

}  // namespace zelvar
