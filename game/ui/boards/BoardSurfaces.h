#pragma once

#include "engine/core/Math.h"
#include "game/ui/boards/ButtonType.h"

namespace Quenbrook {

// The colours the board pictures are drawn in. The pictures' faces are white (their edges a
// light grey), so the tint an image takes from here is the colour the player sees under the
// question and answer texts; the contrast test reads the same table.
namespace BoardSurfaces {

// The question board of background theme t, and the strip that carries a picture question's text.
Color Back(int backTheme);
Color Ques(int backTheme);
// Background theme 0 in the board's variant look.
Color OrlamBack();
Color OrlamQues();

// An answer button's face in a look of button theme b. The highlight overlay draws untinted.
Color AnswerFace(ButtonType type, int buttonTheme);
// The other answers once the right one is found: the face darkens and the text turns light so
// it still reads while it steps back.
Color DimmedFace();
Color DimmedText();

} // namespace BoardSurfaces
} // namespace Quenbrook
