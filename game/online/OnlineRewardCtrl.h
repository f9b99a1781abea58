#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Quenbrook {

class Button;
class Image;
class Node;
class OnlineRewardsDialog;
class Text;
struct OnlineInfo;

// One tier's row in the online rewards dialog: the minutes it takes, what it pays, and the collect
// button while it waits (bright once reached) or the collected mark.
class OnlineRewardCtrl : public Component {
public:
    // Pictures of the goods: diamonds, extra time, hints, and delete props (what extra time pays
    // where the language has no infinite mode).
    enum GoodsSprite { kDiamondSprite = 0, kTimeSprite = 1, kHintSprite = 2, kDeleteSprite = 3 };

    // The scene objects the builder hands over; all are required.
    struct Parts {
        int OnlineRewardIndex = 0;
        Text* TimeTipsText = nullptr;
        // Slot j shows goods j of the tier: its picture and its "x" amount.
        std::vector<Image*> AllGoodsImages;
        std::vector<Text*> AllGoodsCounts;
        std::array<std::string, 4> GoodsSprites;
        Button* CollectButton = nullptr;
        // The button's face: collectable now, not yet.
        std::array<Color, 2> ButtonSprites{};
        Text* CollectText = nullptr;
        Node* OverObject = nullptr;
        OnlineRewardsDialog* Dialog = nullptr;
    };
    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }

    // Draws the tier from its record; a tier past the configured ones hides the row.
    void Init();
    // Shows the collected mark, or the button bright when the tier is reached.
    void RefreshButton();
    void OnCollectButtonClick();

    bool IsClick() const { return m_isClick; }

    // "online_3" with the tier's whole minutes in place of " X ".
    static std::string TimeTips(const std::string& text, int thresholdSeconds);
    // The picture slot of a goods id, as it is paid.
    static GoodsSprite SpriteOf(int goodsId, bool infiniteEnabled);

private:
    Parts m_parts;
    const OnlineInfo* m_currentOnlineInfo = nullptr;
    bool m_isClick = false;
    bool m_isHaveDiamond = false;
};

} // namespace Quenbrook
