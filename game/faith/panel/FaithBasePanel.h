#pragma once

#include <functional>

#include "engine/tween/Sequence.h"
#include "game/ui/base/DialogBase.h"

namespace Quenbrook {

// Base of the faith panel and its sub-panels: a backdrop that takes every tap behind it and a framed
// "Bg" that pops in (0.01 to 1.2 over 0.2 s, to 1 over 0.12 s) and out (to 0.01 over 0.2 s). Like
// every dialog it holds the question clock while it is open. Its close does nothing while the
// pop-in or pop-out still runs, so an impatient tap cannot cut a panel's opening short.
class FaithBasePanel : public DialogBase {
public:
    void ShowWithAction(std::function<void()> overAction = {});
    virtual void OnClickBtClose();
    // Neither popping in nor out.
    bool IsSettled() const { return !m_pop.IsActive(); }
    void OnBack() override { OnClickBtClose(); }

    static constexpr float kPopStartScale = 0.01f;
    static constexpr float kPopOverScale = 1.2f;
    static constexpr float kPopOverTime = 0.2f;
    static constexpr float kPopSettleTime = 0.12f;
    static constexpr float kPopOutTime = 0.2f;

protected:
    void OnDisable() override;
    Node& Bg() const { return *GetFrameParts().BackImage; }

private:
    Sequence m_pop;
};

} // namespace Quenbrook
