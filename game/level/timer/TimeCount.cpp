#include "game/level/timer/TimeCount.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/events/TaskKind.h"
#include "game/foundation/text/PictureSize.h"
#include "game/services/SdkManager.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

TimeCount* TimeCount::instance = nullptr;

void TimeCount::SetParts(const Parts& parts) {
    RequireParts("TimeCount", {{"Container", parts.Container},
                               {"ImgTen", parts.ImgTen},
                               {"ImgOne", parts.ImgOne},
                               {"ImgLoading", parts.ImgLoading}});
    m_parts = parts;
}

TimeCount::TimeCount() {
    instance = this;
    Register();
}

TimeCount::~TimeCount() {
    if (instance == this) {
        instance = nullptr;
    }
    Unregister();
}

void TimeCount::OnEnable() {
    EnumEventSystem::RegisterEvent(EnumEvent::PlayPause,
                                   OnEvent::Make(this, &TimeCount::OnPausePlay, GetNode().Life()));
}

void TimeCount::OnDisable() {
    EnumEventSystem::UnRegisterEvent(EnumEvent::PlayPause, OnEvent::Make(this, &TimeCount::OnPausePlay));
}

float TimeCount::DeadlineSeconds() const {
    return DataManager::instance->Deadline();
    return GameSettings{}.Deadline;
}

void TimeCount::Show(float fDelayTime) {
    // A replay may come while the previous entrance is still growing; only the new one may
    // start the time.
    m_entrance.Kill();
    BeginQuestion();

    m_fullTime = m_leftTime = DeadlineSeconds();
    m_showTime = static_cast<int>(std::trunc(m_leftTime));
    DrawNumber(false);
    m_parts.ImgLoading->SetFillAmount(1.0f);

    Node& group = *m_parts.Container;
    group.SetLocalScale(0.0f);
    m_entrance = Tweens::NewSequence();
    m_entrance.AppendInterval(fDelayTime)
        .Append(Tweens::Scale(group, kEntranceOvershoot, kEntranceGrow).SetEase(Ease::InOutCubic))
        .Append(Tweens::Scale(group, 1.0f, kEntranceSettle).SetEase(Ease::InOutCubic))
        .AppendCallback([this] { StartCounting(); })
        .SetLink(GetNode());
}

bool TimeCount::HeldByGuide() const {
    if (!m_isGuide || !m_isGuide()) {
        return false;
    }
    int step = DataManager::instance->GuideNormalStep();
    return step < kGuideRunStep;
}

bool TimeCount::HeldByScene() const {
    return HeldByGuide() || (m_inFaithPanel && m_inFaithPanel());
}

void TimeCount::Update(float deltaSeconds) {
    if (!IsRunning()) {
        return;
    }
    m_leftTime -= deltaSeconds;
    if (m_fullTime > 0) {
        m_parts.ImgLoading->SetFillAmount(m_leftTime / m_fullTime);
    }
    int truncated = static_cast<int>(std::trunc(m_leftTime));
    if (truncated != m_showTime) {
        m_showTime = truncated;
        DrawNumber(true);
    }
    if (m_leftTime <= 0) {
        DrawNumber(false);
        if (!ClaimVerdict()) {
            return;
        }
        if (m_whenFail) {
            m_whenFail();
        } else {
            Log::Write("[TimeCount] time is out but nobody takes the wrong answer");
        }
    }
}

void TimeCount::DrawNumber(bool running) {
    int value = running ? m_showTime + 1 : m_showTime;
    // Two digits are all there is room for; a Deadline plus added time of 100 s or more is a
    // content mistake, shown as 99 rather than reading past the pictures.
    if (value > 99 && !m_bReportedTooLong) {
        m_bReportedTooLong = true;
        Log::Format("[TimeCount] {} s left do not fit two digits", value);
    }
    value = std::clamp(value, 0, 99);
    SetDigit(m_parts.ImgTen, value / 10);
    SetDigit(m_parts.ImgOne, value % 10);
}

void TimeCount::SetDigit(Image* slot, int digit) {
    if (!slot || digit >= static_cast<int>(m_parts.NumArray.size())) {
        return;
    }
    const std::string& picture = m_parts.NumArray[static_cast<size_t>(digit)];
    if (slot->Picture() == picture) {
        return;
    }
    slot->SetPicture(picture);
    if (Engine* engine = Engine::Instance()) {
        if (std::optional<std::filesystem::path> file = engine->Assets().FindPicture(picture)) {
            if (std::optional<Vec2> size = ReadPictureSize(*file)) {
                slot->GetNode().SetSize(*size);
            }
        }
    }
}

bool TimeCount::AddTime(const std::function<void()>& end) {
    DataManager* data = DataManager::instance;
    if (!data) {
        Log::Write("[TimeCount] no player store to pay the extra time");
        return false;
    }
    if (data->PropTime() > 0) {
        data->SetPropTime(data->PropTime() - 1);
        SdkManager::instance->LogEvent("asset:cost", std::to_string(EventInt(PropType::Time)), 1);
    } else if (data->Diamond() >= data->PropTimeCost()) {
        data->AddDiamond(-data->PropTimeCost());
        if (m_refreshDiamonds) {
            m_refreshDiamonds();
        }
    } else {
        return false;
    }

    if (end) {
        end();
    }
    // The ring stands for the new time left, so it is full again.
    m_fullTime = m_leftTime + kAddedSeconds;
    m_leftTime += kAddedSeconds;
    m_parts.ImgLoading->SetFillAmount(1.0f);
    EnumEventSystem::SendEvent(TaskEvent::TaskDone, EventArgs(TaskKind::NormalUseProp));
    return true;
}

void TimeCount::SetInGuide(bool isInGuide) {
    GetNode().SetSortOrder(isInGuide ? kGuideSortOrder : kSortOrder);
}

void TimeCount::OnPausePlay(int /*key*/, const EventParams& param) {
    OnPlayPause(param);
}

} // namespace Quenbrook
