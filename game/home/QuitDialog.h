#pragma once

#include "game/ui/base/DialogBase.h"

namespace Quenbrook {

class Button;

// "Leave the game?" with yes and no; opened by the settings dialog while the home scene is active.
class QuitDialog : public DialogBase {
public:
    // --- scene references: the scene builder hands them over once
    struct Parts {
        Button* BtYes = nullptr;
        Button* BtNo = nullptr;
    };
    // Every part not marked optional is required; a missing one stops the program with its name.
    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }

    void Show();
    // Wires the two buttons; the scene calls it once after building them.
    void Bind();

    void OnClickBtYes();
    void OnClickBtNo();
    // The back key does what the no button does.
    void OnBack() override;

private:
    Parts m_parts;
};

} // namespace Quenbrook
