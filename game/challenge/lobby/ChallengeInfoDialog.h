#pragma once

#include "game/ui/base/DialogBase.h"

namespace Quenbrook {

class Button;

// The rules of the challenge, in a panel over the lobby; it hides the lobby's effects while open.
class ChallengeInfoDialog : public DialogBase {
public:
    struct Parts {
        Button* BtClose = nullptr;
    };
    void SetParts(const Parts& parts);
    void Bind();
    void Show();
    void OnClickClose();
    void OnBack() override { OnClickClose(); }

private:
    Parts m_parts;
};

} // namespace Quenbrook
