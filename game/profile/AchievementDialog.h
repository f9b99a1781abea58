#pragma once

#include <array>

#include "game/foundation/events/EventParams.h"
#include "game/ui/base/DialogBase.h"

namespace Quenbrook {

class AchievementLine;
class AchievementPanel;
class Button;
class Image;
class Text;

// The nine achievements in three lines, with the player's name, face, level and diamonds. The
// progress is worked out at each opening; a tile opens its detail.
class AchievementDialog : public DialogBase {
public:
    static constexpr int kLines = 3;

    struct Parts {
        Text* TitleText = nullptr;
        Text* HeadingText = nullptr;
        Text* NameText = nullptr;
        Image* AvatarImage = nullptr;
        Text* LevelText = nullptr;
        Text* DiamondText = nullptr;
        Button* BtClose = nullptr;
        AchievementPanel* Panel = nullptr;
        std::array<AchievementLine*, kLines> Lines{};
    };
    void SetParts(const Parts& parts);

    void Show();
    void OnClickClose();
    void OnClickAchievementItem(int key, const EventParams& params);
    void OnBack() override { OnClickClose(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPlayerChanged(int key, const EventParams& params);
    void ShowPlayer();

    Parts m_parts;
};

} // namespace Quenbrook
