// Both ports in one fake: it answers the decisions from a script and records every call
// to either port, so a test can state the exact sequence a rule produces without waiting
// a millisecond. Every test layer uses this one fake: the engine's tests, the dialogs' and
// the main window's.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DecisionPort.h"
#include "engine/DisplayPort.h"
#include "engine/GameFlow.h"
#include "engine/PropertyOptions.h"

namespace zelvar::testing {

struct RecordedBox {
    std::string prompt;
    int style;
    std::string title;
};

class RecordingPort : public DecisionPort, public DisplayPort {
public:
    // Every call, as one line each ("Sleep 204", "Notice + $200", ...).
    std::vector<std::string> calls;
    // The boxes, notices, beeps and sounds on their own.
    std::vector<RecordedBox> boxes;
    std::vector<std::string> notices;
    std::vector<std::string> events;  // "box:<title>", "beep", "sound", in order
    int beeps = 0;
    int sounds = 0;

    std::deque<int> msgBoxAnswers;  // MsgBox takes from here
    int defaultAnswer = MsgResult::OK;
    std::deque<JailChoice> jailAnswers;  // JailQuestion takes from here
    JailChoice defaultJailAnswer = JailChoice::Roll;
    std::deque<JailCardChoice> cardAnswers;  // WhichJailCard takes from here
    JailCardChoice defaultCardAnswer = JailCardChoice::CommunityChest;
    // RaiseCash takes from here; then Done once nothing is owed, else bankruptcy.
    std::deque<DebtAnswer> debtAnswers;
    std::vector<DebtQuestion> debtQuestions;
    std::deque<bool> tradeAnswers;  // AcceptTrade takes from here; then a refusal
    std::vector<TradeOffer> tradeOffers;  // what AcceptTrade was asked about
    std::optional<int> debugRoll;  // none: keep the thrown total
    bool forceDoubles = false;
    std::function<void(const std::string& title)> onBox;  // called inside every box
    std::function<void(int)> onPropertyForm;              // called inside ShowPropertyForm
    std::function<void()> onIncomeTax;
    std::function<void()> onSleep;
    std::function<void()> onDoEvents;  // called inside every DoEvents: a click that comes then

    void Sleep(int ms) override
    {
        Record("Sleep " + std::to_string(ms));
        if (onSleep) {
            onSleep();
        }
    }
    void DoEvents() override
    {
        Record("DoEvents");
        if (onDoEvents) {
            onDoEvents();
        }
    }
    int MsgBox(std::string_view prompt, int style, std::string_view title) override
    {
        Record("MsgBox " + std::string(title) + "|" + std::string(prompt) + "|" + std::to_string(style));
        RecordBox(prompt, style, title);
        return Take(msgBoxAnswers, defaultAnswer);
    }
    // The announcements are recorded as the boxes they are on the screen.
    void ShowBox(std::string_view prompt, int style, std::string_view title) override
    {
        Record("MsgBox " + std::string(title) + "|" + std::string(prompt) + "|" + std::to_string(style));
        RecordBox(prompt, style, title);
    }
    void ShowTimedBox(const Prompt& prompt, int style, std::string_view title, int seconds) override
    {
        const std::string text = prompt.Joined();
        Record("TimedMsgBox " + std::string(title) + "|" + text + "|" + std::to_string(style) + "|" +
               std::to_string(seconds));
        RecordBox(text, style, title);
    }
    JailChoice JailQuestion(const ChoiceBox<JailChoice>& q) override
    {
        Record("JailQuestion " + std::string(q.title) + "|" + std::string(q.prompt) + "|" +
               std::to_string(q.style) + "|" + Joined(q.captions));
        RecordBox(q.prompt, q.style, q.title);
        return Take(jailAnswers, defaultJailAnswer);
    }
    JailCardChoice WhichJailCard(const ChoiceBox<JailCardChoice>& q) override
    {
        Record("WhichJailCard " + std::string(q.title) + "|" + std::string(q.prompt) + "|" +
               std::to_string(q.style) + "|" + Joined(q.captions));
        RecordBox(q.prompt, q.style, q.title);
        return Take(cardAnswers, defaultCardAnswer);
    }
    void Beep() override
    {
        Record("Beep");
        ++beeps;
        events.emplace_back("beep");
    }
    void SetDicePictures(int d1, int d2) override
    {
        Record("Dice " + std::to_string(d1) + " " + std::to_string(d2));
    }
    void MoveTokenPicture(int token, int square) override
    {
        Record("Token " + std::to_string(token) + " " + std::to_string(square));
    }
    void RepaintMain() override { Record("Repaint"); }
    void ShowMoneyNotice(int amount) override { Notice(MoneyNoticeText(amount)); }
    void ShowDoublesNotice() override { Notice("Doubles"); }
    void ShowPassedGoNotice() override { Record("PassedGo"); }
    void PlayTransactionSound() override
    {
        Record("Sound");
        ++sounds;
        events.emplace_back("sound");
    }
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
    // A computer seat's dialogs, shown only: recorded as the dialogs a human seat answers.
    void ShowComputersProperty(const PropertyOptions& offer) override { ShowPropertyForm(offer.iCurrentProperty); }
    void ShowComputersIncomeTax(int, bool) override { ShowIncomeTax(); }
    void ShowCardWindow(CardDeck deck) override
    {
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
        return debugRoll.value_or(oldRoll);
    }
    bool DebugForceDoubles() override { return forceDoubles; }
    void RefreshDebug() override { Record("RefreshDebug"); }
    DebtAnswer RaiseCash(const DebtQuestion& q) override
    {
        Record("RaiseCash " + std::to_string(q.player) + " owes " + std::to_string(q.owed));
        debtQuestions.push_back(q);
        return Take(debtAnswers, DebtAnswer{q.owed > 0 ? DebtAnswer::Kind::Bankrupt : DebtAnswer::Kind::Done, {}});
    }
    bool AcceptTrade(const TradeOffer& offer, std::string_view question) override
    {
        Record("AcceptTrade " + std::string(question));
        tradeOffers.push_back(offer);
        return Take(tradeAnswers, false);
    }
    void ShowBankruptcy(int player) override { Record("Bankrupt " + std::to_string(player)); }
    void ShowGameOver(const GameOutcome& outcome) override
    {
        std::string line = "GameOver " + std::to_string(outcome.winner);
        for (const WentOut& out : outcome.out) {
            line += " " + std::to_string(out.player) + "@" + std::to_string(out.turn);
        }
        Record(line);
    }
    void ShowTrade(const TradeOffer& offer) override
    {
        Record("Trade " + std::to_string(offer.giver) + " " + std::to_string(offer.partner));
    }

    // The recorded calls that start with `prefix`, in order.
    std::vector<std::string> With(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const auto& c : calls) {
            if (c.rfind(prefix, 0) == 0) {
                out.push_back(c);
            }
        }
        return out;
    }
    int Count(const std::string& prefix) const { return static_cast<int>(With(prefix).size()); }

    // Forgets everything recorded so far (the answers still queued stay).
    void ClearRecord()
    {
        calls.clear();
        boxes.clear();
        notices.clear();
        events.clear();
        beeps = 0;
        sounds = 0;
    }

private:
    void Record(std::string call) { calls.push_back(std::move(call)); }
    void Notice(const std::string& caption)
    {
        Record("Notice " + caption);
        notices.push_back(caption);
    }
    void RecordBox(std::string_view prompt, int style, std::string_view title)
    {
        boxes.push_back({std::string(prompt), style, std::string(title)});
        events.push_back("box:" + std::string(title));
        if (onBox) {
            onBox(std::string(title));
        }
    }
    template <typename T>
    static T Take(std::deque<T>& queue, T fallback)
    {
        if (queue.empty()) {
            return fallback;
        }
        const T a = queue.front();
        queue.pop_front();
        return a;
    }
    static std::string Joined(const std::array<std::string_view, 3>& captions)
    {
        return std::string(captions[0]) + "," + std::string(captions[1]) + "," + std::string(captions[2]);
    }
};

// A game with its flow on a recording port, and players added by name. Unwatched, the
// flow shows the game on the empty display, as the simulator does, and only the decisions
// are recorded.
struct FlowFixture {
    explicit FlowFixture(bool watched = true) : watched(watched) {}

    bool watched;
    Game game{1.0};
    RecordingPort port;
    EmptyDisplay nothingShown;
    GameFlowOn<DisplayPort> flow{game, port, watched ? static_cast<DisplayPort&>(port) : nothingShown};

    claPlayer& Add(const std::string& name, int type = kHuman, int speed = kNormal)
    {
        const int number = game.TurnManager.TotalPlayers() + 1;
        game.TurnManager.AddPlayer(number, name, type, 1, speed, number - 1);
        return *game.TurnManager.GetPlayer(number);
    }
    void Dice(int d1, int d2)
    {
        game.random.QueueDie(d1);
        game.random.QueueDie(d2);
    }
};

// Ann (player 1) and Bob (player 2); Ann is to move.
struct TwoPlayerGame : FlowFixture {
    explicit TwoPlayerGame(int firstType = kHuman, int firstSpeed = kNormal)
    {
        Add("Ann", firstType, firstSpeed);
        Add("Bob");
    }
    claPlayer& Ann() { return *game.TurnManager.GetPlayer(1); }
    claPlayer& Bob() { return *game.TurnManager.GetPlayer(2); }
};

}  // namespace zelvar::testing
