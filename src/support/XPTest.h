#pragma once

#include <optional>

namespace zelvar {

// Whether controls that draw themselves should follow the application's style (true) or
// draw the classic etched look (false). The classic look belongs to Qt's "windows" style.
bool ThemesInUse();

// Forces the answer of ThemesInUse(); nothing (std::nullopt) restores the automatic choice.
void SetThemesInUseOverride(std::optional<bool> value);

}  // namespace zelvar
