#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

namespace Quenbrook {

class Button;
class ClipPlayer;
class Image;
class TaskDialog;
class Text;
struct TaskGiftInfo;

// The opened gift chest over the task dialog: it pays everything as it opens, then, after one
// tap, reveals the goods one by one and closes itself when the last has flown.
class TaskGiftPanel : public Component {
public:
    static constexpr float kRevealTime = 2.01f;
    static constexpr float kOpenSoundAt = 1.37f;
    static constexpr float kCloseSoundAt = 1.75f;

    struct Parts {
        Text* RemainText = nullptr;
        Image* GoodsImage = nullptr;
        Text* GoodsNumText = nullptr;
        Image* GiftBottomPart = nullptr;
        Image* GiftTopPart = nullptr;
        ClipPlayer* GiftObject = nullptr;
        Node* GiftEffects = nullptr;
        Image* TipsGoodsImage = nullptr;
        Text* TipsGoodsNumText = nullptr;
        // 0 diamonds, 1 extra time, 2 hint.
        std::array<std::string, 3> GoodsSpriteArr;
        Button* GiftBtn = nullptr;
        TaskDialog* Dialog = nullptr;
    };
    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }
    void BindButtons();

    void InitData();
    void OnClickGiftBtn();

    bool IsNewDay() const { return m_isNewDay; }
    int RemainingNum() const { return m_remainingnum; }

protected:
    void OnDisable() override;

private:
    void MinusGiftCount();
    void NextAfterFlight(int goodsId, int amount);

    Parts m_parts;
    const TaskGiftInfo* m_currentGiftInfo = nullptr;
    bool m_isNewDay = false;
    int m_goodsindex = 0;
    int m_remainingnum = 0;
    std::vector<std::pair<int, int>> m_goodsMap;
    bool m_isClicked = false;
    Sequence m_reveal;
};

} // namespace Quenbrook
