#pragma once

#include <string>

#include "engine/tween/Sequence.h"

namespace Quenbrook {

class Node;

// What the level's result dialogs share: their entrance, their texts and their way out.
namespace ResultUi {

inline constexpr float kEntranceGrow = 0.4f;
inline constexpr float kEntranceSettle = 0.1f;
inline constexpr float kEntranceOvershoot = 1.2f;

// Switches the element on at scale 0; after delay it grows past its size and settles. The
// returned sequence lets a caller act when the element has settled.
Sequence ScaleIn(Node& node, float delay);

// The chapter reward's tip: every "20" of the text becomes the count; a text without "20" has
// its "10"s replaced instead; a text with neither stays as it is.
std::string ChapterRewardTip(const std::string& text, int count);

void LoadScene(const char* name);
void Click();

} // namespace ResultUi
} // namespace Quenbrook
