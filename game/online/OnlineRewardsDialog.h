#pragma once

#include <string>
#include <vector>

#include "engine/core/Scheduler.h"
#include "game/ui/base/DialogBase.h"

namespace Quenbrook {

class GoldFly;
class Node;
class OnlineRewardCtrl;
class ScrollView;
class Text;

// Every tier of today's online-time rewards in one list, with the time played so far: a reached
// tier is collected here, a collected one wears its mark. The list and the time refresh every
// second while the dialog is open.
class OnlineRewardsDialog : public DialogBase {
public:
    static OnlineRewardsDialog* instance;

    ~OnlineRewardsDialog() override;

    // The scene objects the builder hands over; all are required, the tier rows one per
    // configured tier.
    struct Parts {
        Text* TextCurDiamond = nullptr;
        // Where won diamonds fly to.
        Node* DiamondImage = nullptr;
        Text* TitleText = nullptr;
        Text* CurrentTimeTipsText = nullptr;
        ScrollView* OnlineRewardsView = nullptr;
        std::vector<OnlineRewardCtrl*> AllOnlineRewards;
        GoldFly* DiamondFly = nullptr;
    };
    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }

    void Show();
    // Redraws the time played and every tier's button; again a second later while open.
    void RefreshTime();
    void OnCloseButtonClick();
    // The back key does what the close button does.
    void OnBack() override;
    // A tier row paid its goods: the rows redraw, and diamonds fly from the row to the counter.
    void OnTierCollected(Node* diamondsFrom);

    // "online_2" followed by the minutes and seconds played.
    static std::string TimeTips(const std::string& prefix, int seconds);

    void Awake() override;

protected:
    void OnDisable() override;

private:
    void RefreshButtons();
    void CancelRefresh();

    Parts m_parts;
    Scheduler::Handle m_refresh = 0;
};

} // namespace Quenbrook
