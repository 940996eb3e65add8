#include "dialogs/frmCards.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <vector>

#include "assets/CardPainter.h"
#include "assets/DeedPainter.h"
#include "assets/QtText.h"
#include "support/DialogMetrics.h"
#include "model/BoardData.h"
#include "support/GroupBox.h"
#include "support/NotificationLog.h"

namespace zelvar {

namespace {


// Layout in twips. Each frame holds its cards below its caption; the cards of a hand lie
// one fan step further right and down than the one before.
constexpr int kMargin = 120;
constexpr int kGap = 120;
constexpr int kPad = 120;
constexpr int kFanStep = 360;
constexpr int kDeedWidth = assets::kDeedSmallSize.width() * kTwipsPerPixel;
constexpr int kDeedHeight = assets::kDeedSmallSize.height() * kTwipsPerPixel;
constexpr int kBorder = kTwipsPerPixel;
constexpr int kJailWidth = assets::kJailCardSmallSize.width() * kTwipsPerPixel + 2 * kBorder;
constexpr int kJailHeight = assets::kJailCardSmallSize.height() * kTwipsPerPixel + 2 * kBorder;

// A colour frame holds a hand of up to three deeds; four of them make a row.
constexpr int kColourFrameWidth = kDeedWidth + 2 * kFanStep + 2 * kPad;
constexpr int kRowWidth = 4 * kColourFrameWidth + 3 * kGap;
// The third row: two pairs of railroads, the pair of utilities, and the jail cards in what is left.
constexpr int kRailroadFrameWidth = 2 * (kDeedWidth + kFanStep) + kGap + 2 * kPad;
constexpr int kUtilityFrameWidth = kDeedWidth + kFanStep + 2 * kPad;
constexpr int kJailFrameWidth = kRowWidth - kRailroadFrameWidth - kUtilityFrameWidth - 2 * kGap;
constexpr int kListWidth = 2400;
constexpr int kListHeight = 330;
constexpr int kFormWidth = kRowWidth + 2 * kMargin;

// One small title deed, P(n): a button without a caption of its own, so that a name with
// an "&" in it sets no access key.
class DeedButton : public QAbstractButton {
public:
    DeedButton(int location, QWidget* parent) : QAbstractButton(parent), location_(location)
    {
        const QString name = ToQString(kBoard.at(static_cast<std::size_t>(location)).name);
        setObjectName(QStringLiteral("P_%1").arg(location));
        setAccessibleName(name);
        setAccessibleDescription(assets::DeedText(location));
        setToolTip(name);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    // Enter opens the deed as Space does, as it presses any button with the keyboard.
    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (!event->isAutoRepeat()) {
                animateClick();
            }
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        assets::PaintDeed(painter, QRectF(rect()), location_);
        if (hasFocus()) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            option.rect = rect().adjusted(3, 3, -3, -3);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
        }
    }

private:
    int location_;
};

// A Get Out of Jail Free card in a thin black border.
class JailCardPicture : public QWidget {
public:
    JailCardPicture(CardDeck deck, const char* name, const QString& accessibleName, QWidget* parent)
        : QWidget(parent), deck_(deck)
    {
        setObjectName(QString::fromLatin1(name));
        setAccessibleName(accessibleName);
        setToolTip(accessibleName);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.fillRect(rect(), Qt::black);
        assets::PaintJailCard(painter, QRectF(rect()).adjusted(1, 1, -1, -1), deck_);
    }

private:
    CardDeck deck_;
};

// Cards that overlap like a fanned hand, each one fan step right of and below the one before.
struct Hand {
    std::vector<QWidget*> cards;
    int cardWidth;  // twips
    int cardHeight;

    int Width() const { return cardWidth + kFanStep * (static_cast<int>(cards.size()) - 1); }
    int Height() const { return cardHeight + kFanStep * (static_cast<int>(cards.size()) - 1); }
};

// A frame and the hands in it, side by side.
struct Frame {
    GroupBox* box;
    std::vector<Hand> hands;
    int width;  // twips

    int HandsHeight() const
    {
        int height = 0;
        for (const Hand& hand : hands) {
            height = std::max(height, hand.Height());
        }
        return height;
    }
};

// The hands centred in the frame's contents area, below the caption.
void PlaceHands(const Frame& frame, int contentsTop)
{
    int width = kGap * (static_cast<int>(frame.hands.size()) - 1);
    for (const Hand& hand : frame.hands) {
        width += hand.Width();
    }
    const int room = frame.box->height() - contentsTop - Px(kPad);
    int left = Px((frame.width - width) / 2);
    const int top = contentsTop + (room - Px(frame.HandsHeight())) / 2;
    for (const Hand& hand : frame.hands) {
        for (std::size_t k = 0; k < hand.cards.size(); ++k) {
            const int step = Px(kFanStep) * static_cast<int>(k);
            hand.cards[k]->setGeometry(left + step, top + step, Px(hand.cardWidth), Px(hand.cardHeight));
        }
        left += Px(hand.Width() + kGap);
    }
}

}  // namespace

frmCards::frmCards(const Game& game, QWidget* parent) : QDialog(parent), game_(game)
{
    setObjectName(QStringLiteral("frmCards"));
    setWindowTitle(QStringLiteral("Properties"));
    setWindowFlags(Qt::Dialog | kFixedFrame);
    setFont(SansFont(QStringLiteral("MS Sans Serif"), 8.25));

    // The frames lie on a sheet that scrolls when the window is made smaller than the sheet,
    // on a screen with little room beside the main window; the list stays in view below it.
    sheetArea_ = new QScrollArea(this);
    sheetArea_->setObjectName(QStringLiteral("sheetArea"));
    sheetArea_->setFrameShape(QFrame::NoFrame);
    sheetArea_->setFocusPolicy(Qt::NoFocus);
    sheetArea_->setAccessibleName(QStringLiteral("Cards"));
    sheetArea_->horizontalScrollBar()->setAccessibleName(QStringLiteral("Scroll across"));
    sheetArea_->verticalScrollBar()->setAccessibleName(QStringLiteral("Scroll down"));
    sheet_ = new QWidget(sheetArea_);
    sheet_->setObjectName(QStringLiteral("sheet"));
    const int listTop = BuildFrames() + Px(kGap);
    sheet_->setFixedSize(Px(kFormWidth), listTop);
    sheetArea_->setWidget(sheet_);
    // A deed reached by Tab scrolls into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && sheet_->isAncestorOf(now)) {
            sheetArea_->ensureWidgetVisible(now);
        }
    });

    const QRect list(Px(kMargin), listTop, Px(kListWidth), Px(kListHeight));
    // The list is labelled, and a screen reader hears the label with the chosen player.
    lblPlayers_ = new QLabel(QStringLiteral("&Player:"), this);
    lblPlayers_->setObjectName(QStringLiteral("lblPlayers"));
    const int labelWidth = lblPlayers_->sizeHint().width();
    lblPlayers_->setGeometry(list.left(), list.top(), labelWidth, list.height());
    cboPlayers_ = new QComboBox(this);
    cboPlayers_->setObjectName(QStringLiteral("cboPlayers"));
    cboPlayers_->setEditable(false);
    cboPlayers_->setAccessibleName(QStringLiteral("Player"));
    cboPlayers_->setGeometry(list.translated(labelWidth + Px(kGap) / 2, 0));
    lblPlayers_->setBuddy(cboPlayers_);
    SpeakListValue(*lblPlayers_, *cboPlayers_, new NotificationLog(QStringLiteral("Player chosen"), this));
    connect(cboPlayers_, &QComboBox::activated, this, &frmCards::cboPlayers_Click);

    chkShowAllCards_ = new QCheckBox(QStringLiteral("Show &All Cards"), this);
    chkShowAllCards_->setObjectName(QStringLiteral("chkShowAllCards"));
    const int boxWidth = chkShowAllCards_->sizeHint().width();
    chkShowAllCards_->setGeometry(Px(kFormWidth - kMargin) - boxWidth, list.top(), boxWidth, list.height());
    connect(chkShowAllCards_, &QCheckBox::clicked, this, &frmCards::chkShowAllCards_Click);

    fullSize_ = QSize(Px(kFormWidth), list.bottom() + 1 + Px(kMargin));
    FitWithin(fullSize_);
}

QSize frmCards::FullSize() const
{
    return fullSize_;
}

QSize frmCards::SmallestSize() const
{
    // A deed's width and one colour frame's height in view, with the scroll bars, and the list
    // with the check box under it: narrow enough to stand beside a main window centred on a
    // magnified screen rather than over the board's column.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int frameHeight = sheet_->findChild<GroupBox*>()->height();
    const int bottom = Px(kMargin) + 2 * cboPlayers_->height() + Px(kGap) / 2;
    const int listRow = cboPlayers_->x() + cboPlayers_->minimumSizeHint().width() + Px(kMargin);
    const int width = std::max(Px(kDeedWidth + 2 * kPad + 2 * kMargin) + bar, listRow);
    return QSize(width, Px(kMargin + kGap) + frameHeight + bottom + bar).boundedTo(fullSize_);
}

void frmCards::FitWithin(QSize room)
{
    const QSize size = room.boundedTo(fullSize_).expandedTo(SmallestSize());
    const int margin = Px(kMargin);
    const int rowHeight = cboPlayers_->height();
    // The check box goes right of the list, or under it where the window is too narrow.
    cboPlayers_->resize(std::min(Px(kListWidth), size.width() - margin - cboPlayers_->x()), cboPlayers_->height());
    const int listRight = cboPlayers_->x() + cboPlayers_->width();
    const int boxWidth = chkShowAllCards_->width();
    const bool oneRow = listRight + Px(kGap) + boxWidth + margin <= size.width();
    const int bottom = margin + rowHeight + (oneRow ? 0 : Px(kGap) / 2 + rowHeight);
    const int listTop = size.height() - bottom;
    sheetArea_->setGeometry(0, 0, size.width(), listTop);
    lblPlayers_->move(lblPlayers_->x(), listTop);
    cboPlayers_->move(cboPlayers_->x(), listTop);
    chkShowAllCards_->move(oneRow ? size.width() - margin - boxWidth : lblPlayers_->x(),
                           oneRow ? listTop : listTop + rowHeight + Px(kGap) / 2);
    setFixedSize(size);
}

int frmCards::BuildFrames()
{
    const auto frame = [this](const QString& caption, int width) {
        auto* box = new GroupBox(QStringLiteral("fra%1").arg(QString(caption).remove(u' ')), sheet_);
        box->SetCaption(caption);
        box->resize(Px(width), Px(kDeedHeight));
        return Frame{box, {}, width};
    };
    const auto deeds = [this](GroupBox* box, const std::vector<int>& locations) {
        Hand hand{{}, kDeedWidth, kDeedHeight};
        for (const int location : locations) {
            auto* deed = new DeedButton(location, box);
            deed->hide();
            connect(deed, &QAbstractButton::clicked, this, [this, location] { P_Click(location); });
            P_[static_cast<std::size_t>(location)] = deed;
            hand.cards.push_back(deed);
        }
        return hand;
    };

    // Two rows of four colour groups.
    std::vector<std::vector<Frame>> rows(3);
    for (std::size_t g = 0; g < kColourGroups.size(); ++g) {
        const GroupMembers& members = kColourGroups[g];
        Frame colour = frame(ToQString(GroupName(members.group)), kColourFrameWidth);
        const std::vector<int> streets(members.squares.begin(), members.squares.begin() + members.count);
        colour.hands.push_back(deeds(colour.box, streets));
        rows[g / 4].push_back(colour);
    }

    // The third row: railroads, utilities and the jail cards.
    Frame railroads = frame(ToQString(GroupName(ColourGroup::Railroads)), kRailroadFrameWidth);
    railroads.hands.push_back(deeds(railroads.box, {kRailroads[0], kRailroads[1]}));
    railroads.hands.push_back(deeds(railroads.box, {kRailroads[2], kRailroads[3]}));
    Frame utilities = frame(ToQString(GroupName(ColourGroup::Utilities)), kUtilityFrameWidth);
    utilities.hands.push_back(deeds(utilities.box, {kUtilities[0], kUtilities[1]}));
    Frame jail = frame(QStringLiteral("Get Out of Jail Free"), kJailFrameWidth);
    imgJailChance_ = new JailCardPicture(CardDeck::Chance, "imgJailChance",
                                         QStringLiteral("Chance Get Out of Jail Free card"), jail.box);
    imgJailComm_ = new JailCardPicture(CardDeck::CommunityChest, "imgJailComm",
                                       QStringLiteral("Community Chest Get Out of Jail Free card"), jail.box);
    imgJailChance_->hide();
    imgJailComm_->hide();
    jail.hands.push_back(Hand{{imgJailChance_, imgJailComm_}, kJailWidth, kJailHeight});
    rows[2] = {railroads, utilities, jail};

    // The caption takes what room the style gives it; the cards start a little below.
    const int contentsTop = railroads.box->ContentsArea().top() + Px(kPad) / 2;
    int top = Px(kMargin);
    for (const std::vector<Frame>& row : rows) {
        int height = 0;
        for (const Frame& each : row) {
            height = std::max(height, each.HandsHeight());
        }
        height = contentsTop + Px(height + kPad);
        int left = Px(kMargin);
        for (const Frame& each : row) {
            each.box->setGeometry(left, top, Px(each.width), height);
            PlaceHands(each, contentsTop);
            left += Px(each.width + kGap);
        }
        top += height + Px(kGap);
    }
    return top - Px(kGap);
}

void frmCards::ShowViewer()
{
    if (!isVisible()) {
        cboPlayers_->setFocus(Qt::OtherFocusReason);  // the keyboard starts on the player list
    }
    show();
    raise();
    activateWindow();
}

void frmCards::Unload()
{
    if (isVisible()) {
        close();
    }
    loaded_ = false;
}

void frmCards::showEvent(QShowEvent* event)
{
    if (!loaded_) {
        Form_Load();
    }
    QDialog::showEvent(event);
}

void frmCards::done(int result)
{
    QDialog::done(result);
    // Closed by its close box or Escape: the next showing starts afresh.
    loaded_ = false;
}

void frmCards::Form_Load()
{
    loaded_ = true;
    cboPlayers_->clear();
    const claTurnManager& turns = game_.TurnManager;
    for (int number = 1; number <= turns.TotalPlayers(); ++number) {
        const claPlayer* player = turns.GetPlayer(number);
        cboPlayers_->addItem(player != nullptr ? ToQString(player->Name()) : QString());
    }
    chkShowAllCards_->setChecked(false);
    ShowHeld(HeldCards{}, true);
}

void frmCards::SelectedUser(int byPlayerNumber)
{
    if (!loaded_) {
        Form_Load();
    }
    if (byPlayerNumber < 1 || byPlayerNumber > cboPlayers_->count()) {
        return;
    }
    ShowHeld(CardsHeldBy(game_, byPlayerNumber), true);
    cboPlayers_->setCurrentIndex(byPlayerNumber - 1);
}

int frmCards::ListedPlayer() const
{
    return cboPlayers_->currentIndex() + 1;
}

void frmCards::cboPlayers_Click(int index)
{
    SelectedUser(index + 1);
}

void frmCards::chkShowAllCards_Click()
{
    if (chkShowAllCards_->isChecked()) {
        ShowHeld(EveryDeed(), false);
    } else {
        SelectedUser(ListedPlayer());
    }
}

void frmCards::P_Click(int location)
{
    // The property dialog is modal; a second click while it is open opens nothing.
    if (deedOpening_ || !OnDeedClick) {
        return;
    }
    deedOpening_ = true;
    const QPointer<frmCards> alive(this);
    OnDeedClick(location);
    if (alive) {
        deedOpening_ = false;
    }
}

void frmCards::ShowHeld(const HeldCards& held, bool jailCardsToo)
{
    for (const int location : kPropertySquares) {
        P_[static_cast<std::size_t>(location)]->setVisible(held.deeds[static_cast<std::size_t>(location)]);
    }
    if (jailCardsToo) {
        imgJailChance_->setVisible(held.jailChance);
        imgJailComm_->setVisible(held.jailCommunityChest);
    }
}

}  // namespace zelvar
