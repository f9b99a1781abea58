#include "game/infinite/InfiniteTime.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

InfiniteTime::InfiniteTime() {
    instance = this;
    Register();
}

InfiniteTime::~InfiniteTime() {
    if (instance == this) {
        instance = nullptr;
    }
    Unregister();
}

void InfiniteTime::SetParts(const Parts& parts) {
    RequireParts("InfiniteTime", {{"InfiniteTimeSlider", parts.InfiniteTimeSlider},
                                  {"LightHeart", parts.LightHeart},
                                  {"TimeFullHead", parts.TimeFullHead},
                                  {"FullHeadEffect", parts.FullHeadEffect}});
    if (parts.HeartImages.size() != static_cast<size_t>(kHearts) || parts.HeartSprites.size() != 2) {
        RequireParts("InfiniteTime", {{"HeartImages and HeartSprites", nullptr}});
    }
    m_parts = parts;
    ResetLooks();
}

void InfiniteTime::ResetLooks() {
    m_parts.LightHeart->SetActive(false);
    m_parts.FullHeadEffect->SetActive(false);
    for (Image* heart : m_parts.HeartImages) {
        heart->GetNode().SetActive(true);
        heart->SetPicture(m_parts.HeartSprites[0]);
    }
}

void InfiniteTime::TimeStart() {
    BeginQuestion();
    StartCounting();
    m_nHeartCount = kHearts;
    m_fCurrentTime = kFullTime;
    m_parts.InfiniteTimeSlider->SetRange(0.0f, kFullTime);
    m_parts.InfiniteTimeSlider->SetValue(kFullTime);
    m_bTimeIsPause = false;
    m_bTimeIsOver = false;
    DrawHearts();
    ShowLastHeart(false);
}

void InfiniteTime::AddTime(float seconds) {
    m_parts.FullHeadEffect->SetActive(false);
    m_fCurrentTime += seconds;
    if (m_fCurrentTime > kFullTime) {
        m_fCurrentTime = kFullTime;
        m_parts.TimeFullHead->Play(kFullHeadClip, false);
        m_parts.FullHeadEffect->SetActive(true);
    }
    m_parts.InfiniteTimeSlider->SetValue(m_fCurrentTime);
}

void InfiniteTime::DropAddTime() {
    AddTime(kDropAddTime);
}

void InfiniteTime::GameRightEvent(int add) {
    // 1, 2, 4, 8 ... seconds; past the bar's length the doubling changes nothing.
    const int exponent = std::clamp(add - 1, 0, 8);
    AddTime(static_cast<float>(1 << exponent));
}

void InfiniteTime::GameWrongEvent() {
    m_fCurrentTime -= kWrongCost;
    m_parts.InfiniteTimeSlider->SetValue(std::max(m_fCurrentTime, 0.0f));
}

void InfiniteTime::GameAddLifeEvent() {
    m_bTimeIsPause = false;
    m_bTimeIsOver = false;
    m_nHeartCount = 1;
    m_fCurrentTime = kFullTime;
    m_parts.InfiniteTimeSlider->SetValue(kFullTime);
    DrawHearts();
    ShowLastHeart(true);
}

void InfiniteTime::DrawHearts() {
    for (size_t i = 0; i < m_parts.HeartImages.size(); ++i) {
        const bool full = static_cast<int>(i) < m_nHeartCount;
        m_parts.HeartImages[i]->SetPicture(m_parts.HeartSprites[full ? 0 : 1]);
    }
}

void InfiniteTime::ShowLastHeart(bool last) {
    m_parts.HeartImages[0]->GetNode().SetActive(!last);
    m_parts.LightHeart->SetActive(last);
}

void InfiniteTime::Update(float deltaSeconds) {
    if (!IsTicking()) {
        return;
    }
    m_fCurrentTime -= deltaSeconds;
    if (m_fCurrentTime <= 0.0f) {
        --m_nHeartCount;
        if (m_nHeartCount < 1) {
            m_nHeartCount = 0;
            m_bTimeIsOver = true;
            ShowLastHeart(false);
            DrawHearts();
            m_bTimeIsPause = true;
            m_fCurrentTime = 0.0f;
            m_parts.InfiniteTimeSlider->SetValue(0.0f);
            if (m_timeOverEvent) {
                m_timeOverEvent();
            } else {
                Log::Write("[InfiniteTime] the last heart is gone but nobody ends the game");
            }
            return;
        }
        DrawHearts();
        ShowLastHeart(m_nHeartCount == 1);
        m_fCurrentTime = kFullTime;
    }
    m_parts.InfiniteTimeSlider->SetValue(m_fCurrentTime);
}

} // namespace Quenbrook
