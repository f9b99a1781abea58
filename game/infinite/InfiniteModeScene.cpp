#include "game/infinite/InfiniteModeScene.h"

#include <string>

#include "engine/Engine.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/text/PlayerTips.h"
#include "game/infinite/InfiniteAccountPanel.h"
#include "game/infinite/InfiniteAddLifePanel.h"
#include "game/infinite/InfiniteManager.h"
#include "game/infinite/InfiniteTime.h"
#include "game/services/SdkManager.h"
#include "game/ui/base/RequireParts.h"
#include "game/ui/head/GameHead.h"
#include "game/ui/settings/SettingDialog.h"

namespace Quenbrook {

namespace {

constexpr const char* kRightClip = "duihao";
constexpr const char* kWrongClip = "cuohao";
constexpr size_t kTrueButton = 0;
constexpr size_t kFalseButton = 1;
enum DropSlot { TimeSlot = 0, HintSlot = 1, SkipSlot = 2 };

void LogEvent(const std::string& name) {
    SdkManager::instance->LogEvent(name);
}

} // namespace

InfiniteModeScene::InfiniteModeScene() {
    instance = this;
}

InfiniteModeScene::~InfiniteModeScene() {
    if (instance == this) {
        instance = nullptr;
    }
}

void InfiniteModeScene::SetParts(const Parts& parts) {
    RequireParts("InfiniteModeScene", {{"QuestionPart", parts.QuestionPart},
                                       {"QuestionText", parts.QuestionText},
                                       {"AnswerPart", parts.AnswerPart},
                                       {"AnswerTrueButton", parts.AnswerTrueButton},
                                       {"AnswerFalseButton", parts.AnswerFalseButton},
                                       {"AnswerTrueObject", parts.AnswerTrueObject},
                                       {"AnswerFalseObject", parts.AnswerFalseObject},
                                       {"ScoreText", parts.ScoreText},
                                       {"DiamondFlyEnd", parts.DiamondFlyEnd},
                                       {"DropPart", parts.DropPart},
                                       {"DropAddTimeButton", parts.DropAddTimeButton},
                                       {"DropHintButton", parts.DropHintButton},
                                       {"DropPassLevelButton", parts.DropPassLevelButton},
                                       {"InfiniteTime", parts.Time},
                                       {"InfiniteAddLifePanel", parts.AddLifePanel},
                                       {"InfiniteAccountPanel", parts.AccountPanel},
                                       {"GameHead", parts.Head},
                                       {"SettingDialog", parts.Setting}});
    const bool rowsWhole = parts.AnswerImages.size() == 2 && parts.AnswerSprites.size() == 3 &&
                           parts.DiamondSprites.size() == 2 &&
                           parts.DiamondImages.size() == static_cast<size_t>(kMostDiamonds - 1) &&
                           parts.FlyDiamonds.size() == parts.DiamondImages.size() &&
                           parts.DropCounts.size() == 3 && parts.DropPrices.size() == 3 &&
                           parts.DropCountBadges.size() == 3;
    if (!rowsWhole) {
        RequireParts("InfiniteModeScene", {{"the answer, diamond and prop rows", nullptr}});
    }
    m_parts = parts;
    m_parts.AnswerTrueButton->AddListener([this] { OnAnswerTrueButtonClick(); });
    m_parts.AnswerFalseButton->AddListener([this] { OnAnswerFalseButtonClick(); });
    m_parts.DropAddTimeButton->AddListener([this] { OnDropAddTimeButtonCilck(); });
    m_parts.DropHintButton->AddListener([this] { OnDropHintButtonCilck(); });
    m_parts.DropPassLevelButton->AddListener([this] { OnDropPassLevelButtonCilck(); });
    m_parts.Time->SetTimeOverEvent([this] { TimeOverEvent(); });
    m_parts.AddLifePanel->SetShowAccount([this] { ShowAccount(); });
    m_parts.AddLifePanel->SetAddLifeEvent([this] { AddLifeEvent(); });
}

void InfiniteModeScene::OnEnable() {
    EnumEventSystem::RegisterEvent(EnumEvent::PlayPause,
                                   OnEvent::Make(this, &InfiniteModeScene::OnPauseEvent, GetNode().Life()));
}

void InfiniteModeScene::OnDisable() {
    EnumEventSystem::UnRegisterEvent(EnumEvent::PlayPause,
                                     OnEvent::Make(this, &InfiniteModeScene::OnPauseEvent));
}

void InfiniteModeScene::Start() {
    GameHead& head = *m_parts.Head;
    head.Init();
    m_parts.ScoreText->SetText("0");
    m_bAddLife = false;
    m_bGameIsOver = false;
    for (ClipPlayer* mark : {m_parts.AnswerTrueObject, m_parts.AnswerFalseObject}) {
        mark->GetNode().SetActive(true);
        mark->Stop();
        mark->ResetToSetupPose();
        mark->GetNode().SetActive(false);
    }
    DrawDiamonds();
    TakeStatement(true);
    m_parts.QuestionText->SetText(m_currentLevelItem ? m_currentLevelItem->Tips : "");
    InitDropCount();
    head.Show();

    Engine::Instance()->GetPlatform().AddFocusListener([this](bool focused) { OnFocusEvent(focused); },
                                                       GetNode().Life());

    Node* parts[] = {m_parts.QuestionPart, m_parts.AnswerPart, m_parts.DropPart};
    m_intro = Tweens::NewSequence();
    for (size_t i = 0; i < std::size(parts); ++i) {
        Node& part = *parts[i];
        part.SetLocalScale(0.0f);
        Sequence grow = Tweens::NewSequence();
        grow.Append(Tweens::Scale(part, kIntroOvershoot, kIntroGrow))
            .Append(Tweens::Scale(part, 1.0f, kIntroSettle));
        if (i == 0) {
            m_intro.Append(grow);
        } else {
            m_intro.Join(grow);
        }
    }
    m_intro.AppendInterval(kIntroDropPause)
        .AppendCallback([this] {
            m_bAnswerIsClick = true;
            m_parts.Time->TimeStart();
        })
        .SetLink(GetNode());
}

void InfiniteModeScene::TakeStatement(bool isFirst) {
    bool answerTrue = false;
    m_currentLevelItem = InfiniteManager::instance->GetCurrentInfiniteLevel(isFirst, answerTrue);
    m_bCurrentAnswer = answerTrue;
}

void InfiniteModeScene::SetLook(int buttonIndex, Look look) {
    m_parts.AnswerImages[static_cast<size_t>(buttonIndex)]->SetPicture(m_parts.AnswerSprites[look]);
}

void InfiniteModeScene::OnAnswerTrueButtonClick() {
    Answer(true, static_cast<int>(kTrueButton));
}

void InfiniteModeScene::OnAnswerFalseButtonClick() {
    Answer(false, static_cast<int>(kFalseButton));
}

void InfiniteModeScene::ScoreRight() {
    m_nCurrentScoreCount += kStartScore + kStreakScore * m_nScoreAddNumber;
    ++m_nScoreAddNumber;
    m_parts.ScoreText->SetText(std::to_string(m_nCurrentScoreCount));
}

void InfiniteModeScene::Answer(bool saysTrue, int buttonIndex) {
    if (!m_bAnswerIsClick || !m_currentLevelItem) {
        return;
    }
    m_bAnswerIsClick = false;
    const std::string event = "limit:click:level_" + std::to_string(m_currentLevelItem->ID);
    AudioManager& audio = *AudioManager::instance;
    if (saysTrue == m_bCurrentAnswer) {
        LogEvent(event + "_true");
        audio.PlayAudioEffect(AudioEffect::InfiniteRight);
        ScoreRight();
        SetLook(buttonIndex, Right);
        AddDiamon();
        m_parts.Time->GameRightEvent(m_nScoreAddNumber);
        PlayMark(*m_parts.AnswerTrueObject, kRightClip);
    } else {
        LogEvent(event + "_false");
        m_nScoreAddNumber = 0;
        audio.PlayAudioEffect(AudioEffect::InfiniteWrong);
        SetLook(buttonIndex, Wrong);
        SetLook(1 - buttonIndex, Right);
        m_parts.Time->GameWrongEvent();
        PlayMark(*m_parts.AnswerFalseObject, kWrongClip);
    }
    RefreshQuestionEvent();
}

void InfiniteModeScene::PlayMark(ClipPlayer& mark, const std::string& clip) {
    mark.GetNode().SetActive(true);
    mark.Play(clip, false, [&mark] {
        mark.ResetToSetupPose();
        mark.Stop();
    });
}

void InfiniteModeScene::Refused() {
    // The prop is not applied; the player hears why, and the game goes on as it was.
    PlayerTips::Float(PlayerTips::kNoDiamonds);
}

void InfiniteModeScene::OnDropAddTimeButtonCilck() {
    LogEvent("limit:click:time");
    AudioManager::PlayClick();
    if (InfiniteManager::instance->MinusDrop(PropType::Time)) {
        m_parts.Time->DropAddTime();
    } else {
        Refused();
    }
    InitDropCount();
}

void InfiniteModeScene::OnDropHintButtonCilck() {
    if (!m_bAnswerIsClick || !m_currentLevelItem) {
        return;
    }
    LogEvent("limit:click:hint");
    AudioManager::PlayClick();
    if (!InfiniteManager::instance->MinusDrop(PropType::Hint)) {
        Refused();
        return;
    }
    m_bAnswerIsClick = false;
    ScoreRight();
    PlayMark(*m_parts.AnswerTrueObject, kRightClip);
    SetLook(static_cast<int>(m_bCurrentAnswer ? kTrueButton : kFalseButton), Right);
    AddDiamon();
    m_parts.Time->GameRightEvent(m_nScoreAddNumber);
    RefreshQuestionEvent();
    InitDropCount();
}

void InfiniteModeScene::OnDropPassLevelButtonCilck() {
    if (!m_bAnswerIsClick || !m_currentLevelItem) {
        return;
    }
    LogEvent("limit:click:skip");
    AudioManager::PlayClick();
    if (!InfiniteManager::instance->MinusDrop(PropType::PassLevel)) {
        Refused();
        return;
    }
    m_bAnswerIsClick = false;
    RefreshQuestionEvent();
    InitDropCount();
}

void InfiniteModeScene::AddDiamon() {
    AudioManager::instance->PlayAudioEffect(AudioEffect::Diamond);
    m_nCurrentDiamondCount += m_nCurrentDiamond;
    DataManager::instance->AddDiamond(m_nCurrentDiamond);
    const Vec2 target = m_parts.DiamondFlyEnd->WorldPosition();
    m_flight.Kill();
    m_flight = Tweens::NewSequence();
    for (size_t i = 0; i < m_parts.DiamondImages.size() && static_cast<int>(i) < m_nCurrentDiamond; ++i) {
        Image& lit = *m_parts.DiamondImages[i];
        lit.SetPicture(m_parts.DiamondSprites[1]);
        Node& fly = *m_parts.FlyDiamonds[i];
        fly.SetActive(true);
        fly.SetWorldPosition(lit.GetNode().WorldPosition());
        m_flight.Join(Tweens::Move(fly, target, kFlyTime).SetEase(Ease::Linear));
    }
    m_flight
        .AppendCallback([this] {
            for (Node* fly : m_parts.FlyDiamonds) {
                fly->SetActive(false);
            }
            m_parts.Head->SetParticleState(true);
            m_parts.Head->Init();
        })
        .SetLink(GetNode());
}

void InfiniteModeScene::DrawDiamonds() {
    m_nCurrentDiamond = Engine::Instance()->GetRandom().Range(kLeastDiamonds, kMostDiamonds);
    for (size_t i = 0; i < m_parts.DiamondImages.size(); ++i) {
        const bool lit = static_cast<int>(i) < m_nCurrentDiamond;
        m_parts.DiamondImages[i]->SetPicture(m_parts.DiamondSprites[lit ? 0 : 1]);
    }
}

void InfiniteModeScene::RefreshQuestionEvent() {
    if (m_bGameIsOver) {
        return;
    }
    TakeStatement(false);
    Node& text = m_parts.QuestionText->GetNode();
    const float startsSwap = kShowResultTime + kSquashTime;
    m_transition.Kill();
    m_transition = Tweens::NewSequence();
    m_transition.AppendInterval(kShowResultTime)
        .AppendCallback([this] { m_parts.Head->SetParticleState(false); })
        .Append(Tweens::Scale(text, Vec2{1.0f, 0.0f}, kSquashTime))
        .AppendCallback(
            [this] { m_parts.QuestionText->SetText(m_currentLevelItem ? m_currentLevelItem->Tips : ""); })
        .Append(Tweens::Scale(text, Vec2{1.0f, 0.0f}, kSwapSquashTime))
        .InsertCallback(startsSwap + kButtonResetDelay,
                        [this] {
                            SetLook(static_cast<int>(kTrueButton), Normal);
                            SetLook(static_cast<int>(kFalseButton), Normal);
                        })
        .Append(Tweens::Scale(text, Vec2{1.0f, 1.0f}, kSquashTime))
        .AppendCallback([this] {
            m_parts.AnswerTrueObject->GetNode().SetActive(false);
            m_parts.AnswerFalseObject->GetNode().SetActive(false);
            DrawDiamonds();
            m_bAnswerIsClick = true;
        })
        .SetLink(GetNode());
}

void InfiniteModeScene::TimeOverEvent() {
    m_bGameIsOver = true;
    if (m_bAddLife) {
        ShowAccount();
        return;
    }
    m_bAddLife = true;
    m_parts.AddLifePanel->ShowAddLifePanel();
}

void InfiniteModeScene::ShowAccount() {
    m_parts.AccountPanel->ShowAccountPanel(m_nCurrentScoreCount, m_nCurrentDiamondCount);
}

void InfiniteModeScene::AddLifeEvent() {
    AudioManager::instance->PlayAudioEffect(AudioEffect::InfiniteAddLife);
    m_bGameIsOver = false;
    m_nScoreAddNumber = 0;
    m_parts.Time->GameAddLifeEvent();
}

void InfiniteModeScene::InitDropCount() {
    DataManager& data = *DataManager::instance;
    const int owned[] = {data.PropTime(), data.PropHint(), 0};
    for (size_t slot = TimeSlot; slot <= SkipSlot; ++slot) {
        const bool counted = owned[slot] > 0;
        m_parts.DropCountBadges[slot]->SetActive(counted);
        m_parts.DropCounts[slot]->SetText(std::to_string(owned[slot]));
        m_parts.DropPrices[slot]->SetActive(!counted);
    }
}

void InfiniteModeScene::OnPauseEvent(int /*key*/, const EventParams& param) {
    m_parts.Time->OnPlayPause(param);
}

void InfiniteModeScene::OnFocusEvent(bool focused) {
    // Coming back, the player resumes by choice from the dialog; nothing opens over the end.
    if (focused || m_bGameIsOver || m_parts.Setting->IsOpen() ||
        m_parts.AccountPanel->GetNode().ActiveSelf()) {
        return;
    }
    m_parts.Setting->Show();
}

} // namespace Quenbrook
