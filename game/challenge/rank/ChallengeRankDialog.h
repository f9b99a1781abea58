#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/core/Scheduler.h"
#include "game/foundation/events/EventParams.h"
#include "game/ui/base/DialogBase.h"

namespace Quenbrook {

class Button;
class ChallengeBoxDialog;
class ChallengeRankItem;
class GoldFly;
class Image;
class Node;
class Text;

// The challenge rankings in two tabs, today and the week, with the ten best and the player's own
// line; pays the day reward after round 2 and the week reward on Sunday.
class ChallengeRankDialog : public DialogBase {
public:
    static constexpr int kLines = 10;
    // The extra height the list takes while the player's own line is not shown under it.
    static constexpr float kMineLineHeight = 95.0f;

    struct Parts {
        Text* TextCurDiamond = nullptr;
        Node* DiamondIcon = nullptr;
        GoldFly* m_goldFly = nullptr;
        Text* TextDay = nullptr;
        Button* BtToday = nullptr;
        Button* BtWeek = nullptr;
        Text* TextToday = nullptr;
        Text* TextWeek = nullptr;
        Text* TextTip = nullptr;
        Node* ScrollView = nullptr;
        std::array<ChallengeRankItem*, kLines> RankItems{};
        ChallengeRankItem* MineRankItem = nullptr;
        ChallengeBoxDialog* BoxDialog = nullptr;
        Button* Back = nullptr;
    };

    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }
    void Bind();
    // Redraws the game head's counters after a payment (the home scene connects it).
    void SetRefreshHead(std::function<void()> refresh) { m_refreshHead = std::move(refresh); }

    void Show();
    void HideSelf();
    // Midnight passed under the lobby: the rankings of yesterday close, and its box too.
    void HideForNewDay();
    void OnClickBack();
    void OnClickToday();
    void OnClickWeek();
    void OnBack() override { OnClickBack(); }
    int TagIdx() const { return m_tagIdx; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSelectTag(int idx);
    void OnRankClick(int event, const EventParams& params);
    void OnHeadClick(int event, const EventParams& params);
    void WriteDiamonds();

    Parts m_parts;
    int m_tagIdx = 0;
    // The player's place in the list the tab shows, 0 without one.
    int m_mineRank = 0;
    Vec2 m_scrollViewSize;
    bool m_isInit = false;
    Scheduler::Handle m_autoGift = 0;
    std::function<void()> m_refreshHead;
};

} // namespace Quenbrook
