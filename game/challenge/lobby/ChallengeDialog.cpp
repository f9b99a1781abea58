#include "game/challenge/lobby/ChallengeDialog.h"

#include <string>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/challenge/ChallengeManager.h"
#include "game/challenge/ChallengeSchedule.h"
#include "game/challenge/ChallengeTimeText.h"
#include "game/challenge/lobby/ChallengeInfoDialog.h"
#include "game/challenge/rank/ChallengeRankDialog.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/events/EnumEvent.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/text/PlayerTips.h"
#include "game/services/SdkManager.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

namespace {

constexpr const char* kGoingOn = "It's going on.";
constexpr const char* kNoHeartTip = "Please to get more heart for join.";
constexpr const char* kSoonTip = "The Challenge will start soon,Please wait a moment!";

ChallengeManager& Challenge() {
    return *ChallengeManager::instance;
}

LocalDateTime Now() {
    return Engine::Instance()->GetClock().Now();
}

} // namespace

void ChallengeDialog::SetParts(const Parts& parts) {
    RequireParts("ChallengeDialog", {{"TextTitle", parts.TextTitle},
                                     {"RemainText1", parts.RemainText1},
                                     {"PlayButton1", parts.PlayButton1},
                                     {"SoonButton1", parts.SoonButton1},
                                     {"RemainText2", parts.RemainText2},
                                     {"PlayButton2", parts.PlayButton2},
                                     {"SoonButton2", parts.SoonButton2},
                                     {"HeartText", parts.HeartText},
                                     {"HeartAddText", parts.HeartAddText},
                                     {"EftGO1", parts.EftGO[0]},
                                     {"EftGO2", parts.EftGO[1]},
                                     {"EftGO3", parts.EftGO[2]},
                                     {"More", parts.More},
                                     {"Info", parts.Info},
                                     {"Rank", parts.Rank},
                                     {"Close", parts.Close},
                                     {"InfoDialog", parts.InfoDialog},
                                     {"RankDialog", parts.RankDialog}});
    m_parts = parts;
}

void ChallengeDialog::Bind() {
    m_parts.PlayButton1->AddListener([this] { OnClickPlay1(); });
    m_parts.PlayButton2->AddListener([this] { OnClickPlay2(); });
    m_parts.SoonButton1->AddListener([this] { OnClickSoon(); });
    m_parts.SoonButton2->AddListener([this] { OnClickSoon(); });
    m_parts.More->AddListener([this] { OnClickMore(); });
    m_parts.Info->AddListener([this] { OnClickInfo(); });
    m_parts.Rank->AddListener([this] { OnClickRank(); });
    m_parts.Close->AddListener([this] { OnClickClose(); });
}

void ChallengeDialog::OnEnable() {
    DialogBase::OnEnable();
    EnumEventSystem::RegisterEvent(
        EnumEvent::ChallengeHeart,
        EventListener::Make(this, &ChallengeDialog::OnHeartEvent, GetNode().Life()));
    EnumEventSystem::RegisterEvent(
        EnumEvent::ChallengeDailogEft,
        EventListener::Make(this, &ChallengeDialog::OnEffectEvent, GetNode().Life()));
}

void ChallengeDialog::OnDisable() {
    EnumEventSystem::UnRegisterEvent(EnumEvent::ChallengeHeart,
                                     EventListener::Make(this, &ChallengeDialog::OnHeartEvent));
    EnumEventSystem::UnRegisterEvent(EnumEvent::ChallengeDailogEft,
                                     EventListener::Make(this, &ChallengeDialog::OnEffectEvent));
    m_heartAdd.Complete();
    DialogBase::OnDisable();
}

void ChallengeDialog::OnHeartEvent(int /*event*/, const EventParams& /*params*/) {
    m_parts.HeartText->SetText("X" + std::to_string(Challenge().CurrentHeart()));
}

void ChallengeDialog::OnEffectEvent(int /*event*/, const EventParams& /*params*/) {
    for (Node* effect : m_parts.EftGO) {
        effect->SetActive(!effect->ActiveSelf());
    }
}

void ChallengeDialog::Show(bool isBack) {
    if (!m_bHeartPosTaken) {
        m_heartAddTextLocalPos = m_parts.HeartAddText->GetNode().LocalPosition();
        m_bHeartPosTaken = true;
    }
    m_cdTime = 0;
    m_bRoundStarting = false;
    RefreshUI();
    if (!isBack) {
        ShowPanelEvent();
        return;
    }
    GetNode().SetActive(true);
    ShowRank();
}

void ChallengeDialog::RefreshUI() {
    ChallengeManager& challenge = Challenge();
    challenge.CheckStatus();
    challenge.CheckReset();
    const LocalDateTime now = Now();
    const std::string today = DataManager::DateText(now);
    if (challenge.DialogResetCycle() != today) {
        challenge.SetDialogResetCycle(today);
    }

    m_parts.HeartAddText->GetNode().SetActive(false);
    m_parts.HeartText->SetText("X" + std::to_string(challenge.CurrentHeart()));
    m_parts.RemainText1->SetText("");
    m_parts.RemainText2->SetText("");
    m_parts.PlayButton1->GetNode().SetActive(false);
    m_parts.PlayButton2->GetNode().SetActive(false);
    m_parts.SoonButton1->GetNode().SetActive(true);
    m_parts.SoonButton2->GetNode().SetActive(true);

    switch (challenge.Status()) {
    case ChallengeStatus::FIRST_WILL:
        m_parts.RemainText1->SetText(ChallengeTimeText::FormatToTime(
            ChallengeSchedule::SecondsUntil(now, ChallengeSchedule::kFirstStart)));
        break;
    case ChallengeStatus::FIRST_ING:
        m_parts.RemainText1->SetText(kGoingOn);
        m_parts.SoonButton1->GetNode().SetActive(false);
        m_parts.PlayButton1->GetNode().SetActive(true);
        // Open exactly while the round is still to be played, so a lobby kept open into the next
        // day lets that day's round in.
        m_parts.PlayButton1->SetInteractable(challenge.CurrentFirst() < 0);
        break;
    case ChallengeStatus::NEXT_WILL:
        m_parts.RemainText2->SetText(ChallengeTimeText::FormatToTime(
            ChallengeSchedule::SecondsUntil(now, ChallengeSchedule::kNextStart)));
        break;
    case ChallengeStatus::NEXT_ING:
        m_parts.RemainText2->SetText(kGoingOn);
        m_parts.SoonButton2->GetNode().SetActive(false);
        m_parts.PlayButton2->GetNode().SetActive(true);
        m_parts.PlayButton2->SetInteractable(challenge.CurrentNext() < 0);
        break;
    default:
        break;
    }
}

void ChallengeDialog::Update(float deltaSeconds) {
    if (m_bRoundStarting) {
        return;
    }
    const std::optional<LocalDateTime> seenDay = DataManager::ParseDate(Challenge().DialogResetCycle());
    if (!seenDay || Now().Date().ToSeconds() > seenDay->ToSeconds()) {
        m_parts.RankDialog->HideForNewDay();
        m_cdTime = 0;
        RefreshUI();
        return;
    }
    m_cdTime += deltaSeconds;
    if (m_cdTime >= 1.0f) {
        m_cdTime = 0;
        RefreshUI();
    }
}

void ChallengeDialog::OnClickPlay1() {
    OnClickPlay(true);
}

void ChallengeDialog::OnClickPlay2() {
    OnClickPlay(false);
}

void ChallengeDialog::OnClickPlay(bool first) {
    AudioManager::PlayClick();
    SdkManager::instance->LogEvent(first ? "challenge:click:first" : "challenge:click:next");
    ChallengeManager& challenge = Challenge();
    if (challenge.CurrentHeart() < 1) {
        PlayerTips::FloatText(kNoHeartTip);
        return;
    }
    const int score = first ? challenge.CurrentFirst() : challenge.CurrentNext();
    if (score != -1) {
        return;
    }
    if (first) {
        challenge.SetCurrentFirst(0);
    } else {
        challenge.SetCurrentNext(0);
    }
    m_bRoundStarting = true;
    challenge.PlayGame(first ? ChallengeMode::First : ChallengeMode::Next);
}

void ChallengeDialog::OnClickSoon() {
    AudioManager::PlayClick();
    PlayerTips::FloatText(kSoonTip);
}

void ChallengeDialog::OnClickMore() {
    AudioManager::PlayClick();
    LifeToken life = GetNode().Life();
    DataManager::instance->ShowRewardVideo(VideoType::Challenge, [this, life] {
        AudioManager::instance->PlayAudioEffect(AudioEffect::Diamond);
        ChallengeManager& challenge = Challenge();
        challenge.SetCurrentHeart(challenge.CurrentHeart() + 1);
        if (life.expired()) {
            EnumEventSystem::SendEvent(EnumEvent::ChallengeHeart);
            return;
        }
        Node& rise = m_parts.HeartAddText->GetNode();
        m_heartAdd.Complete();
        rise.SetActive(true);
        rise.SetLocalPosition(m_heartAddTextLocalPos);
        m_heartAdd = Tweens::NewSequence();
        m_heartAdd.Append(Tweens::LocalMoveY(rise, m_heartAddTextLocalPos.y + kHeartRise, kHeartRiseTime))
            .AppendCallback([&rise] {
                rise.SetActive(false);
                EnumEventSystem::SendEvent(EnumEvent::ChallengeHeart);
            });
    });
}

void ChallengeDialog::OnClickInfo() {
    AudioManager::PlayClick();
    m_parts.InfoDialog->Show();
    EnumEventSystem::SendEvent(EnumEvent::ChallengeDailogEft);
}

void ChallengeDialog::OnClickRank() {
    AudioManager::PlayClick();
    ShowRank();
}

void ChallengeDialog::ShowRank() {
    m_parts.RankDialog->Show();
    EnumEventSystem::SendEvent(EnumEvent::ChallengeDailogEft);
}

void ChallengeDialog::OnClickClose() {
    AudioManager::PlayClick();
    Close();
}

} // namespace Quenbrook
