// The player of a game nobody watches: every decision taken by the computer players'
// rules. The simulator plays through it, with the empty display.
#pragma once

#include "engine/GameFlow.h"
#include "engine/IncomeTaxOptions.h"
#include "engine/PropertyOptions.h"

namespace zelvar {

// How the players answer the jail question.
enum class JailPolicy { Roll, Pay, Card };

class HeadlessPlayer final : public DecisionPort {
public:
    explicit HeadlessPlayer(JailPolicy jail = JailPolicy::Roll) : jail_(jail) {}

    // The flow this port answers for; set once both exist.
    void Attach(GameFlow& flow) { flow_ = &flow; }

    int MsgBox(std::string_view, int, std::string_view) override { return MsgResult::OK; }
    int TimedMsgBox(const Prompt&, int, std::string_view, int) override { return MsgResult::OK; }
    JailChoice JailQuestion(const ChoiceBox<JailChoice>& question) override;
    JailCardChoice WhichJailCard(const ChoiceBox<JailCardChoice>& question) override;
    void ShowPropertyForm(int location) override;
    void ShowIncomeTax() override;
    int DebugRollValue(int oldRoll) override { return oldRoll; }
    bool DebugForceDoubles() override { return false; }

private:
    JailPolicy jail_;
    GameFlow* flow_ = nullptr;
};

}  // namespace zelvar
