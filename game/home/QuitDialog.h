#pragma once

#include "game/ui/base/DialogBase.h"

namespace Quenbrook {

class Button;

// "Leave the game?" with yes and no; opened by the settings dialog while the home scene is active.
class QuitDialog : public DialogBase {
public:
    Button* BtYes = nullptr;
    Button* BtNo = nullptr;

    void Show();
    // Wires the two buttons; the scene calls it once after building them.
    void Bind();

    void OnClickBtYes();
    void OnClickBtNo();
};

} // namespace Quenbrook
