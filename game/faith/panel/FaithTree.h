#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "game/faith/panel/FaithPanelRules.h"

namespace Quenbrook {

class ClipPlayer;
class Image;

// The tree in the middle of the faith panel: a picture for levels 1..5, a tree animation from
// level 6 on, and at the top the full tree bearing the card it gives. It is itself the tap target
// over the tree; a tap on the full tree picks its card.
class FaithTree : public Component {
public:
    struct Parts {
        Image* TreeImage = nullptr;
        std::array<ClipPlayer*, FaithPanelRules::kTreeSpineCount> TreeSpines{};
        std::array<ClipPlayer*, FaithPanelRules::kCardSpineCount> CardSpines{};
        std::array<std::string, FaithPanelRules::kTreePictureLevels> TreeSpriteList;
    };
    // Told with the picked card (or token) id.
    using CardPicked = std::function<void(int cardId)>;

    void SetParts(Parts parts, CardPicked picked);
    void Refresh(bool bUpgrade);
    // Squashes the tree, pays the level, grows it back and asks for the gift; action runs (with the
    // new level) once the level is paid. done runs at the end.
    void LevelUpgrade(std::function<void()> action, std::function<void()> done);
    // Ends a running level-up where it stands (the panel closes); true when the level was paid
    // and its gift is still owed.
    bool AbortLevelUpgrade();
    bool IsUpgrading() const { return m_levelUp.IsActive(); }
    void OnClickTreeImage();
    void HideAllTreeSpine();
    // True while a picked card's reveal clip plays.
    bool IsRevealing() const { return m_bRevealing; }

    static constexpr float kSquashScale = 0.7f;
    static constexpr float kSquashTime = 0.3f;
    static constexpr float kStretchTime = 0.2f;
    static constexpr float kGiftWait = 0.5f;
    static constexpr float kBounceScale = 0.95f;
    static constexpr float kBounceTime = 0.1f;

private:
    void PickCard(int cardId);

    Parts m_parts;
    CardPicked m_picked;
    int m_spineIdx = -1;
    int m_cardSpine = -1;
    Sequence m_levelUp;
    Sequence m_bounce;
    bool m_bPaid = false;
    bool m_bRevealing = false;
};

} // namespace Quenbrook
