#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "game/foundation/events/EventParams.h"

namespace Quenbrook {

class Image;
class Node;
class Text;

// The task button of the home and level screens: a ring that fills towards the next tier, a
// badge counting the tiers that may be claimed, a tip when a tier is reached, and a pulse while
// something waits. Tapping it opens the scene's task dialog.
class TaskIcon : public Component {
public:
    struct Parts {
        Node* BtIconGO = nullptr;
        Image* FillImage = nullptr;
        Node* CountImageGO = nullptr;
        Text* CountText = nullptr;
        Node* TipImageGO = nullptr;
        Text* TipText = nullptr;
    };
    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }
    // Which screen the button stands on; TaskIconInit without an argument keeps it.
    void SetInGame(bool inGame) { m_inGame = inGame; }
    // Opens the task dialog of the button's scene.
    void SetOpen(std::function<void()> open) { m_open = std::move(open); }

    void OnTaskIconInit(int key, const EventParams& params);
    void OnTaskIconRefresh(int key, const EventParams& params);
    void OnClickIconButton();

    bool IsShowTaskScale() const { return m_isShowTaskScale; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshBadge();
    void SetRing(float ratio, float seconds);
    void StartPulse();
    void StopPulse();

    Parts m_parts;
    std::function<void()> m_open;
    bool m_inGame = false;
    bool m_isShowTaskScale = false;
    Sequence m_pulse;
    Sequence m_tip;
};

} // namespace Quenbrook
