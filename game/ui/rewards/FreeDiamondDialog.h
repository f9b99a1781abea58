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

    Text* TitleText = nullptr;
    Text* NoShowTipsText = nullptr;
    Text* WatchVideoText = nullptr;
    // The check mark of the do-not-show-again choice.
    Node* ChooseObject = nullptr;
    GoldFly* DiamondFly = nullptr;
    Node* DiamondImage = nullptr;
    Node* TargetDiamond = nullptr;

    // A video request is under way; the watch button is ignored meanwhile.
    bool isClick = false;
    // The do-not-show-again choice as the check mark shows it.
    bool ChooseShow = true;

    ~FreeDiamondDialog() override;

    void Show();
    void OnClickBtChoose();
    void OnClickBtWatch();
    void OnClickBtClose();

    void Awake() override;

private:
    void Granted();
};

} // namespace Quenbrook
