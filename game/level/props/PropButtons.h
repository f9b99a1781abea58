#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

namespace Quenbrook {

class BtProp;
class ClipPlayer;
class GoldFly;
class IOnlineRewardSource;
class IPlayBarButton;
class Node;
class Text;

// The prop bar of the level scene: the hint, delete and extra-time props, the free-diamonds
// video, the theme and collection buttons and the online-reward gift with its countdown. It
// slides in with every question.
class PropButtons : public Component {
public:
    static PropButtons* instance;

    PropButtons();
    ~PropButtons() override;

    // --- scene references: the scene builder hands them over once
    struct Parts {
        // --- scene references (the scene builder fills them)
        Node* BtOnline = nullptr;
        GoldFly* DiamondFly = nullptr;
        Text* OnlineTime = nullptr;
        Node* OnlineGiftImage = nullptr;
        // The animated gift shown while a reward waits, and its clip "BX".
        Node* OnlineGiftAnim = nullptr;
        ClipPlayer* OnlineGiftClip = nullptr;
        BtProp* BtPropTime = nullptr;
        BtProp* BtPropHint = nullptr;
        BtProp* BtPropDelete = nullptr;
        Node* BtAd = nullptr;
        Text* AdFreeText = nullptr;
        Node* AdParticle = nullptr;
        Node* BtTheme = nullptr;
        Node* BtCollect = nullptr;
    };
    // Every part not marked optional is required; a missing one stops the program with its name.
    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }

    // --- what other work connects; a button whose feature is not connected stays hidden.
    // The online-time rewards and the extra buttons come from the game's Features.
    // An extra button registered by another feature, made by the bar's builder.
    void AddExtraButton(IPlayBarButton& feature, Node& button);
    // A button beside the bar that slides in with its row, from its present place.
    void SlideWithBar(Node& button);
    void SetOpenTheme(std::function<void()> open) { m_openTheme = std::move(open); }
    void SetOpenCollect(std::function<void()> open) { m_openCollect = std::move(open); }
    // The free-diamond explanation (shown until the player has confirmed it) and the reward
    // dialog that pays the video's diamonds. Without them the video is played straight away
    // and its diamonds are paid here.
    void SetOpenFreeDiamond(std::function<void()> open) { m_openFreeDiamond = std::move(open); }
    void SetOpenReward(std::function<void(int diamonds)> open) { m_openReward = std::move(open); }
    // The rating prompt; offered when RatingPromptDue says so.
    void SetShowRatingPrompt(std::function<void()> show) { m_showRating = std::move(show); }
    // Redraws the head's diamonds after a flight.
    void SetRefreshHead(std::function<void()> refresh) { m_refreshHead = std::move(refresh); }
    // Where diamonds won on the bar fly to (a canvas point).
    void SetDiamondTarget(std::function<std::optional<Vec2>()> target) {
        m_diamondTarget = std::move(target);
    }

    // --- operations
    void Show(float fDelay);
    void RefreshOnlineTime();
    void OnClickBtAd();
    void OnClickBtCollect();
    void OnClickBtTheme();
    void OnClickBtOnlineReward();
    void SetHitInGuide(bool isInGuide);

    // "mm:ss" of the seconds left to the next online reward.
    static std::string CountdownText(int remainingSeconds);
    // The rating prompt is due at the first question of every tenth displayed level, until the
    // player has rated.
    static bool RatingPromptDue(int displayedLevel, int currentOrder, bool rated);

    static constexpr float kSlideDistance = 100.0f;
    static constexpr float kSlideTime = 0.25f;
    static constexpr float kRatingAfter = 0.3f;
    static constexpr float kGiftLoopAfter = 0.85f;
    static constexpr int kVideoDiamonds = 50;
    static constexpr int kGuideSortOrder = 20;
    static constexpr int kSortOrder = 1;
    static constexpr int kGuideTimeStep = 5;

    void Start() override;
    void Update(float deltaSeconds) override;

private:
    Parts m_parts;
    // What the bar does once when its scene starts; Show may come first.
    void EnsureStarted();
    void PlaceBackAndSlide(Node* button, Vec2 place, float fDelay);
    void PayVideoDiamonds();
    void ShowVideo();

    IOnlineRewardSource* m_online = nullptr;
    std::vector<std::pair<IPlayBarButton*, Node*>> m_extras;
    std::function<void()> m_openTheme;
    std::function<void()> m_openCollect;
    std::function<void()> m_openFreeDiamond;
    std::function<void(int)> m_openReward;
    std::function<void()> m_showRating;
    std::function<void()> m_refreshHead;
    std::function<std::optional<Vec2>()> m_diamondTarget;
    // Each button's place in the layout, taken when the scene is built.
    std::vector<std::pair<Node*, Vec2>> m_layout;
    std::vector<Sequence> m_slides;
    Scheduler::Handle m_onlineRefresh = 0;
    Scheduler::Handle m_giftLoop = 0;
    Scheduler::Handle m_rating = 0;
    bool m_bStarted = false;
};

} // namespace Quenbrook
