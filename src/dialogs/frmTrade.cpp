/*
 * Runs the trade dialog in two modes. To propose, ShowForTrade opens it modally and the giver
 * ticks properties, enters cash and ticks jail cards on both sides. Propose reads these into a
 * TradeOffer, checks it and passes it to the OnPropose callback, and the dialog closes on
 * acceptance. To answer, AskAccept shows only what changes hands, read-only, with Accept and
 * Refuse, and waits in a nested event loop held in waiting_ until Answer ends it; Escape, closing
 * or hiding counts as a refusal. AskAccept can also run while the dialog is already open for
 * proposing, and afterwards it puts the proposed offer back.
 */
#include "dialogs/frmTrade.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "assets/QtText.h"
#include "engine/Game.h"
#include "support/DialogMetrics.h"
#include "support/NotificationLog.h"
#include "support/mMsgbox.h"

namespace zelvar {

namespace {

// Each property row keeps its board location here, and ReadSide reads the location back from
// checked rows.
constexpr int kLocationRole = Qt::UserRole;

bool Holds(const TradeSide& side, int location)
{
    return std::find(side.properties.begin(), side.properties.end(), location) != side.properties.end();
}

bool HoldsCard(const TradeSide& side, CardDeck deck)
{
    return std::find(side.jailCards.begin(), side.jailCards.end(), deck) != side.jailCards.end();
}

}  // namespace

QString frmTrade::Title()
{
    return QStringLiteral("Trade");
}

QString frmTrade::NothingOfferedMessage()
{
    return QStringLiteral("Nothing is on the offer: put something on one side or both.");
}

QString frmTrade::CashNotNumberMessage(const QString& giver)
{
    return QStringLiteral("The cash %1 gives must be a whole number of dollars.").arg(giver);
}

QString frmTrade::CashNegativeMessage(const QString& giver)
{
    return QStringLiteral("The cash %1 gives cannot be less than $0.").arg(giver);
}

// ReadSide passes the player's money, which can be negative, so at or below zero the text says
// there is nothing to give.
QString frmTrade::CashTooMuchMessage(const QString& giver, int cash)
{
    return cash <= 0 ? QStringLiteral("%1 has no cash to give.").arg(giver)
                     : QStringLiteral("%1 has only $%2 to give.").arg(giver).arg(cash);
}

QString frmTrade::RefusedMessage(const QString& partner)
{
    return QStringLiteral("%1 refuses the trade. Nothing has changed hands.").arg(partner);
}

QString frmTrade::NobodyMessage()
{
    return QStringLiteral("There is nobody left to trade with.");
}

QString frmTrade::PropertyText(const Game& game, int location)
{
    // Why it cannot be offered, which names it: "Baltic Avenue's group has buildings, ...".
    if (const std::string fault = TradePropertyFault(game, location); !fault.empty()) {
        return ToQString(fault);
    }
    // For example, "Baltic Avenue, mortgaged" for a mortgaged property that can still be traded.
    QString text = ToQString(kBoard[static_cast<std::size_t>(location)].name);
    if (game.Properties.PropertyStatus(location) == kMortgaged) {
        text += QStringLiteral(", mortgaged");
    }
    return text;
}

frmTrade::frmTrade(const Game& game, QWidget* parent) : QDialog(parent), game_(game)
{
    SetUpModalDialog(*this, "frmTrade", Title());

    auto* layout = new QVBoxLayout(this);
    // The dialog resizes to fit its contents, so wrapped reasons, hidden jail cards and the
    // question change its size with each fill.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* withRow = new QHBoxLayout();
    lblWith_ = new QLabel(QStringLiteral("Trade &with:"), this);
    lblWith_->setObjectName(QStringLiteral("lblWith"));
    cboPartner_ = new QComboBox(this);
    cboPartner_->setObjectName(QStringLiteral("cboPartner"));
    cboPartner_->setAccessibleName(QStringLiteral("Trade with"));
    cboPartner_->setMinimumWidth(Px(2400));
    lblWith_->setBuddy(cboPartner_);
    withRow->addWidget(lblWith_);
    withRow->addWidget(cboPartner_);
    withRow->addStretch();
    layout->addLayout(withRow);

    said_ = new NotificationLog(Title(), this);
    SpeakListValue(*lblWith_, *cboPartner_, said_);

    auto* sidesRow = new QHBoxLayout();
    // Index 0 is always the giver's side and index 1 the partner's side. The two sides use
    // different & keys so that each can be reached directly.
    sides_[0] = MakeSide("Gives", QStringLiteral("Pr&operties:"), QStringLiteral("Ca&sh"));
    sides_[1] = MakeSide("Takes", QStringLiteral("Prop&erties:"), QStringLiteral("Cas&h"));
    sidesRow->addWidget(sides_[0].box);
    sidesRow->addWidget(sides_[1].box);
    layout->addLayout(sidesRow);

    lblQuestion_ = new QLabel(this);
    lblQuestion_->setObjectName(QStringLiteral("lblQuestion"));
    lblQuestion_->setFont(SansFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    lblQuestion_->setWordWrap(true);
    // The partner's keyboard starts on the question, where a stray key answers nothing.
    lblQuestion_->setFocusPolicy(Qt::StrongFocus);
    // Shown only while answering.
    lblQuestion_->hide();
    layout->addWidget(lblQuestion_);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    const auto makeButton = [this, buttons](const char* name, const QString& caption) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setMinimumSize(Px(1215), Px(375));
        buttons->addWidget(button);
        return button;
    };
    cmdPropose_ = makeButton("cmdPropose", QStringLiteral("&Propose"));
    cmdCancel_ = makeButton("cmdCancel", QStringLiteral("&Cancel"));
    cmdAccept_ = makeButton("cmdAccept", QStringLiteral("&Accept"));
    cmdRefuse_ = makeButton("cmdRefuse", QStringLiteral("&Refuse"));
    layout->addLayout(buttons);
    // Accept and Refuse are shown only while answering; Propose and Cancel replace them otherwise.
    cmdAccept_->hide();
    cmdRefuse_->hide();

    // A new partner refills the partner's side with nothing chosen.
    connect(cboPartner_, &QComboBox::currentIndexChanged, this, &frmTrade::PartnerChanged);
    connect(cmdPropose_, &QPushButton::clicked, this, &frmTrade::cmdPropose_Click);
    // Cancel goes through the reject override, so while an offer waits, Cancel refuses it instead
    // of closing the dialog.
    connect(cmdCancel_, &QPushButton::clicked, this, &frmTrade::reject);
    connect(cmdAccept_, &QPushButton::clicked, this, [this] { Answer(true); });
    connect(cmdRefuse_, &QPushButton::clicked, this, [this] { Answer(false); });
}

frmTrade::~frmTrade()
{
    // Ends a pending AskAccept wait so its event loop stops.
    if (waiting_ != nullptr) {
        waiting_->quit();
    }
}

frmTrade::Side frmTrade::MakeSide(const char* name, const QString& propertiesCaption, const QString& cashCaption)
{
    Side side;
    side.box = new QGroupBox(this);
    side.box->setObjectName(QStringLiteral("fra%1").arg(QLatin1String(name)));
    auto* column = new QVBoxLayout(side.box);
    auto* listCaption = new QLabel(propertiesCaption, side.box);
    side.properties = new QListWidget(side.box);
    side.properties->setObjectName(QStringLiteral("lst%1").arg(QLatin1String(name)));
    side.properties->setMinimumSize(Px(4200), Px(2700));
    // Why a property cannot be offered is read whole, on as many lines as it takes.
    side.properties->setWordWrap(true);
    side.properties->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listCaption->setBuddy(side.properties);
    column->addWidget(listCaption);
    column->addWidget(side.properties);

    auto* cashRow = new QHBoxLayout();
    side.cashCaption = new QLabel(cashCaption, side.box);
    // The bare caption is stored so that FillSide can rebuild the label with the current range on
    // every fill instead of adding to the last one.
    side.cashCaption->setProperty("caption", cashCaption);
    side.cash = new QLineEdit(side.box);
    side.cash->setObjectName(QStringLiteral("txt%1Cash").arg(QLatin1String(name)));
    // Nine characters keep any typed number within the qlonglong that ReadSide parses; the check
    // against the player's money comes later.
    side.cash->setMaxLength(9);
    side.cashCaption->setBuddy(side.cash);
    cashRow->addWidget(side.cashCaption);
    cashRow->addWidget(side.cash);
    column->addLayout(cashRow);

    side.chanceCard = new QCheckBox(QStringLiteral("Get Out of Jail Free card (Chance)"), side.box);
    side.chanceCard->setObjectName(QStringLiteral("chk%1Chance").arg(QLatin1String(name)));
    side.chestCard = new QCheckBox(QStringLiteral("Get Out of Jail Free card (Community Chest)"), side.box);
    side.chestCard->setObjectName(QStringLiteral("chk%1Chest").arg(QLatin1String(name)));
    column->addWidget(side.chanceCard);
    column->addWidget(side.chestCard);
    return side;
}

QString frmTrade::OfferText(const Game& game, const TradeOffer& offer)
{
    // Builds "<name> gives <things>." for one side. Cash appears only when above zero, so a side
    // with no properties, no cards and $0 reads "nothing".
    const auto sideText = [&game](int player, const TradeSide& side) {
        QStringList things;
        for (const int location : side.properties) {
            things << PropertyText(game, location);
        }
        if (side.cash > 0) {
            things << Dollars(side.cash);
        }
        for (const CardDeck deck : side.jailCards) {
            things << (deck == CardDeck::Chance ? QStringLiteral("a Chance Get Out of Jail Free card")
                                                : QStringLiteral("a Community Chest Get Out of Jail Free card"));
        }
        const claPlayer* p = game.TurnManager.GetPlayer(player);
        return (p != nullptr ? ToQString(p->Name()) : QString()) + QStringLiteral(" gives ") +
               (things.isEmpty() ? QStringLiteral("nothing") : Listed(things)) + u'.';
    };
    return sideText(offer.giver, offer.gives) + u' ' + sideText(offer.partner, offer.takes);
}

QString frmTrade::NameOf(int player) const
{
    const claPlayer* p = game_.TurnManager.GetPlayer(player);
    return p != nullptr ? ToQString(p->Name()) : QString();
}

void frmTrade::FillSide(Side& side, int player, const TradeSide* chosen)
{
    // Read once, before the loop, because the answering mode decides both which rows appear and
    // whether they can be ticked.
    const bool answering = answering_;
    side.player = player;
    const QString name = NameOf(player);
    const QString gives = QStringLiteral("%1 gives").arg(name);
    side.box->setTitle(gives);
    side.box->setAccessibleName(gives);
    side.properties->setAccessibleName(QStringLiteral("Properties %1 gives").arg(name));

    side.properties->clear();
    // Only the properties this player owns are listed, in the order of kPropertySquares.
    for (const int location : kPropertySquares) {
        if (game_.Properties.GetOwner(location) != player) {
            continue;
        }
        const bool on = chosen != nullptr && Holds(*chosen, location);
        if (answering && !on) {
            continue;  // an offer made shows what changes hands
        }
        auto* item = new QListWidgetItem(PropertyText(game_, location), side.properties);
        item->setData(kLocationRole, location);
        // A property that cannot be offered is still listed, greyed and without a checkbox, and
        // its text gives the reason.
        const bool offerable = TradePropertyFault(game_, location).empty();
        Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (offerable && !answering) {
            flags |= Qt::ItemIsUserCheckable;
        }
        item->setFlags(flags);
        // The check state is set even on rows that cannot be ticked, so an offer that is being
        // answered shows what it contains.
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        if (!offerable) {
            item->setForeground(side.properties->palette().color(QPalette::Disabled, QPalette::Text));
        }
    }
    if (side.properties->count() > 0) {
        side.properties->setCurrentRow(0);
    }

    const claPlayer* p = game_.TurnManager.GetPlayer(player);
    const int cash = p != nullptr ? p->Money() : 0;
    const QString caption = side.cashCaption->property("caption").toString();
    // For example, $1500 gives "Ca&sh (up to $1500):", and a negative balance gives "(none while
    // below zero):".
    const QString range = cash > 0    ? QStringLiteral("(up to $%1):").arg(cash)
                          : cash < 0 ? QStringLiteral("(none while below zero):")
                                     : QStringLiteral("(none):");
    side.cashCaption->setText(caption + u' ' + range);
    side.cash->setText(QString::number(chosen != nullptr ? chosen->cash : 0));
    // The box is disabled when the player has no cash, unless the offer carries a cash amount, so
    // an answered offer still shows its amount.
    side.cash->setEnabled(cash > 0 || (chosen != nullptr && chosen->cash != 0));
    side.cash->setReadOnly(answering);
    side.cash->setAccessibleName(cash > 0 ? QStringLiteral("Cash %1 gives, up to $%2").arg(name).arg(cash)
                                          : QStringLiteral("Cash %1 gives, none").arg(name));

    // A jail card box appears only if the player holds that card, and while answering only if the
    // card is part of the offer.
    const bool chance = p != nullptr && p->OOJailChance();
    const bool chest = p != nullptr && p->OOJailComm();
    side.chanceCard->setChecked(chosen != nullptr && HoldsCard(*chosen, CardDeck::Chance));
    side.chestCard->setChecked(chosen != nullptr && HoldsCard(*chosen, CardDeck::CommunityChest));
    side.chanceCard->setVisible(chance && (!answering || side.chanceCard->isChecked()));
    side.chestCard->setVisible(chest && (!answering || side.chestCard->isChecked()));
    side.chanceCard->setEnabled(!answering);
    side.chestCard->setEnabled(!answering);
}

void frmTrade::FillPartners(int partner)
{
    // Signals are blocked so that clearing and refilling does not call PartnerChanged halfway
    // through; callers fill the partner's side afterwards.
    const QSignalBlocker quiet(cboPartner_);
    cboPartner_->clear();
    for (int n = 1; n <= game_.TurnManager.TotalPlayers(); ++n) {
        const claPlayer* p = game_.TurnManager.GetPlayer(n);
        // The giver and bankrupt players cannot be partners.
        if (p == nullptr || n == giver_ || p->IsBankrupt()) {
            continue;
        }
        cboPartner_->addItem(ToQString(p->Name()), n);
        // If the partner is not in the list (0, for example), the first entry stays current, since
        // it becomes current as soon as it is added to the empty list.
        if (n == partner) {
            cboPartner_->setCurrentIndex(cboPartner_->count() - 1);
        }
    }
    // The list's caption carries its value for a screen reader.
    lblWith_->setAccessibleName(QStringLiteral("Trade with: ") + cboPartner_->currentText());
}

void frmTrade::PartnerChanged()
{
    FillSide(sides_[1], cboPartner_->currentData().toInt(), nullptr);
}

bool frmTrade::ShowForTrade(int giver, int location)
{
    // A second trade cannot start while this dialog is already open.
    if (isVisible()) {
        return false;
    }
    giver_ = giver;
    traded_ = false;
    SetAnswering(false);
    // A partner of 0 matches nobody, so the first eligible player is chosen.
    FillPartners(0);
    if (cboPartner_->count() == 0) {
        MsgBox(NobodyMessage(), MsgButtons::OK | MsgIcon::Information, Title());
        return false;
    }
    TradeSide start;
    // A location of -1, one the giver does not own, or one that cannot be offered starts the trade
    // with nothing ticked.
    if (location >= 0 && game_.Properties.GetOwner(location) == giver && TradePropertyFault(game_, location).empty()) {
        start.properties.push_back(location);
    }
    FillSide(sides_[0], giver, &start);
    // Called directly because FillPartners blocked the signal that would otherwise fill the
    // partner's side.
    PartnerChanged();
    cboPartner_->setFocus(Qt::OtherFocusReason);
    // Blocks until accept or reject. traded_ is set only when a proposal is accepted.
    exec();
    return traded_;
}

bool frmTrade::AskAccept(const TradeOffer& offer, const QString& question)
{
    // An ask that comes while another is waiting gets a refusal straight away.
    if (waiting_ != nullptr) {
        return false;
    }
    const bool wasOpen = isVisible();
    // When the dialog was closed, the partner list needs the giver set first, so that the giver is
    // left out of it.
    if (!wasOpen) {
        giver_ = offer.giver;
        FillPartners(offer.partner);
    }
    // Must come before FillSide, which reads answering_ to decide what to show and what to lock.
    SetAnswering(true, question);
    FillSide(sides_[0], offer.giver, &offer.gives);
    FillSide(sides_[1], offer.partner, &offer.takes);
    // Heard with the question, so that the answer needs no walk through both sides first.
    const QString offered = OfferText(game_, offer);
    lblQuestion_->setAccessibleDescription(offered);
    if (!wasOpen) {
        show();
        activateWindow();
    }
    lblQuestion_->setFocus(Qt::OtherFocusReason);
    said_->Say(question + u' ' + offered);

    QEventLoop loop;
    waiting_ = &loop;
    // Reset for this ask, so an earlier answer cannot count for this one.
    answer_ = false;
    answered_ = false;
    loop.exec();
    waiting_ = nullptr;
    // If the dialog was open for proposing and still is, the giver's offer is restored for a new
    // try; otherwise the dialog closes as it was before.
    if (wasOpen && isVisible()) {
        // Back to the offer as it was put together, for a change after a refusal.
        SetAnswering(false);
        FillSide(sides_[0], offer.giver, &offer.gives);
        FillSide(sides_[1], offer.partner, &offer.takes);
    } else {
        SetAnswering(false);
        hide();
    }
    return answer_;
}

void frmTrade::SetAnswering(bool answering, const QString& question)
{
    answering_ = answering;
    lblQuestion_->setText(question);
    lblQuestion_->setAccessibleName(question);
    if (!answering) {
        lblQuestion_->setAccessibleDescription(QString());
    }
    lblQuestion_->setVisible(answering);
    cboPartner_->setEnabled(!answering);
    cmdPropose_->setVisible(!answering);
    cmdCancel_->setVisible(!answering);
    cmdAccept_->setVisible(answering);
    cmdRefuse_->setVisible(answering);
    // Propose is the default only while proposing; while answering, neither Accept nor Refuse is
    // the default, so Enter does not answer by accident.
    cmdPropose_->setDefault(!answering);
}

std::optional<TradeSide> frmTrade::ReadSide(const Side& side, QString& fault) const
{
    TradeSide read;
    for (int row = 0; row < side.properties->count(); ++row) {
        const QListWidgetItem* item = side.properties->item(row);
        if (item->checkState() == Qt::Checked) {
            read.properties.push_back(item->data(kLocationRole).toInt());
        }
    }
    const QString name = NameOf(side.player);
    const QString text = side.cash->text().trimmed();
    bool number = true;
    // An empty box counts as $0. Text such as "12.5" or "ten" fails to parse, while "-5" parses
    // and is refused on the next check.
    const qlonglong cash = text.isEmpty() ? 0 : text.toLongLong(&number, 10);
    if (!number) {
        fault = CashNotNumberMessage(name);
        return std::nullopt;
    }
    if (cash < 0) {
        fault = CashNegativeMessage(name);
        return std::nullopt;
    }
    const claPlayer* p = game_.TurnManager.GetPlayer(side.player);
    const int has = p != nullptr ? p->Money() : 0;
    // For example, with $200, "250" is refused as "only $200"; with -$30, any amount above 0 is
    // refused as "no cash".
    if (cash > std::max(0, has)) {
        fault = CashTooMuchMessage(name, has);
        return std::nullopt;
    }
    read.cash = static_cast<int>(cash);
    // A ticked card counts only if its box is visible, that is, if the player holds that card.
    if (side.chanceCard->isVisibleTo(side.box) && side.chanceCard->isChecked()) {
        read.jailCards.push_back(CardDeck::Chance);
    }
    if (side.chestCard->isVisibleTo(side.box) && side.chestCard->isChecked()) {
        read.jailCards.push_back(CardDeck::CommunityChest);
    }
    return read;
}

std::optional<TradeOffer> frmTrade::ReadOffer(QString& fault) const
{
    // The giver's side is read first, so the giver's faults are reported before the partner's.
    const std::optional<TradeSide> gives = ReadSide(sides_[0], fault);
    if (!gives) {
        return std::nullopt;
    }
    const std::optional<TradeSide> takes = ReadSide(sides_[1], fault);
    if (!takes) {
        return std::nullopt;
    }
    // An offer needs something on at least one side; one-sided gifts and demands pass this check.
    if (gives->Empty() && takes->Empty()) {
        fault = NothingOfferedMessage();
        return std::nullopt;
    }
    return TradeOffer{sides_[0].player, sides_[1].player, *gives, *takes};
}

void frmTrade::cmdPropose_Click()
{
    // No proposal is made without a callback, or while an answer is awaited.
    if (waiting_ != nullptr || !OnPropose) {
        return;
    }
    QString fault;
    const std::optional<TradeOffer> offer = ReadOffer(fault);
    if (!offer) {
        MsgBox(fault, MsgButtons::OK | MsgIcon::Exclamation, Title());
        activateWindow();  // the keyboard comes back to the offer
        return;
    }
    const TradeResult result = OnPropose(*offer);
    if (!isVisible()) {
        return;  // closed while the partner was asked: the program is closing
    }
    // A fault from the engine, such as a rule the offer breaks, keeps the dialog open for changes.
    if (!result.fault.empty()) {
        MsgBox(ToQString(result.fault), MsgButtons::OK | MsgIcon::Exclamation, Title());
        activateWindow();
        return;
    }
    if (!result.accepted) {
        MsgBox(RefusedMessage(NameOf(offer->partner)), MsgButtons::OK | MsgIcon::Information, Title());
        activateWindow();
        return;
    }
    traded_ = true;
    accept();
}

void frmTrade::Answer(bool accepted)
{
    // The first answer stands: a close that follows it changes nothing.
    if (waiting_ != nullptr && !answered_) {
        answered_ = true;
        answer_ = accepted;
        waiting_->quit();
    }
}

void frmTrade::reject()
{
    // While an offer waits for its answer, Escape and the close box refuse it.
    if (waiting_ != nullptr) {
        Answer(false);
        return;
    }
    QDialog::reject();
}

void frmTrade::hideEvent(QHideEvent* event)
{
    // Any hide, including closing, refuses a waiting offer; when nothing waits or an answer is
    // already in, Answer does nothing.
    Answer(false);
    QDialog::hideEvent(event);
}

}  // namespace zelvar
