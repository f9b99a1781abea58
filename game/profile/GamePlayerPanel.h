#pragma once

#include <array>
#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/foundation/events/EventParams.h"
#include "game/profile/NameDice.h"
#include "game/ui/base/DialogBase.h"

namespace Quenbrook {

class AvatarIcon;
class Button;
class ClipPlayer;
class Image;
class InputField;
class Text;

// The player's profile: the nickname with the dice that suggests one, and the twelve avatars.
// Confirming stores a free name and an avatar the player may have, renames the player's entries
// in the rankings and refreshes the home header. One per scene, found by name.
class GamePlayerPanel : public DialogBase {
public:
    static constexpr int kAvatars = 12;
    static constexpr float kDiceSpeed = 1.3f;
    static constexpr float kRollTime = 1.76f;
    static constexpr const char* kDiceClip = "shaizi2";

    struct Parts {
        Text* TitleText = nullptr;
        Text* NameTitleText = nullptr;
        Text* AvatarTitleText = nullptr;
        Text* ConfirmText = nullptr;
        InputField* NameInput = nullptr;
        Button* BtNameRandom = nullptr;
        Image* DiceImage = nullptr;
        ClipPlayer* DiceAnimator = nullptr;
        Button* BtConfirm = nullptr;
        Button* BtClose = nullptr;
        std::array<AvatarIcon*, kAvatars> AvatarIcons{};
    };
    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }

    void Show();
    void OnClickClose();
    void OnClickNameRandom();
    void OnClickConfirm();
    void ClickAvatorIconEvent(int key, const EventParams& params);
    void OnBack() override { OnClickClose(); }

    static std::string DicePicture(int face);
    // Where the visible tile of this rank stands in the grid: four to a row, no holes.
    static Vec2 TilePosition(int rank);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FinishRoll(const NameDice::Roll& roll);
    // After a change: the rankings follow, the listeners hear it.
    void AnnounceChange(const std::string& oldNick);
    void CloseToHome();

    Parts m_parts;
    NameDice m_dice;
    Tween m_roll;
    bool m_rolling = false;
    int m_selectedId = 1;
};

} // namespace Quenbrook
