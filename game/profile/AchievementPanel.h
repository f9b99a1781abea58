#pragma once

#include "game/ui/base/DialogBase.h"

namespace Quenbrook {

class Button;
class GoldFly;
class Image;
class Node;
class Text;

// The detail of one achievement: what it takes while locked; once reached, its badge in full
// and, where the platform can share, a share that pays diamonds once.
class AchievementPanel : public DialogBase {
public:
    static constexpr int kShareDiamonds = 20;

    struct Parts {
        Text* TitleText = nullptr;
        Text* TipText = nullptr;
        Node* Background = nullptr;
        Node* Foreground = nullptr;
        Image* Badge = nullptr;
        Image* FillImage = nullptr;
        Text* ScoreText = nullptr;
        Button* BtShare = nullptr;
        Button* BtClose = nullptr;
        GoldFly* DiamondFly = nullptr;
        Node* DiamondIcon = nullptr;
        Text* DiamondText = nullptr;
    };
    void SetParts(const Parts& parts);

    void InitWithData(int id);
    void OnClickShare();
    void OnClickClose();
    void OnBack() override { OnClickClose(); }
    // What the share reported: 1 pays, anything else changes nothing.
    void OnShared(int result);

private:
    void RefreshDiamonds();

    Parts m_parts;
    int m_id = 0;
    bool m_sharing = false;
};

} // namespace Quenbrook
