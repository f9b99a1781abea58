#pragma once

#include "game/ui/base/DialogBase.h"

namespace Quenbrook {

class GoldFly;
class Node;
class Text;

// The level scene's offer of free diamonds for a video, with the player's choice not to be asked
// again: once a video watched from here is granted with that choice set, the prop bar's video
// button plays the video straight away. The question's timer stands still while it is open.
class FreeDiamondDialog : public DialogBase {
public:
    static FreeDiamondDialog* instance;

    static constexpr int kDiamonds = 50;

    // The scene objects the builder hands over; all but TargetDiamond are required.
    struct Parts {
        Text* TitleText = nullptr;
        Text* NoShowTipsText = nullptr;
        Text* WatchVideoText = nullptr;
        // The check mark of the do-not-show-again choice.
        Node* ChooseObject = nullptr;
        GoldFly* DiamondFly = nullptr;
        Node* DiamondImage = nullptr;
        // Optional: the scene's diamond counter, where the diamonds fly. Without one they are
        // paid and the dialog closes at once.
        Node* TargetDiamond = nullptr;
    };

    ~FreeDiamondDialog() override;

    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }

    // A video request is under way; the watch button is ignored meanwhile.
    bool IsClick() const { return m_isClick; }

    void Show();
    void OnClickBtChoose();
    void OnClickBtWatch();
    void OnClickBtClose();
    // The back key does what the close button does.
    void OnBack() override;

    void Awake() override;

private:
    void Granted();

    Parts m_parts;
    bool m_isClick = false;
    // The do-not-show-again choice as the check mark shows it.
    bool m_chooseShow = true;
};

} // namespace Quenbrook
