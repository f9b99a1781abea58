#include "game/challenge/play/ChallengeMainManager.h"

#include <string>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/challenge/ChallengeManager.h"
#include "game/challenge/ChallengeSchedule.h"
#include "game/challenge/ChallengeTimeText.h"
#include "game/challenge/play/ChallengeResultDialog.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/events/EnumEvent.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/services/SdkManager.h"
#include "game/ui/base/RequireParts.h"
#include "game/ui/boards/AnswerBoard.h"
#include "game/ui/boards/QuestionBoard.h"
#include "game/ui/head/GameHead.h"
#include "game/ui/settings/ThemeDialog.h"

namespace Quenbrook {

namespace {

ChallengeManager& Challenge() {
    return *ChallengeManager::instance;
}

// The two halves of the broken heart rest here, under the heart.
constexpr Vec2 kLeftHalfRest{-50.0f, 3.0f};
constexpr Vec2 kRightHalfRest{-27.0f, 3.0f};

} // namespace

ChallengeMainManager* ChallengeMainManager::instance = nullptr;

ChallengeMainManager::ChallengeMainManager() {
    instance = this;
}

ChallengeMainManager::~ChallengeMainManager() {
    if (instance == this) {
        instance = nullptr;
    }
}

void ChallengeMainManager::SetParts(const Parts& parts) {
    RequireParts("ChallengeMainManager", {{"TextHeart", parts.TextHeart},
                                          {"ImageHeartBg", parts.ImageHeartBg},
                                          {"LeftHeart", parts.LeftHeart},
                                          {"RightHeart", parts.RightHeart},
                                          {"TextTime", parts.TextTime},
                                          {"TextScore", parts.TextScore},
                                          {"TextFlyScore", parts.TextFlyScore},
                                          {"ImageScoreBg", parts.ImageScoreBg},
                                          {"BtnTheme", parts.BtnTheme},
                                          {"BtnPrompt", parts.BtnPrompt},
                                          {"PromptBtnEft", parts.PromptBtnEft},
                                          {"TextPrompt", parts.TextPrompt},
                                          {"TextPromptCost", parts.TextPromptCost},
                                          {"PromptDisabledSprite", parts.PromptDisabledSprite},
                                          {"ImageWarning", parts.ImageWarning},
                                          {"DialogResult", parts.DialogResult},
                                          {"DialogTheme", parts.DialogTheme},
                                          {"QuestionBoard", parts.Question},
                                          {"AnswerBoard", parts.Answers},
                                          {"GameHead", parts.Head}});
    m_parts = parts;
}

void ChallengeMainManager::OnEnable() {
    EnumEventSystem::RegisterEvent(
        EnumEvent::ChallengeHeart,
        EventListener::Make(this, &ChallengeMainManager::OnHeartEvent, GetNode().Life()));
    EnumEventSystem::RegisterEvent(
        EnumEvent::ChallengeScore,
        EventListener::Make(this, &ChallengeMainManager::OnScoreEvent, GetNode().Life()));
}

void ChallengeMainManager::OnDisable() {
    EnumEventSystem::UnRegisterEvent(EnumEvent::ChallengeHeart,
                                     EventListener::Make(this, &ChallengeMainManager::OnHeartEvent));
    EnumEventSystem::UnRegisterEvent(EnumEvent::ChallengeScore,
                                     EventListener::Make(this, &ChallengeMainManager::OnScoreEvent));
}

void ChallengeMainManager::OnHeartEvent(int /*event*/, const EventParams& /*params*/) {
    m_parts.TextHeart->SetText(std::to_string(Challenge().CurrentHeart()));
}

void ChallengeMainManager::OnScoreEvent(int /*event*/, const EventParams& /*params*/) {
    m_parts.TextScore->SetText("score:" + std::to_string(Challenge().CurrentScore()));
}

void ChallengeMainManager::Start() {
    m_oneTime = 0;
    m_gameStatus = kWaiting;
    m_parts.LeftHeart->SetActive(false);
    m_parts.RightHeart->SetActive(false);
    AudioManager::instance->PlayBackgroundMusicInCE();

    m_parts.ImageWarning->SetActive(false);
    m_parts.TextFlyScore->GetNode().SetActive(false);
    m_parts.TextPrompt->GetNode().SetActive(false);
    m_parts.TextPromptCost->SetActive(false);
    m_parts.PromptBtnEft->SetActive(false);
    m_parts.PromptDisabledSprite->SetActive(false);
    m_parts.TextTime->SetText("");
    m_parts.TextHeart->SetText(std::to_string(Challenge().CurrentHeart()));
    m_parts.TextScore->SetText("score:0");
    m_parts.Head->Init();
    m_parts.Head->Show();
    const int order = Challenge().QuesIndex();
    m_parts.Question->Show(0.25f, order);
    m_parts.Answers->Show(2.0f, order, false);
    EnablePromptButton(false);
    PlayIntro();

    m_startWait = Engine::Instance()->GetScheduler().Schedule(
        kStartWait, [this] { BeginCountdown(); }, GetNode().Life());
}

void ChallengeMainManager::PlayIntro() {
    Node& theme = m_parts.BtnTheme->GetNode();
    Node& score = *m_parts.ImageScoreBg;
    Node& prompt = m_parts.BtnPrompt->GetNode();
    m_themeButtonPos = theme.LocalPosition();
    m_scorePanelPos = score.LocalPosition();
    theme.SetLocalPosition(m_themeButtonPos + Vec2{-100.0f, 0.0f});
    score.SetLocalPosition(m_scorePanelPos + Vec2{200.0f, 0.0f});
    prompt.SetLocalScale(0.0f);
    m_intro = Tweens::NewSequence();
    m_intro.Insert(1.5f, Tweens::LocalMove(theme, m_themeButtonPos, 0.4f))
        .Insert(1.5f, Tweens::LocalMove(score, m_scorePanelPos, 0.4f))
        .Insert(1.5f, Tweens::Scale(prompt, 1.1f, 0.4f))
        .Insert(1.9f, Tweens::Scale(prompt, 1.0f, 0.2f).SetEase(Ease::InOutCubic))
        .AppendCallback([this] {
            if (Challenge().PromptCount() > 0) {
                EnablePromptButton(true);
                ShowPromptLabel();
            }
        })
        .SetLink(GetNode());
}

void ChallengeMainManager::BeginCountdown() {
    ChallengeManager& challenge = Challenge();
    const int64_t seconds = ChallengeSchedule::RoundSeconds(
        challenge.Status(), Engine::Instance()->GetClock().Now(), ChallengeManager::COUNTDOWN_INIT);
    m_cdTime = static_cast<int>(seconds);
    ShowTime();
    m_gameStatus = kRunning;
}

void ChallengeMainManager::ShowTime() {
    m_parts.TextTime->SetText(ChallengeTimeText::FormatToTime(m_cdTime < 0 ? 0 : m_cdTime));
}

void ChallengeMainManager::Update(float deltaSeconds) {
    if (m_gameStatus != kRunning) {
        return;
    }
    m_oneTime += deltaSeconds;
    if (m_oneTime >= 1.0f) {
        --m_cdTime;
        m_oneTime = 0;
        ShowTime();
    }
    if (m_cdTime == kWarnAt) {
        FlashWarning();
    }
    if (m_cdTime <= 0) {
        m_gameStatus = kOver;
        FinishLevel();
    }
}

void ChallengeMainManager::FlashWarning() {
    Node& warning = *m_parts.ImageWarning;
    m_warning.Kill();
    warning.SetActive(true);
    warning.SetAlpha(0.0f);
    m_warning = Tweens::NewSequence();
    m_warning.Append(Tweens::Fade(warning, 1.0f, 0.2f))
        .Append(Tweens::Fade(warning, 0.0f, 0.2f))
        .Append(Tweens::Fade(warning, 1.0f, 0.2f))
        .Append(Tweens::Fade(warning, 0.0f, 0.2f))
        .SetLink(warning);
}

void ChallengeMainManager::ShowScoreAnimation(Vec2 from) {
    Node& fly = m_parts.TextFlyScore->GetNode();
    m_scoreFly.Kill();
    fly.SetActive(true);
    fly.SetWorldPosition(from + Vec2{0.0f, 0.8f * kWorldUnit});
    fly.SetLocalScale(0.0f);
    const Vec2 start = fly.WorldPosition();
    const Vec2 end = m_parts.TextScore->GetNode().WorldPosition() + Vec2{0.4f * kWorldUnit, 0.0f};
    const Vec2 bend = from.x > 0 ? Vec2{1.3f * kWorldUnit, 0.0f} : Vec2{0.0f, 0.0f};
    m_scoreFly = Tweens::NewSequence();
    m_scoreFly.Append(Tweens::Scale(fly, 1.0f, 0.1f))
        .AppendInterval(0.2f)
        .Append(Tweens::Path(fly, {start, bend, end}, 0.35f).SetEase(Ease::Linear))
        .AppendCallback([&fly] {
            fly.SetActive(false);
            EnumEventSystem::SendEvent(EnumEvent::ChallengeScore);
        })
        .SetLink(fly);
}

void ChallengeMainManager::HeartBroken() {
    Node& back = *m_parts.ImageHeartBg;
    Node& left = *m_parts.LeftHeart;
    Node& right = *m_parts.RightHeart;
    m_heartBreak.Complete();
    left.SetActive(true);
    right.SetActive(true);
    m_heartBreak = Tweens::NewSequence();
    m_heartBreak.Append(Tweens::Scale(back, 1.3f, 0.2f))
        .Insert(0.25f, Tweens::Rotate(left, 20.0f, 0.2f))
        .Insert(0.25f, Tweens::Rotate(right, -20.0f, 0.2f))
        .InsertCallback(0.42f, [] { EnumEventSystem::SendEvent(EnumEvent::ChallengeHeart); })
        .Insert(0.45f, Tweens::LocalMoveY(left, -100.0f, 0.4f))
        .Insert(0.45f, Tweens::LocalMoveY(right, -100.0f, 0.4f))
        .Insert(0.45f, Tweens::Scale(left, 0.0f, 0.4f))
        .Insert(0.45f, Tweens::Scale(right, 0.0f, 0.4f))
        .Append(Tweens::Scale(back, 1.0f, 0.1f))
        .AppendCallback([&left, &right] {
            for (Node* half : {&left, &right}) {
                half->SetActive(false);
                half->SetLocalScale(1.0f);
                half->SetLocalRotation(0.0f);
            }
            left.SetLocalPosition(kLeftHalfRest);
            right.SetLocalPosition(kRightHalfRest);
        })
        .SetLink(back);
}

void ChallengeMainManager::WhenResult(bool isRight) {
    EnablePromptButton(false);
    if (isRight || Challenge().CurrentHeart() > 0) {
        Show();
        return;
    }
    FinishLevel();
}

void ChallengeMainManager::Show() {
    // The draw found no question at all: nothing to ask, the round is over.
    if (!Challenge().HasLevelData()) {
        FinishLevel();
        return;
    }
    const int order = Challenge().QuesIndex();
    m_parts.Question->Show(0.25f, order);
    m_parts.Answers->Show(0.25f, order, false);
    m_parts.TextPrompt->GetNode().SetActive(false);
    m_parts.TextPromptCost->SetActive(false);
    if (Challenge().PromptCount() <= 0) {
        return;
    }
    Node& prompt = m_parts.BtnPrompt->GetNode();
    m_promptPop.Kill();
    prompt.SetLocalScale(0.0f);
    m_promptPop = Tweens::NewSequence();
    m_promptPop.Insert(0.25f, Tweens::Scale(prompt, 1.1f, 0.4f))
        .Insert(0.65f, Tweens::Scale(prompt, 1.0f, 0.2f).SetEase(Ease::InOutCubic))
        .AppendCallback([this] {
            m_promptEnabled = true;
            EnablePromptButton(true);
            ShowPromptLabel();
        })
        .SetLink(prompt);
}

void ChallengeMainManager::EnablePromptButton(bool enabled) {
    m_parts.BtnPrompt->SetInteractable(enabled);
}

void ChallengeMainManager::ShowPromptLabel() {
    const int free = Challenge().PromptFree();
    m_parts.TextPrompt->GetNode().SetActive(free > 0);
    m_parts.TextPromptCost->SetActive(free <= 0);
    if (free > 0) {
        m_parts.TextPrompt->SetText(std::to_string(free) + "/2");
    }
}

void ChallengeMainManager::OnClickProp() {
    if (m_gameStatus == kWaiting || !m_promptEnabled || m_promptClicked) {
        return;
    }
    ChallengeManager& challenge = Challenge();
    m_promptClicked = true;
    AudioManager::PlayClick();
    SdkManager::instance->LogEvent("challenge:click:prompt");
    m_parts.PromptBtnEft->SetActive(true);
    Node& glow = *m_parts.PromptBtnEft;
    m_promptGlow = Tweens::NewSequence();
    m_promptGlow.AppendInterval(0.5f).AppendCallback([&glow] { glow.SetActive(false); }).SetLink(glow);

    const int n = challenge.PromptCount();
    if (n <= 0) {
        m_promptClicked = false;
        return;
    }
    if (challenge.PromptFree() > 0) {
        challenge.SetPromptFree(challenge.PromptFree() - 1);
    } else {
        DataManager& data = *DataManager::instance;
        if (data.Diamond() < ChallengeManager::PROMPT_COST_INIT) {
            m_promptClicked = false;
            return;
        }
        data.AddDiamond(-ChallengeManager::PROMPT_COST_INIT);
        m_parts.Head->Init();
    }
    if (n == 1) {
        EnablePromptButton(false);
        m_parts.PromptDisabledSprite->SetActive(true);
    }
    challenge.SetPromptCount(n - 1);
    if (m_parts.TextPrompt->GetNode().ActiveSelf()) {
        m_parts.TextPrompt->SetText(std::to_string(challenge.PromptFree()) + "/2");
    } else {
        m_parts.TextPromptCost->SetActive(true);
    }
    m_promptEnabled = false;
    const bool hinted = m_parts.Answers->HintInChallenge([this] { m_promptClicked = false; });
    if (!hinted) {
        m_promptClicked = false;
    }
}

void ChallengeMainManager::FinishLevel() {
    ChallengeManager& challenge = Challenge();
    challenge.SetMode(ChallengeMode::None);
    m_parts.DialogResult->Show(challenge.CurrentScore(), challenge.CurrentRight(), challenge.CurrentWrong());
}

void ChallengeMainManager::OnClickBtnTheme() {
    AudioManager::PlayClick();
    m_parts.DialogTheme->InitThemeDialogShow();
}

void ChallengeMainManager::RefteshSceneThemeShow() {
    m_parts.Question->RefreshQuestionTheme();
    m_parts.Answers->RefreshAnswerShow();
}

} // namespace Quenbrook
