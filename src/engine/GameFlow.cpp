#include "engine/GameFlow.h"

#include <algorithm>

#include "engine/Durations.h"
#include "engine/Rules.h"

namespace zelvar {

namespace {

// RAII flag for the "turn running" state, so an early return cannot leave it set.
class RunningGuard {
public:
    explicit RunningGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunningGuard() { flag_ = false; }
    RunningGuard(const RunningGuard&) = delete;
    RunningGuard& operator=(const RunningGuard&) = delete;

private:
    bool& flag_;
};

}  // namespace

GameFlow::GameFlow(Game& game, DecisionPort& decisions, DisplayPort& display)
    : game_(game), decisions_(decisions), display_(display)
{
    game_.Properties.SetUtilityDice(this);
}

GameFlow::~GameFlow()
{
    game_.Properties.SetUtilityDice(nullptr);
}

int GameFlow::CurrentSpeedSeconds() const
{
    const claPlayer* p = CurrentPlayer();
    return durations::AnnouncementSeconds(p != nullptr ? p->Speed() : kNormal);
}

// ---------------------------------------------------------------------------------------
// Turn cycle

void GameFlow::RequestRoll()
{
    if (turnRunning_ || stopping_ || CurrentPlayer() == nullptr) {
        return;
    }
    PlayersTurn();
}

void GameFlow::PlayersTurn()
{
    if (turnRunning_ || CurrentPlayer() == nullptr) {
        return;
    }
    RunningGuard running(turnRunning_);
    PlayTurnSteps();
    while (!stopping_) {
        claPlayer* next = CurrentPlayer();
        if (next == nullptr || !next->IsComputer()) {
            break;
        }
        // A computer turn may have no step that lets the windows work (a forced roll of
        // no squares): the menu and the close box are heard before each one all the same.
        display_.DoEvents();
        if (stopping_) {
            break;
        }
        next->TradeProperty();
        next->ImproveProperty();
        PlayTurnSteps();
    }
}

void GameFlow::PlayComputerTurn()
{
    claPlayer* p = CurrentPlayer();
    if (p == nullptr) {
        return;
    }
    p->TradeProperty();
    p->ImproveProperty();
    PlayTurnSteps();
}

void GameFlow::PlayTurnSteps()
{
    claPlayer* player = CurrentPlayer();
    if (player == nullptr) {
        return;
    }
    ++game_.TurnCount;
    const bool stillInJail = JailTurn(*player);
    if (stopping_) {
        return;
    }
    if (!stillInJail) {
        const int total = RollDice(player->Number());
        if (stopping_) {
            return;
        }
        if (!game_.JailedByDoubles) {
            MoveToken(player->CurrLocation(), total, 1);
            if (stopping_) {
                return;
            }
        }
    }
    display_.ShowTurnEnd(*this, !stillInJail);
    if (player->DoublesCount() == 0) {
        game_.TurnManager.PassTheDice();
        display_.SelectPlayerTab(CurrentPlayer()->Number());
        game_.JailedByDoubles = false;
    }
}

void GameFlow::ShowDoublesNotice()
{
    display_.ShowDoublesNotice();
}

int GameFlow::RollDice(int playerNumber)
{
    int die1 = game_.random.Die();
    int die2 = game_.random.Die();
    ++stats_.diceRolls;
    display_.SetDicePictures(die1, die2);
    int total = die1 + die2;
    if (debugMode_) {
        total = decisions_.DebugRollValue(total);
        if (decisions_.DebugForceDoubles()) {
            die1 = 1;
            die2 = 1;
        }
    }
    claPlayer* player = CurrentPlayer();
    if (player == nullptr) {
        return total;
    }
    if (die1 != die2) {
        player->ClearDoublesCount();
        return total;
    }
    player->AddDoublesCount();
    // A count the debug window set above three counts as a third double too: otherwise
    // forced doubles never reach it and a computer player throws for ever.
    if (player->DoublesCount() < 3) {
        ShowDoublesNotice();
        return total;
    }
    ThirdDoubles(*player, playerNumber);
    return total;
}

void GameFlow::ThirdDoubles(claPlayer& player, int playerNumber)
{
    if (log_ != nullptr) {
        log_->WriteLine("Player " + std::to_string(playerNumber) +
                        " Rolled DOUBLES three times in a row and is going to jail.");
    }
    decisions_.TimedMsgBox("Rolled Doubles Three times go directly to Jail", MsgIcon::Critical, "Go to Jail.",
                           CurrentSpeedSeconds());
    if (stopping_) {
        return;
    }
    player.ClearDoublesCount();
    ShowDoublesNotice();
    game_.JailedByDoubles = true;
    display_.DoEvents();
    display_.Sleep(durations::kThirdDoublesMs);
    if (stopping_) {
        return;
    }
    PlaceToken(kJailSquare);
    player.SetInJail(true);
}

// ---------------------------------------------------------------------------------------
// Movement

namespace {

// Path indexes that are Go: the multiples of 40, except index 80, which the path table
// turns into square 40. How many steps from `at` the first one comes.
int StepsToGo(int at, bool forwards)
{
    auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    if (forwards) {
        int go = (floorDiv(at, 40) + 1) * 40;
        go += go == 80 ? 40 : 0;
        return go - at;
    }
    int go = floorDiv(at - 1, 40) * 40;
    go -= go == 80 ? 40 : 0;
    return at - go;
}

}  // namespace

int GameFlow::MoveToken(int from, int steps, int direction)
{
    claPlayer* player = CurrentPlayer();
    if (player == nullptr) {
        return from;
    }
    const bool forwards = direction == 1;
    int end = forwards ? from + steps : from - steps;
    Walk(*player, from, steps, forwards);
    // Back onto the board; only a forced debug roll walks past index 79 or below 0.
    if (end >= 0 && end < 80) {
        end -= end >= kSquareCount ? kSquareCount : 0;
    } else {
        end = ((end % kSquareCount) + kSquareCount) % kSquareCount;
    }
    if (stopping_) {
        return end;
    }
    LandOnLocation(end);
    return end;
}

void GameFlow::Walk(claPlayer& player, int from, int steps, bool forwards)
{
    int at = from;
    int left = steps;
    for (int toGo = StepsToGo(at, forwards); left >= toGo; toGo = StepsToGo(at, forwards)) {
        display_.WalkToken(*this, at, toGo, forwards, 0);
        if (stopping_) {
            return;
        }
        at += forwards ? toGo : -toGo;
        left -= toGo;
        Transfer(player, kGoSalary, true, nullptr);
        stats_.goSalaries += kGoSalary;
        ShowPassedGo();
    }
    // The last leg, which ends before Go (none when the walk ended on it), and the pause on
    // the square the token reached.
    display_.WalkToken(*this, at, left, forwards, durations::kAfterWalkMs);
}

void GameFlow::PlaceToken(int square)
{
    claPlayer* player = CurrentPlayer();
    if (player == nullptr) {
        return;
    }
    display_.MoveTokenPicture(player->Token(), square);
    player->SetCurrLocation(square);
    display_.Sleep(durations::kAfterPlacingMs);
}

void GameFlow::LandOnLocation(int square)
{
    claPlayer* player = CurrentPlayer();
    if (player == nullptr || square < 0 || square >= kSquareCount) {
        return;
    }
    ++stats_.landings[static_cast<std::size_t>(square)];
    player->SetCurrLocation(square);
    const OwnedResult owned = game_.Properties.Owned(square);  // a utility's rent has its own box
    if (stopping_) {
        return;
    }
    const SquareKind kind = KindOf(square);
    if (IsOwnableKind(kind)) {
        if (owned.owner == 0) {
            decisions_.ShowPropertyForm(square);
            return;
        }
        display_.ShowOwnedDeed(square);
        if (owned.owner == player->Number()) {
            return;
        }
        claPlayer* owner = game_.TurnManager.GetPlayer(owned.owner);
        if (owner == nullptr) {  // an owner who is not in the game collects nothing
            return;
        }
        decisions_.TimedMsgBox({"Paying Rent to: ", owner->Name()}, MsgIcon::Information, "Rent Due",
                               CurrentSpeedSeconds());
        if (stopping_) {
            return;
        }
        stats_.rent[static_cast<std::size_t>(square)] += owned.amount;
        Transfer(*player, -owned.amount, true, owner);
        return;
    }
    switch (kind) {
    case SquareKind::GoToJail:
        PlaceToken(kJailSquare);
        player->SetInJail(true);
        player->SetJailCount(0);
        player->SetCurrLocation(kJailSquare);
        player->ClearDoublesCount();
        break;
    case SquareKind::CommunityChest:
    case SquareKind::Chance:
        DrawCard(kind == SquareKind::Chance ? CardDeck::Chance : CardDeck::CommunityChest);
        break;
    case SquareKind::IncomeTax: decisions_.ShowIncomeTax(); break;
    case SquareKind::LuxuryTax:
        stats_.taxes[static_cast<std::size_t>(square)] += kLuxuryTax;
        ApplyTransaction(player->Number(), -kLuxuryTax, true, 0);
        break;
    case SquareKind::Go:
    case SquareKind::Jail:
    case SquareKind::FreeParking:
    case SquareKind::Street:
    case SquareKind::Railroad:
    case SquareKind::Utility: break;
    }
}

void GameFlow::AdvanceToNearestRailroad(int from)
{
    // The first railroad past the token, round the board past Go when there is none.
    int target = kRailroads.front();
    for (const int railroad : kRailroads) {
        if (railroad > from) {
            target = railroad;
            break;
        }
    }
    int steps = target - from;
    if (target < from) {
        steps += 40;
    }
    MoveToken(from, steps, 1);
}

void GameFlow::AdvanceToLocation(int target)
{
    claPlayer* player = CurrentPlayer();
    if (player == nullptr) {
        return;
    }
    const int start = player->CurrLocation();
    const int steps = target >= start ? target - start : 40 - start + target;
    MoveToken(start, steps, 1);
    player->SetCurrLocation(target);
}

// ---------------------------------------------------------------------------------------
// Money

void GameFlow::ApplyTransaction(int player, int amount, bool playSound, int otherPlayer)
{
    claPlayer* first = game_.TurnManager.GetPlayer(player);
    claPlayer* second = otherPlayer > 0 ? game_.TurnManager.GetPlayer(otherPlayer) : nullptr;
    // A payment that names someone who is not in the game would create or destroy money.
    if (first == nullptr || (otherPlayer > 0 && second == nullptr)) {
        return;
    }
    Transfer(*first, amount, playSound, second);
}

void GameFlow::Transfer(claPlayer& first, int amount, bool playSound, claPlayer* second)
{
    game_.Accounts.Transfer(second, &first, amount);  // no second player: the bank pays
    display_.ShowPayment(amount, playSound);
}

void GameFlow::ShowTransaction(int amount)
{
    display_.ShowMoneyNotice(amount);
}

void GameFlow::ShowPassedGo()
{
    display_.ShowPassedGoNotice();
}

void GameFlow::PlayTransactionSound()
{
    display_.PlayTransactionSound();
}

void GameFlow::RentTransaction(int landLord, int tenant, int amount)
{
    ApplyTransaction(landLord, amount, true, 0);
    ApplyTransaction(tenant, -amount, true, 0);
    ShowTransaction(amount);
    PlayTransactionSound();
}

// ---------------------------------------------------------------------------------------
// Jail

bool GameFlow::JailTurn(claPlayer& player)
{
    if (!player.InJail()) {
        return false;
    }
    constexpr std::string_view kPrompt = "You are in Jail, would you like to:";
    constexpr int kStyle = MsgIcon::Exclamation;
    const bool holdsCard = player.OOJailChance() || player.OOJailComm();
    const ChoiceBox<JailChoice> question =
        holdsCard ? ChoiceBox<JailChoice>{kPrompt,
                                          MsgButtons::AbortRetryIgnore | kStyle,
                                          "In Jail",
                                          {"Use Card", kPayJailFine, "Roll"},
                                          {JailChoice::UseCard, JailChoice::Pay, JailChoice::Roll}}
                  : ChoiceBox<JailChoice>{kPrompt,
                                          MsgButtons::YesNo | kStyle,
                                          "In Jail",
                                          {kPayJailFine, "Roll", ""},
                                          {JailChoice::Pay, JailChoice::Roll, JailChoice::None}};
    JailChoice answer = decisions_.JailQuestion(question);
    if (stopping_) {
        return player.InJail();
    }
    if (!question.Offers(answer)) {
        answer = JailChoice::None;
    }

    switch (answer) {
    case JailChoice::UseCard:
        if (player.OOJailChance() && player.OOJailComm()) {
            const ChoiceBox<JailCardChoice> which{
                "Which Out of Jail Card would you like to use?",
                MsgButtons::YesNo | kStyle,
                "Which Card?",
                {"Community Chest", "Chance", ""},
                {JailCardChoice::CommunityChest, JailCardChoice::Chance, JailCardChoice::None}};
            // A box closed without a choice spends no card and frees nobody.
            switch (decisions_.WhichJailCard(which)) {
            case JailCardChoice::CommunityChest:
                player.SetOOJailComm(false);
                player.SetInJail(false);
                break;
            case JailCardChoice::Chance:
                player.SetOOJailChance(false);
                player.SetInJail(false);
                break;
            case JailCardChoice::None: break;
            }
        } else {
            if (player.OOJailChance()) {
                player.SetOOJailChance(false);
            } else {
                player.SetOOJailComm(false);
            }
            player.SetInJail(false);
        }
        break;
    case JailChoice::Pay:
        ApplyTransaction(player.Number(), -kJailFine, true, 0);
        stats_.jailFines += kJailFine;
        player.SetInJail(false);
        break;
    case JailChoice::Roll:
        RollDice(player.Number());
        if (player.DoublesCount() > 0) {
            player.SetInJail(false);
        }
        break;
    case JailChoice::None: break;
    }
    if (player.InJail()) {
        player.SetJailCount(player.JailCount() + 1);
        ++stats_.jailTurns;
    }
    return player.InJail();
}

// ---------------------------------------------------------------------------------------
// Cards

void GameFlow::ChanceShow()
{
    DrawCard(CardDeck::Chance);
}

void GameFlow::CommChestShow()
{
    DrawCard(CardDeck::CommunityChest);
}

void GameFlow::DrawCard(CardDeck deck)
{
    claCards& cards = deck == CardDeck::Chance ? game_.ChanceCards : game_.CommChestCards;
    int number = cards.GetCardNumber();
    display_.ShowCardWindow(deck);
    const int jailCard = JailCardNumber(deck);
    while (CardOf(deck, number).action == CardAction::NeverPlayed ||
           (number == jailCard && cards.PlayerHasOOJailCard)) {
        number = cards.GetCardNumber();
    }
    display_.SetCardFace(deck, number);
    display_.DoEvents();
    if (stopping_) {
        return;
    }
    ApplyCard(deck, number);
}

void GameFlow::ApplyCard(CardDeck deck, int number)
{
    claPlayer* player = CurrentPlayer();
    if (player == nullptr || number < 1 || number > kCardsPerDeck) {
        return;
    }
    const CardInfo& card = CardOf(deck, number);
    switch (card.action) {
    case CardAction::Money:
        CountCardMoney(*player, card.amount);
        ApplyTransaction(player->Number(), card.amount, true, 0);
        break;
    case CardAction::NearestRailroad:
        AdvanceToNearestRailroad(player->CurrLocation());
        if (stopping_) {  // the walk or the railroad's dialog saw the program closing
            return;
        }
        decisions_.MsgBox("Todo: 2 times Rental", MsgButtons::OK, "Todo");
        break;
    case CardAction::GoToJail:
        PlaceToken(kJailSquare);
        player->SetInJail(true);
        player->SetJailCount(1);
        break;
    case CardAction::AdvanceTo: AdvanceToLocation(card.target); break;
    case CardAction::Nothing: decisions_.MsgBox("Todo", MsgButtons::OK, "Todo"); break;
    case CardAction::JailCard:
        if (deck == CardDeck::Chance) {
            player->SetOOJailChance(true);
        } else {
            player->SetOOJailComm(true);
        }
        break;
    case CardAction::BackThree: MoveToken(player->CurrLocation(), 3, 2); break;
    case CardAction::Repairs: {
        const int houses = game_.Properties.PlayerNumberHouses(player->Number());
        const int hotels = game_.Properties.PlayerNumberHotels(player->Number());
        CountCardMoney(*player, -(card.perHouse * houses + card.perHotel * hotels));
        ApplyTransaction(player->Number(), -(card.perHouse * houses + card.perHotel * hotels), true, 0);
        break;
    }
    case CardAction::CollectFromEach: {
        const int total = game_.TurnManager.TotalPlayers();
        for (int other = 1; other <= total; ++other) {
            if (other != player->Number() && game_.TurnManager.GetPlayer(other) != nullptr) {
                CountCardMoney(*player, card.amount);
                ApplyTransaction(player->Number(), card.amount, true, other);
            }
        }
        break;
    }
    case CardAction::NeverPlayed: break;
    }
}

// ---------------------------------------------------------------------------------------
// Income tax and utilities

void GameFlow::PayIncomeTax(int amount)
{
    claPlayer* player = CurrentPlayer();
    if (player != nullptr) {
        if (const int at = player->CurrLocation(); at >= 0 && at < 40) {
            stats_.taxes[static_cast<std::size_t>(at)] += amount;
        }
        ApplyTransaction(player->Number(), -amount, true, 0);
    }
}

void GameFlow::CountCardMoney(const claPlayer& drawer, std::int64_t amount)
{
    if (const int at = drawer.CurrLocation(); at >= 0 && at < 40) {
        stats_.cards[static_cast<std::size_t>(at)] += amount;
    }
}

int GameFlow::RollUtilityDice()
{
    decisions_.TimedMsgBox("Rolling Dice to Determine Payment", MsgIcon::Information, "Rolling Dice",
                           CurrentSpeedSeconds());
    if (stopping_) {
        return 0;
    }
    const int die1 = game_.random.Die();
    const int die2 = game_.random.Die();
    display_.SetDicePictures(die1, die2);
    return die1 + die2;
}

}  // namespace zelvar
