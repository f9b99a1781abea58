#pragma once

#include <string>

#include "game/ui/base/DialogBase.h"

namespace Quenbrook {

class Button;
class Text;

// A short message in a box; its close button (and the back key) hide it.
class TipsDialog : public DialogBase {
public:
    struct Parts {
        Text* TextTips = nullptr;
        Button* BtClose = nullptr;
    };
    void SetParts(const Parts& parts);

    void ShowTips(const std::string& text);
    void OnClickBtClose();
    void OnBack() override { OnClickBtClose(); }

private:
    Parts m_parts;
};

} // namespace Quenbrook
