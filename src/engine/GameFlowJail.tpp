// The jail turn: the question, a card, the fine or a throw, and the count of failed turns.
#include "engine/GameFlow.h"

#include "engine/Rules.h"

namespace zelvar {

template <class Display>
bool GameFlowOn<Display>::JailTurn(claPlayer& player)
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
    // A computer seat answers by its rules, without a box.
    JailChoice answer = player.IsComputer() ? computer_.Jail(holdsCard) : decisions_.JailQuestion(question);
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
            switch (player.IsComputer() ? ComputerPlayer::WhichJailCard() : decisions_.WhichJailCard(which)) {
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
        } else {
            ++stats_.failedJailThrows;
        }
        break;
    case JailChoice::None: break;
    }
    if (player.InJail()) {
        player.SetJailCount(player.JailCount() + 1);
        // The third failure frees the token, which then throws again and moves.
        if (player.InJail()) {
            ++stats_.jailTurns;
        }
    }
    return player.InJail();
}

}  // namespace zelvar
