#pragma once

#include "game/ui/settings/SettingsBuilders.h"

namespace Quenbrook::SettingsUi {

// The theme choices' previews as the question and answer boards draw each theme.
ThemeLooks BoardThemeLooks();

} // namespace Quenbrook::SettingsUi
