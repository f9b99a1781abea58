#pragma once

#include <string>

#include "game/ui/base/DialogBase.h"

namespace Quenbrook {

class Button;
class Text;

// Shown on the home screen once the player has cleared every level: congratulations and a way to
// more games.
class NoLevelDialog : public DialogBase {
public:
    // --- scene references: the scene builder hands them over once
    struct Parts {
        Text* TipsText = nullptr;
        Text* GoText = nullptr;
        Button* BtGo = nullptr;
        Button* BtClose = nullptr;
        // Where the go button leads; without an address the button is not shown.
        std::string gameurl;
    };
    // Every part not marked optional is required; a missing one stops the program with its name.
    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }

    static constexpr const char* kTips = "Congrats! All Level Cleared！Try More Fun Games Here:";
    static constexpr const char* kGo = "Go";

    void Bind();
    void Show();

    void OnClickBtGo();
    void OnClickBtClose();
    // The back key does what the close button does.
    void OnBack() override;

private:
    Parts m_parts;
};

} // namespace Quenbrook
