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
#include "game/foundation/text/PictureSize.h"
#include "game/services/SdkManager.h"
#include "game/tasks/TaskKind.h"

namespace Quenbrook {

TimeCount* TimeCount::instance = nullptr;

TimeCount::TimeCount() {
    instance = this;
}

TimeCount::~TimeCount() {
    if (instance == this) {
        instance = nullptr;
    }
}

void TimeCount::OnEnable() {
    EnumEventSystem::RegisterEvent(EnumEvent::PlayPause,
                                   OnEvent::Make(this, &TimeCount::OnPausePlay, GetNode().Life()));
}

void TimeCount::OnDisable() {
    EnumEventSystem::UnRegisterEvent(EnumEvent::PlayPause, OnEvent::Make(this, &TimeCount::OnPausePlay));
}

float TimeCount::DeadlineSeconds() const {
    if (DataManager::instance) {
        return DataManager::instance->Deadline();
    }
    return GameSettings{}.Deadline;
}

void TimeCount::Show(float fDelayTime) {
    // A replay may come while the previous entrance is still growing; only the new one may
    // start the time.
    m_entrance.Kill();
    m_bRunning = false;

    FullTime = LeftTime = DeadlineSeconds();
    ShowTime = static_cast<int>(std::trunc(LeftTime));
    DrawNumber(false);
    if (ImgLoading) {
        ImgLoading->SetFillAmount(1.0f);
    }

    Node& group = Container ? *Container : GetNode();
    group.SetLocalScale(0.0f);
    m_entrance = Tweens::NewSequence();
    m_entrance.AppendInterval(fDelayTime)
        .Append(Tweens::Scale(group, kEntranceOvershoot, kEntranceGrow).SetEase(Ease::InOutCubic))
        .Append(Tweens::Scale(group, 1.0f, kEntranceSettle).SetEase(Ease::InOutCubic))
        .AppendCallback([this] { m_bRunning = true; })
        .SetLink(GetNode());
}

bool TimeCount::HeldByGuide() const {
    if (!m_isGuide || !m_isGuide()) {
        return false;
    }
    int step = DataManager::instance ? DataManager::instance->GuideNormalStep() : 0;
    return step < kGuideRunStep;
}

void TimeCount::Update(float deltaSeconds) {
    if (HeldByGuide() || !m_bRunning) {
        return;
    }
    // Out already: a dialog that closes after the timeout switches the flag back on, but the
    // question has been counted wrong once and must not be again.
    if (LeftTime <= 0) {
        m_bRunning = false;
        return;
    }
    LeftTime -= deltaSeconds;
    if (ImgLoading && FullTime > 0) {
        ImgLoading->SetFillAmount(LeftTime / FullTime);
    }
    int truncated = static_cast<int>(std::trunc(LeftTime));
    if (truncated != ShowTime) {
        ShowTime = truncated;
        DrawNumber(true);
    }
    if (LeftTime <= 0) {
        m_bRunning = false;
        DrawNumber(false);
        if (m_whenFail) {
            m_whenFail();
        } else {
            Log::Write("[TimeCount] time is out but nobody takes the wrong answer");
        }
    }
}

void TimeCount::DrawNumber(bool running) {
    int value = running ? ShowTime + 1 : ShowTime;
    // Two digits are all there is room for; a Deadline plus added time of 100 s or more is a
    // content mistake, shown as 99 rather than reading past the pictures.
    if (value > 99 && !m_bReportedTooLong) {
        m_bReportedTooLong = true;
        Log::Format("[TimeCount] {} s left do not fit two digits", value);
    }
    value = std::clamp(value, 0, 99);
    SetDigit(ImgTen, value / 10);
    SetDigit(ImgOne, value % 10);
}

void TimeCount::SetDigit(Image* slot, int digit) {
    if (!slot || digit >= static_cast<int>(NumArray.size())) {
        return;
    }
    const std::string& picture = NumArray[static_cast<size_t>(digit)];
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

bool TimeCount::AddTime(std::function<void()> end) {
    DataManager* data = DataManager::instance;
    if (!data) {
        Log::Write("[TimeCount] no player store to pay the extra time");
        return false;
    }
    if (data->PropTime() > 0) {
        data->SetPropTime(data->PropTime() - 1);
        SdkManager::Instance().LogEvent("asset:cost", std::to_string(EventInt(PropType::Time)), 1);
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
    FullTime = LeftTime + kAddedSeconds;
    LeftTime += kAddedSeconds;
    if (ImgLoading) {
        ImgLoading->SetFillAmount(1.0f);
    }
    EnumEventSystem::SendEvent(TaskEvent::TaskDone, EventArgs(TaskKind::NormalUseProp));
    return true;
}

void TimeCount::SetInGuide(bool isInGuide) {
    GetNode().SetSortOrder(isInGuide ? kGuideSortOrder : kSortOrder);
}

void TimeCount::OnPausePlay(int /*key*/, const EventParams& param) {
    bool running = !(param && !param->empty() && (*param)[0] != 0);
    if (running && m_inFaithPanel && m_inFaithPanel()) {
        return;
    }
    m_bRunning = running;
}

} // namespace Quenbrook
