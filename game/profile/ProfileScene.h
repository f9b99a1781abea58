#pragma once

#include <string>

namespace Quenbrook::ProfileScene {

// The floating tip of the scene now shown; nothing when the scene has none.
void FloatTips(const std::string& text);
// The diamond counter of the scene's head, after a payment.
void RefreshHead();
// The home header's avatar and name, as the home draws them from the profile.
void RefreshAvatarHeader();
// A text of the text table with every " X" replaced by a blank and the number.
std::string TextWithNumber(const std::string& key, int number);

} // namespace Quenbrook::ProfileScene
