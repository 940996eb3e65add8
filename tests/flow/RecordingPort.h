// A screen port that answers from a script and records every call, so a test can state
// the exact sequence a rule produces without waiting a millisecond.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "flow/GameFlow.h"
#include "flow/ScreenPort.h"

namespace zelvar::testing {

// Every override records one text line in `calls` before doing anything else, so tests and hooks
// see the calls in the order the flow made them; only MsgBox and CustomButtonMsgBox take from the
// queued answers.
class RecordingPort : public ScreenPort {
public:
    // Each entry is a call name followed by its arguments; message boxes put the title before the
    // prompt, as in "MsgBox title|prompt|style", whatever order the parameters arrive in.
    std::vector<std::string> calls;
    std::deque<int> msgBoxAnswers;  // MsgBox and CustomButtonMsgBox take from here
    // Returned by Answer once msgBoxAnswers is empty, so a test that queues nothing gets this
    // answer for every box.
    int defaultAnswer = kOK;
    bool watched = true;
    // Example: with the default 0, a thrown 7 stays 7; set to 11, every call returns 11 whatever
    // was thrown.
    int debugRoll = 0;  // 0: keep the thrown total
    // Returned unchanged by DebugForceDoubles, which, unlike DebugRollValue, records nothing.
    bool forceDoubles = false;
    // Each hook runs after its call is recorded, so anything the hook does through the port lands
    // in `calls` after that entry.
    std::function<void(int)> onPropertyForm;  // called inside ShowPropertyForm
    std::function<void()> onIncomeTax;
    std::function<void()> onSleep;

    bool Watched() const override { return watched; }
    // Records the delay and returns at once; onSleep is where a test can change the game between
    // steps.
    void Sleep(int ms) override
    {
        Record("Sleep " + std::to_string(ms));
        if (onSleep) {
            onSleep();
        }
    }
    void DoEvents() override { Record("DoEvents"); }
    int MsgBox(std::string_view prompt, int style, std::string_view title) override
    {
        Record("MsgBox " + std::string(title) + "|" + std::string(prompt) + "|" + std::to_string(style));
        return Answer();
    }
    // Always answers kOK and leaves msgBoxAnswers untouched, so a queued answer still goes to the
    // next MsgBox or CustomButtonMsgBox.
    int TimedMsgBox(std::string_view prompt, int style, std::string_view title, int seconds) override
    {
        Record("TimedMsgBox " + std::string(title) + "|" + std::string(prompt) + "|" + std::to_string(style) +
               "|" + std::to_string(seconds));
        return kOK;
    }
    int CustomButtonMsgBox(std::string_view prompt, int style, std::string_view title, std::string_view c1,
                           std::string_view c2, std::string_view c3, std::string_view check,
                           bool& ticked) override
    {
        // The three captions are joined by commas and the check text comes last; the check box is
        // always reported unticked.
        Record("CustomButtonMsgBox " + std::string(title) + "|" + std::string(prompt) + "|" +
               std::to_string(style) + "|" + std::string(c1) + "," + std::string(c2) + "," + std::string(c3) +
               "|" + std::string(check));
        ticked = false;
        return Answer();
    }
    void Beep() override { Record("Beep"); }
    void SetDicePictures(int d1, int d2) override
    {
        Record("Dice " + std::to_string(d1) + " " + std::to_string(d2));
    }
    void MoveTokenPicture(int token, int left, int top) override
    {
        Record("Token " + std::to_string(token) + " " + std::to_string(left) + "," + std::to_string(top));
    }
    void RepaintMain() override { Record("Repaint"); }
    void ShowTransactionNotice(std::string_view caption) override
    {
        Record("Notice " + std::string(caption));
    }
    void ShowPassedGoNotice() override { Record("PassedGo"); }
    void PlayTransactionSound() override { Record("Sound"); }
    void ShowOwnedDeed(int location) override { Record("Deed " + std::to_string(location)); }
    void RefreshPlayerTab() override { Record("RefreshTab"); }
    void SelectPlayerTab(int position) override { Record("Tab " + std::to_string(position)); }
    void DisplayHouses() override { Record("DisplayHouses"); }
    void ShowPropertyForm(int location) override
    {
        Record("PropertyForm " + std::to_string(location));
        if (onPropertyForm) {
            onPropertyForm(location);
        }
    }
    void ShowIncomeTax() override
    {
        Record("IncomeTax");
        if (onIncomeTax) {
            onIncomeTax();
        }
    }
    void ShowCardWindow(CardDeck deck) override
    {
        // Any deck other than Chance is recorded as Community Chest.
        Record(deck == CardDeck::Chance ? "CardWindow Chance" : "CardWindow Community Chest");
    }
    void SetCardFace(CardDeck deck, int number) override
    {
        Record(std::string(deck == CardDeck::Chance ? "Face Chance " : "Face Community Chest ") +
               std::to_string(number));
    }
    int DebugRollValue(int oldRoll) override
    {
        Record("DebugRollValue " + std::to_string(oldRoll));
        // Records the old roll even when it is kept, so a test can count how often the flow asked.
        return debugRoll != 0 ? debugRoll : oldRoll;
    }
    bool DebugForceDoubles() override { return forceDoubles; }
    void RefreshDebug() override { Record("RefreshDebug"); }

    // The recorded calls that start with `prefix`, in order.
    std::vector<std::string> With(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const auto& c : calls) {
            // rfind searching back from position 0 can only match at the start, so this is a
            // starts-with test: "MsgBox" does not pick up "TimedMsgBox" or "CustomButtonMsgBox",
            // and an empty prefix matches every call.
            if (c.rfind(prefix, 0) == 0) {
                out.push_back(c);
            }
        }
        return out;
    }
    int Count(const std::string& prefix) const { return static_cast<int>(With(prefix).size()); }

private:
    void Record(std::string call) { calls.push_back(std::move(call)); }
    // Takes answers from the front, each one once; an empty queue falls back to defaultAnswer and
    // is never refilled.
    int Answer()
    {
        if (msgBoxAnswers.empty()) {
            return defaultAnswer;
        }
        const int a = msgBoxAnswers.front();
        msgBoxAnswers.pop_front();
        return a;
    }
};

// A game with its flow on a recording port, and players added by name.
struct FlowFixture {
    // Members are built in declaration order, and flow is built from game and port, so these three
    // lines must keep their order.
    Game game{1.0};
    RecordingPort port;
    GameFlow flow{game, port};

    claPlayer& Add(const std::string& name, int type = kHuman, int speed = kNormal)
    {
        // Numbers follow the player count, so the first player added is 1 and the second is 2; the
        // position passed is one less than the number.
        const int number = game.TurnManager.TotalPlayers() + 1;
        game.TurnManager.AddPlayer(number, name, type, 1, speed, number - 1);
        return *game.TurnManager.GetPlayer(number);
    }
    void Dice(int d1, int d2)
    {
        // Queues d1 before d2 on the game's random source, so a test fixes a throw before running
        // the flow.
        game.random.QueueDie(d1);
        game.random.QueueDie(d2);
    }
};

}  // namespace zelvar::testing
