// The flow's state between steps and its rare steps, which do not depend on the display.
#include "engine/GameFlow.h"

#include "engine/Durations.h"

namespace zelvar {

namespace {

// The questions of a game without a human seat: nobody is there to ask, so each goes
// unanswered. It holds nothing, so one serves every such game.
class NobodyAsked final : public DecisionPort {
public:
    int MsgBox(std::string_view, int, std::string_view) override { return MsgResult::None; }
    JailChoice JailQuestion(const ChoiceBox<JailChoice>&) override { return JailChoice::None; }
    JailCardChoice WhichJailCard(const ChoiceBox<JailCardChoice>&) override { return JailCardChoice::None; }
    void ShowPropertyForm(int) override {}
    void ShowIncomeTax() override {}
    int DebugRollValue(int oldRoll) override { return oldRoll; }
    bool DebugForceDoubles() override { return false; }
};

NobodyAsked nobodyAsked;

}  // namespace

GameFlow::GameFlow(Game& game, DecisionPort& decisions, DisplayPort& display)
    : game_(game), decisions_(decisions), displayPort_(display)
{
    game_.Properties.SetUtilityDice(this);
}

GameFlow::GameFlow(Game& game, DisplayPort& display) : GameFlow(game, nobodyAsked, display) {}

GameFlow::~GameFlow()
{
    game_.Properties.SetUtilityDice(nullptr);
}

int GameFlow::CurrentSpeedSeconds() const
{
    const claPlayer* p = CurrentPlayer();
    return durations::AnnouncementSeconds(p != nullptr ? p->Speed() : kNormal);
}

bool GameFlow::NextTurnIsComputers() const
{
    const claPlayer* next = CurrentPlayer();
    return next != nullptr && next->IsComputer() && !GameOver();
}

void GameFlow::LogRules()
{
    // A new game's first turn: the rules the setup chose are settled from here on.
    Log(game_.rules == Rules::Winner ? "New game, played until one player is left."
                                     : "New game, played without end: nobody goes bankrupt.");
}

void GameFlow::PassOverBankrupts()
{
    for (int k = game_.TurnManager.TotalPlayers(); k > 0 && CurrentPlayer()->IsBankrupt(); --k) {
        game_.TurnManager.PassTheDice();
    }
}

void GameFlow::BeforeComputerTurn(claPlayer& player)
{
    computer_.TradeProperty(*this, player);
    computer_.ImproveProperty(*this, player);
}

}  // namespace zelvar
