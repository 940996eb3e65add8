// The screen port of a game nobody watches: no pauses, no pictures, and every decision
// taken by the computer players' rules. The simulator plays through it.
#pragma once

#include "engine/GameFlow.h"
#include "engine/IncomeTaxOptions.h"
#include "engine/PropertyOptions.h"

namespace zelvar {

// How the players answer the jail question.
enum class JailPolicy { Roll, Pay, Card };

class HeadlessPlayer : public ScreenPort {
public:
    explicit HeadlessPlayer(JailPolicy jail = JailPolicy::Roll) : jail_(jail) {}

    // The flow this port answers for; set once both exist.
    void Attach(GameFlow& flow) { flow_ = &flow; }

    bool Watched() const override { return false; }
    void Sleep(int) override {}
    void DoEvents() override {}
    int MsgBox(std::string_view, int, std::string_view) override { return MsgResult::OK; }
    int TimedMsgBox(std::string_view, int, std::string_view, int) override { return MsgResult::OK; }
    JailChoice JailQuestion(const ChoiceBox<JailChoice>& question) override;
    JailCardChoice WhichJailCard(const ChoiceBox<JailCardChoice>& question) override;
    void Beep() override {}
    void SetDicePictures(int, int) override {}
    void MoveTokenPicture(int, int, int) override {}
    void RepaintMain() override {}
    void ShowTransactionNotice(std::string_view) override {}
    void ShowPassedGoNotice() override {}
    void PlayTransactionSound() override {}
    void ShowOwnedDeed(int) override {}
    void RefreshPlayerTab() override {}
    void SelectPlayerTab(int) override {}
    void DisplayHouses() override {}
    void ShowPropertyForm(int location) override;
    void ShowIncomeTax() override;
    void ShowCardWindow(CardDeck) override {}
    void SetCardFace(CardDeck, int) override {}
    int DebugRollValue(int oldRoll) override { return oldRoll; }
    bool DebugForceDoubles() override { return false; }
    void RefreshDebug() override {}

private:
    JailPolicy jail_;
    GameFlow* flow_ = nullptr;
};

}  // namespace zelvar
