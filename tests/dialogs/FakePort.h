// A screen port that shows nothing: it records the boxes, beeps, notices and sounds the
// rules ask for and answers message boxes from a queue (OK when the queue is empty).
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "flow/ScreenPort.h"

namespace zelvar::testing {

// One box as the rules asked for it; timed and custom-button boxes land here too, without their
// seconds or captions.
struct RecordedBox {
    std::string prompt;
    int style;
    std::string title;
};

class FakePort : public ScreenPort {
public:
    std::vector<RecordedBox> boxes;
    std::vector<std::string> notices;
    std::vector<std::string> events;  // "box:<title>", "beep", "sound", in order
    // Each MsgBox, TimedMsgBox or CustomButtonMsgBox call takes the front answer; once the queue
    // is empty every box answers kOK.
    std::deque<int> answers;
    int beeps = 0;
    int sounds = 0;

    // Pauses and event pumping return at once, so a rule runs through without waiting.
    void Sleep(int) override {}
    void DoEvents() override {}

    // The box is recorded before the answer is taken, so it is kept even when no answer was
    // queued.
    int MsgBox(std::string_view prompt, int style, std::string_view title) override
    {
        boxes.push_back({std::string(prompt), style, std::string(title)});
        events.push_back("box:" + std::string(title));
        if (answers.empty()) {
            return kOK;
        }
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    int TimedMsgBox(std::string_view prompt, int style, std::string_view title, int) override
    {
        return MsgBox(prompt, style, title);
    }
    // The custom captions are ignored and the bool out-parameter is never written.
    int CustomButtonMsgBox(std::string_view prompt, int style, std::string_view title, std::string_view,
                           std::string_view, std::string_view, std::string_view, bool&) override
    {
        return MsgBox(prompt, style, title);
    }
    void Beep() override
    {
        ++beeps;
        events.emplace_back("beep");
    }

    void SetDicePictures(int, int) override {}
    void MoveTokenPicture(int, int, int) override {}
    void RepaintMain() override {}
    // Notices go only to `notices`, not to `events`, so their order against boxes and beeps is not
    // kept.
    void ShowTransactionNotice(std::string_view caption) override { notices.emplace_back(caption); }
    void ShowPassedGoNotice() override {}
    void PlayTransactionSound() override
    {
        ++sounds;
        events.emplace_back("sound");
    }
    void ShowOwnedDeed(int) override {}
    void RefreshPlayerTab() override {}
    void SelectPlayerTab(int) override {}
    void DisplayHouses() override {}

    void ShowPropertyForm(int) override {}
    void ShowIncomeTax() override {}
    void ShowCardWindow(CardDeck) override {}
    void SetCardFace(CardDeck, int) override {}

    // The thrown total is kept and doubles are never forced.
    int DebugRollValue(int oldRoll) override { return oldRoll; }
    bool DebugForceDoubles() override { return false; }
    void RefreshDebug() override {}
};

}  // namespace zelvar::testing
