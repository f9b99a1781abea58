#pragma once

#include "game/ui/base/DialogBase.h"

namespace Quenbrook {

class Button;
class Text;

// The app-update prompt. Optional: "go now" or "no". Forced: only updating or leaving the game;
// the back key and the backdrop do nothing.
class UpdateDialog : public DialogBase {
public:
    struct Parts {
        Text* TextTile = nullptr;
        Text* TextTips = nullptr;
        Text* TextGo = nullptr;
        Button* BtGo = nullptr;
        Button* BtNo = nullptr;
        Button* BtExit = nullptr;
    };
    void SetParts(const Parts& parts);

    void Show(bool bForce);
    void OnClickBtGo();
    void OnClickBtNo();
    void OnClickBtExit();
    void OnBack() override;

    bool IsForced() const { return m_bForce; }

private:
    Parts m_parts;
    bool m_bForce = false;
};

} // namespace Quenbrook
