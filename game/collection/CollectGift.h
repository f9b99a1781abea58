#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "game/foundation/goods/GoodsInfo.h"

namespace Quenbrook {

class ClipPlayer;
class Image;
class Node;

// A gift between the chapters: closed until its chapter is finished, then it shakes, ready to
// open, and pays diamonds and a prop once. A gift still closed says which chapter opens it.
class CollectGift : public Component {
public:
    // Hands goods to the scene's reward dialog, which pays and shows them and runs the action
    // once it has closed.
    using RewardOpener =
        std::function<void(const std::vector<GoodsInfo>& goods, std::function<void()> closed)>;

    struct Parts {
        Image* GiftImage = nullptr;
        Node* GiftSpine = nullptr;
        ClipPlayer* GiftClip = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetRewardOpener(RewardOpener opener) { m_openReward = std::move(opener); }
    // Told once the gift's reward dialog has closed and the tile has gone.
    void SetWhenOpened(std::function<void()> opened) { m_whenOpened = std::move(opened); }

    void InitCollectGift(int id, int chapter);
    void OnGiftButtonClick();

    int GiftId() const { return m_giftId; }
    int UnlockChapter() const { return m_unlockChapter; }
    bool IsClick() const { return m_isClick; }

    static constexpr const char* kReadyClip = "ready";
    // The diamonds of a gift; the prop is a hint or a delete, with even chance.
    static int Diamonds(int unlockChapter) { return unlockChapter + 100; }

private:
    void ShowClosed();

    Parts m_parts;
    RewardOpener m_openReward;
    std::function<void()> m_whenOpened;
    int m_giftId = 0;
    int m_unlockChapter = 0;
    bool m_isClick = false;
};

} // namespace Quenbrook
