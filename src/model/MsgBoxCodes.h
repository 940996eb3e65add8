// Message box styles and answers as numbers: the engine asks with them through its screen
// port and the message boxes show them, so both read this one table.
#pragma once

#include <array>

namespace zelvar {

// A style is a button set, plus an icon, plus optionally the default button.
namespace MsgButtons {
inline constexpr int OK = 0;
inline constexpr int OKCancel = 1;
inline constexpr int AbortRetryIgnore = 2;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int RetryCancel = 5;
}  // namespace MsgButtons

namespace MsgIcon {
inline constexpr int Critical = 16;
inline constexpr int Error = Critical;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Warning = Exclamation;
inline constexpr int Information = 64;
}  // namespace MsgIcon

// Without one of these the first button is the default.
namespace MsgDefault {
inline constexpr int Second = 256;
inline constexpr int Third = 512;
}  // namespace MsgDefault

// What a box answers: the result code of the button that closed it.
namespace MsgResult {
inline constexpr int None = 0;  // the box went away without any button
inline constexpr int OK = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
}  // namespace MsgResult

// The button set of a style: the first of 5, 4, 3, 2, 1 whose bits are all set, else OK.
constexpr int ButtonSetOf(int style)
{
    for (const int set : {MsgButtons::RetryCancel, MsgButtons::YesNo, MsgButtons::YesNoCancel,
                          MsgButtons::AbortRetryIgnore, MsgButtons::OKCancel}) {
        if ((style & set) == set) {
            return set;
        }
    }
    return MsgButtons::OK;
}

// The result codes of a set's buttons, left to right; unused places hold None.
constexpr std::array<int, 3> ButtonResults(int buttonSet)
{
    using namespace MsgResult;
    switch (buttonSet) {
    case MsgButtons::OKCancel: return {OK, Cancel, None};
    case MsgButtons::AbortRetryIgnore: return {Abort, Retry, Ignore};
    case MsgButtons::YesNoCancel: return {Yes, No, Cancel};
    case MsgButtons::YesNo: return {Yes, No, None};
    case MsgButtons::RetryCancel: return {Retry, Cancel, None};
    default: return {OK, None, None};
    }
}

// Which button (0 to 2) of a style answered `result`, or -1 for none of them.
constexpr int ButtonIndexOf(int style, int result)
{
    const std::array<int, 3> results = ButtonResults(ButtonSetOf(style));
    for (int i = 0; i < 3; ++i) {
        if (result != MsgResult::None && results[static_cast<std::size_t>(i)] == result) {
            return i;
        }
    }
    return -1;
}

}  // namespace zelvar
