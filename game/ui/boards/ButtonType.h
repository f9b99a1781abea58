#pragma once

namespace Quenbrook {

// The looks of an answer button. Between is the pressed look shown while the button flips;
// Light is the highlight overlay.
enum class ButtonType { Normal = 0, Between = 1, Light = 2, Right = 3, Wrong = 4 };

} // namespace Quenbrook
