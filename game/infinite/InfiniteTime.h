#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/foundation/clock/QuestionClock.h"

namespace Quenbrook {

class ClipPlayer;
class Image;
class Node;
class Slider;

// The endless game's ten-second bar and its three hearts. The bar runs from TimeStart until the
// last heart is gone, and only while nothing holds it: every dialog, a video on screen and a
// PlayPause sender stop it as they stop the level's clock (QuestionClock).
class InfiniteTime : public Component, public QuestionClock {
public:
    static inline InfiniteTime* instance = nullptr;

    InfiniteTime();
    ~InfiniteTime() override;

    struct Parts {
        Slider* InfiniteTimeSlider = nullptr;
        // Three hearts, left to right.
        std::vector<Image*> HeartImages;
        // 0 full, 1 lost.
        std::vector<std::string> HeartSprites;
        // Takes heart 0's place while it is the last one.
        Node* LightHeart = nullptr;
        // Plays "FullHead" when the bar fills up.
        ClipPlayer* TimeFullHead = nullptr;
        Node* FullHeadEffect = nullptr;
    };
    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }

    // Called when the last heart is lost (InfiniteModeScene::TimeOverEvent).
    void SetTimeOverEvent(std::function<void()> event) { m_timeOverEvent = std::move(event); }

    int HeartCount() const { return m_nHeartCount; }
    float CurrentTime() const { return m_fCurrentTime; }
    bool TimeIsPause() const { return m_bTimeIsPause; }
    bool TimeIsOver() const { return m_bTimeIsOver; }
    // The bar goes down now.
    bool IsTicking() const { return !m_bTimeIsPause && !m_bTimeIsOver && !IsHeld(); }

    // A new game: three hearts and a full bar, running.
    void TimeStart();
    // The scene's own pause (the intro, the end of the game); dialogs hold the bar instead.
    void TimePauseEvent(bool isPause) { m_bTimeIsPause = isPause; }
    // The time prop: 5 s more, the bar capped at full.
    void DropAddTime();
    // A right answer with streak `add`: 2^(add - 1) s more, the bar capped at full.
    void GameRightEvent(int add);
    // A wrong answer: the time it costs, which may take the bar below zero (the next frame then
    // takes a heart).
    void GameWrongEvent();
    // The extra life: one heart, a full bar, running again.
    void GameAddLifeEvent();

    void Update(float deltaSeconds) override;

    static constexpr int kHearts = 3;
    static constexpr float kFullTime = 10.0f;
    static constexpr float kWrongCost = 2.0f;
    static constexpr float kDropAddTime = 5.0f;
    static constexpr const char* kFullHeadClip = "FullHead";

private:
    // The look of a fresh bar: every heart full, no glow.
    void ResetLooks();
    void AddTime(float seconds);
    void DrawHearts();
    void ShowLastHeart(bool last);

    Parts m_parts;
    std::function<void()> m_timeOverEvent;
    int m_nHeartCount = kHearts;
    float m_fCurrentTime = kFullTime;
    bool m_bTimeIsPause = true;
    bool m_bTimeIsOver = false;
};

} // namespace Quenbrook
