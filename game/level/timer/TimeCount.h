#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "game/foundation/clock/QuestionClock.h"
#include "game/foundation/events/EventParams.h"

namespace Quenbrook {

class Image;
class Node;

// The countdown of one question: a two-digit number over a ring that empties. Every question
// starts from the full Deadline; running out counts as a wrong answer. It runs by the rule of
// QuestionClock: from the end of its entrance to the verdict, while nothing holds it.
class TimeCount : public Component, public QuestionClock {
public:
    static TimeCount* instance;

    TimeCount();
    ~TimeCount() override;

    // --- scene references: the scene builder hands them over once
    struct Parts {
        // --- scene references (BuildTimeCount fills them)
        // The timer's group; the entrance scales it.
        Node* Container = nullptr;
        Image* ImgTen = nullptr;
        Image* ImgOne = nullptr;
        // The ring: fill = time left / full time.
        Image* ImgLoading = nullptr;
        // Pictures of the digits 0 to 9.
        std::vector<std::string> NumArray;
    };
    // Every part not marked optional is required; a missing one stops the program with its name.
    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }
    // The question's full time, the time left, and the time left truncated toward zero as last drawn.
    float FullTime() const { return m_fullTime; }
    float LeftTime() const { return m_leftTime; }
    int ShowTime() const { return m_showTime; }

    // --- state

    // --- what the level scene connects
    // The question counts as answered wrong (the level controller's WhenFail).
    void SetWhenFail(std::function<void()> whenFail) { m_whenFail = std::move(whenFail); }
    // Whether the level tutorial runs in this scene (the level controller's IsGuide); the time is
    // held while it runs at a step below 5.
    void SetIsGuide(std::function<bool()> isGuide) { m_isGuide = std::move(isGuide); }
    // Whether the faith panel is open: the timer is held meanwhile, whatever PlayPause says.
    void SetInFaithPanel(std::function<bool()> inFaithPanel) { m_inFaithPanel = std::move(inFaithPanel); }
    // Redraws the head-up display's diamonds after the extra time was paid with them.
    void SetRefreshDiamonds(std::function<void()> refresh) { m_refreshDiamonds = std::move(refresh); }

    // --- operations
    // Restarts the countdown for a new question: full Deadline, then the entrance after
    // fDelayTime; the time runs once the entrance has settled, fDelayTime + 0.6 s later, unless
    // the question was answered meanwhile.
    void Show(float fDelayTime);
    // The extra-time prop: paid with an owned prop, else with diamonds; on payment end runs and
    // 20 s are added. False when it could not be paid (nothing changes then).
    bool AddTime(const std::function<void()>& end);
    // Tutorial: drawn above the tutorial's mask, or back at the normal order.
    void SetInGuide(bool isInGuide);

    // PlayPause listener: [1] takes and [0] gives back its sender's hold (QuestionClock).
    void OnPausePlay(int key, const EventParams& param);

    void Update(float deltaSeconds) override;

    static constexpr float kEntranceGrow = 0.4f;
    static constexpr float kEntranceSettle = 0.2f;
    static constexpr float kEntranceOvershoot = 1.15f;
    static constexpr float kAddedSeconds = 20.0f;
    static constexpr int kGuideSortOrder = 20;
    static constexpr int kSortOrder = 5;
    // The tutorial step from which the time runs.
    static constexpr int kGuideRunStep = 5;

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool HeldByScene() const override;

private:
    float m_fullTime = 0;
    float m_leftTime = 0;
    // m_leftTime truncated toward zero, as last drawn.
    int m_showTime = 0;
    Parts m_parts;
    // Edge form shows ShowTime (the full time, or 0 at the timeout); the running form shows
    // ShowTime + 1, so 2.3 s left reads 3.
    void DrawNumber(bool running);
    void SetDigit(Image* slot, int digit);
    float DeadlineSeconds() const;
    bool HeldByGuide() const;

    std::function<void()> m_whenFail;
    std::function<bool()> m_isGuide;
    std::function<bool()> m_inFaithPanel;
    std::function<void()> m_refreshDiamonds;
    Sequence m_entrance;
    bool m_bReportedTooLong = false;
};

} // namespace Quenbrook
