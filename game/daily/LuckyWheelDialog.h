#pragma once

#include <array>
#include <string>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/foundation/goods/GoodsInfo.h"
#include "game/ui/base/DialogBase.h"
#include "game/ui/seams/HomeSeams.h"

namespace Quenbrook {

class Button;
class GoldFly;
class Image;
class Node;
class Text;

// The prize wheel: the result is drawn before it turns, and the wheel stops with the winning slot
// under the pointer. Collect and close both credit the prize, once.
class LuckyWheelDialog : public DialogBase {
public:
    static LuckyWheelDialog* instance;
    static constexpr int kSlots = 6;
    // From the settled pop-in: the wait, the turn, the stop and the buttons.
    static constexpr float kSpinDelay = 0.5f;
    static constexpr float kTurnTime = 6.0f;
    static constexpr float kStopAt = 6.01f;
    static constexpr float kButtonsAfterStop = 1.01f;

    ~LuckyWheelDialog() override;

    struct Parts {
        Node* WheeelPart = nullptr;
        std::array<Image*, kSlots> GoodsImages{};
        std::array<Text*, kSlots> CountTexts{};
        // Diamonds, time, hint.
        std::array<std::string, 3> GoodsSprites;
        Image* LightImage = nullptr;
        std::string LightSprite;
        std::string AllLightSprite;
        Node* GoodsLightObject = nullptr;
        Node* WheelGiftPart = nullptr;
        Image* WheelGoodsImage = nullptr;
        Text* WheelCountText = nullptr;
        Button* CollectButton = nullptr;
        Text* CollectText = nullptr;
        Button* CloseButton = nullptr;
        Text* TitleText = nullptr;
        Node* HeadDiamond = nullptr;
        Text* DiamondText = nullptr;
        Node* DiamondImage = nullptr;
        GoldFly* DiamondFly = nullptr;
    };
    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }

    void Show(WheelState state);
    void OnClickCollectButton();
    void OnClickCloseButton();
    // Nothing until the close button shows; then what it does.
    void OnBack() override;

    void Awake() override;

protected:
    void OnDisable() override;

private:
    void Spin();
    void StartLight();
    void StopLight();
    void Finish();
    void Credit();
    void CloseWheel();

    Parts m_parts;
    GoodsInfo m_currentGoods;
    bool m_isAddDrop = false;
    bool m_isHaveDiamond = false;
    bool m_closing = false;
    Sequence m_spin;
    Tween m_light;
};

} // namespace Quenbrook
