// What the main window's units share: the notice's type size.
#pragma once

namespace zelvar {

inline constexpr double kNoticePoints = 20.25;

}  // namespace zelvar
