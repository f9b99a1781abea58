#include "game/level/MainManager.h"

#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/events/TaskKind.h"
#include "game/foundation/store/SaturatingAdd.h"
#include "game/level/LevelProgress.h"
#include "game/level/props/PropButtons.h"
#include "game/level/timer/TimeCount.h"
#include "game/services/SdkManager.h"
#include "game/ui/base/DialogLayer.h"
#include "game/ui/base/RequireParts.h"
#include "game/ui/boards/AnswerBoard.h"
#include "game/ui/boards/QuestionBoard.h"
#include "game/ui/boards/ShowImagePanel.h"
#include "game/ui/head/GameHead.h"
#include "game/ui/seams/Features.h"

namespace Quenbrook {

MainManager* MainManager::instance = nullptr;

namespace {
// The attribution milestone: the scene starts at chapter 3, level 4 with order 2 stored.
constexpr int kMilestoneChapter = 3;
constexpr int kMilestoneLevel = 4;
constexpr int kMilestoneOrder = 2;

void LoadScene(const char* name) {
    if (Engine* engine = Engine::Instance()) {
        engine->Scenes().LoadScene(name);
    }
}

std::string AnswerName(int chapter, int level, int order) {
    return std::to_string(chapter) + "_" + std::to_string(level) + "_" + std::to_string(order);
}
} // namespace

MainManager::MainManager() {
    instance = this;
}

MainManager::~MainManager() {
    if (instance == this) {
        instance = nullptr;
    }
}

void MainManager::OnEnable() {
    // The timer takes PlayPause itself (it must hold under any dialog, with or without this
    // controller).
    EnumEventSystem::RegisterEvent(EnumEvent::GuideStep,
                                   OnEvent::Make(this, &MainManager::OnGuideStep, GetNode().Life()));
}

void MainManager::OnDisable() {
    EnumEventSystem::UnRegisterEvent(EnumEvent::GuideStep, OnEvent::Make(this, &MainManager::OnGuideStep));
}

void MainManager::Start() {
    DataManager* data = DataManager::instance;
    if (!data) {
        Log::Write("[MainManager] no player store; back to the home scene");
        LoadScene("Start");
        return;
    }
    // The catalogue ran out (the last level was finished or skipped): the home scene shows the
    // all-levels-cleared state. Nothing is written on the way.
    if (!data->GetLevelData(data->CurrentChapter(), data->CurrentLevel(), 1)) {
        Log::Format("[MainManager] no question for chapter {} level {}; back to the home scene",
                    data->CurrentChapter(), data->CurrentLevel());
        LoadScene("Start");
        return;
    }

    m_bGuide = HasGuide() && !data->GuideNormal() && data->CurrentChapter() == 1;
    m_parts.Head->Init();
    m_parts.Head->Show();
    Show(false);
    SdkManager::instance->LogEvent("level:open");
    EnumEventSystem::SendEvent(TaskEvent::TaskIconInit, 1);
    if (m_bGuide) {
        Engine::Instance()->GetScheduler().Schedule(
            kGuideDelay,
            [this] {
                if (m_guide) {
                    m_guide->ShowNormal();
                }
            },
            GetNode().Life());
    }
    if (data->CanPlayBanner()) {
        data->ShowBanner();
    }
    if (data->CurrentLevel() == kMilestoneLevel && data->CurrentChapter() == kMilestoneChapter &&
        data->CurrentOrder() == kMilestoneOrder) {
        SdkManager::instance->AdjustTrackEvent("PLAY_LEVEL_10");
    }
}

void MainManager::Show(bool isReplay) {
    m_parts.Head->SetLevel();
    m_parts.Timer->Show(kEntranceDelay);
    m_parts.Answers->Show(kEntranceDelay, m_nOrder, isReplay);
    m_parts.Question->Show(kEntranceDelay, m_nOrder);
    m_parts.Props->Show(kPropBarDelay);
}

void MainManager::Replay() {
    Show(true);
}

void MainManager::SetOrder(int nOrder) {
    if (nOrder != m_nOrder) {
        m_nOrder = nOrder;
        m_nWrongTimes = 0;
    }
}

void MainManager::LogAnswer(bool right) {
    DataManager& data = *DataManager::instance;
    int chapter = data.CurrentChapter();
    int level = data.CurrentLevel();
    if (chapter > kLoggedChapters) {
        return;
    }
    std::string name = AnswerName(chapter, level, m_nOrder);
    SdkManager::instance->LogEvent("level:word:" + name + (right ? ":right" : ":wrong"));
    SdkManager::instance->LogAchieveLevel(level, name, right);
}

void MainManager::WhenRight() {
    DataManager* data = DataManager::instance;
    if (data->CurrentOrder() < m_nOrder) {
        data->SetCurrentOrder(m_nOrder);
    }
    int chapter = data->CurrentChapter();
    int level = data->CurrentLevel();
    EnumEventSystem::SendEvent(TaskEvent::TaskDone,
                               EventArgs(TaskKind::NormalStart, chapter, level, m_nOrder));
    EnumEventSystem::SendEvent(TaskEvent::TaskDone,
                               EventArgs(TaskKind::NormalContinueRight, 1, chapter, level, m_nOrder));
    LogAnswer(true);

    if (data->GetLevelData(chapter, level, m_nOrder + 1)) {
        m_nOrder += 1;
        m_nWrongTimes = 0;
        Show(false);
    } else {
        FinishLevel();
    }
}

void MainManager::WhenFail() {
    DataManager* data = DataManager::instance;
    int chapter = data->CurrentChapter();
    int level = data->CurrentLevel();
    EnumEventSystem::SendEvent(TaskEvent::TaskDone,
                               EventArgs(TaskKind::NormalContinueRight, 0, chapter, level, m_nOrder));
    LogAnswer(false);
    m_parts.Question->HideImagePanel();
    bool firstMiss = m_nWrongTimes == 0;
    ++m_nWrongTimes;
    ++m_nInstertitialTime;

    if (m_nOrder == 1) {
        if (m_results) {
            m_results->ShowFail(firstMiss ? 1 : 2);
            return;
        }
    } else if (m_results) {
        m_results->ShowRecovery();
        return;
    }
    // No result dialog in this scene: the miss is answered as a retry of the same question would
    // be, with the interstitial try the fail dialog makes when it opens.
    ShowInterstitial();
    Replay();
}

void MainManager::FinishLevel() {
    DataManager* data = DataManager::instance;
    EnumEventSystem::SendEvent(TaskEvent::TaskDone, EventArgs(TaskKind::NormalFinishLevel));
    data->SetCurrentOrder(0);
    data->SetPicPieces(SaturatingAdd(data->PicPieces(), 1));
    bool chapterReward = data->PicPieces() % kPiecesPerPicture == 0;
    if (chapterReward) {
        EnumEventSystem::SendEvent(TaskEvent::TaskDone, EventArgs(TaskKind::ExtraStart));
    }
    if (chapterReward && m_results) {
        m_results->ShowChapterReward();
        return;
    }
    if (!chapterReward && m_results) {
        m_results->ShowLevelComplete();
        return;
    }
    // No dialog to close the level: advance as it would and start the next level.
    AdvanceLevel(*data);
    LoadScene("Main");
}

void MainManager::ShowInterstitial() {
    if (m_nInstertitialTime < kInterstitialEvery) {
        return;
    }
    m_nInstertitialTime = 0;
    DataManager* data = DataManager::instance;
    if (!data || !data->CanPlayInterstitialNext()) {
        return;
    }
    if (data->ShowCoolDownInterstitial(nullptr, kInterstitialPlace)) {
        Log::Write("---------------wrong3times--------------------");
    }
}

void MainManager::OnPausePlay(int key, const EventParams& param) {
    m_parts.Timer->OnPausePlay(key, param);
}

void MainManager::SetBoardsInGuide(bool questionBoard, bool timer, bool answers) {
    m_parts.Question->SetInGuide(questionBoard);
    // The board stands in a holder that fits it on the screen; the lift must raise the
    // holder too, or the board stays under the tutorial's mask with it.
    Node* holder = m_parts.Question->GetNode().Parent();
    if (holder && holder != GetNode().Parent()) {
        holder->SetSortOrder(m_parts.Question->GetNode().SortOrder());
    }
    m_parts.Timer->SetInGuide(timer);
    m_parts.Answers->SetInGuide(answers);
}

void MainManager::OnGuideStep(int key, const EventParams& param) {
    if (key != static_cast<int>(EnumEvent::GuideStep) || !param || param->empty()) {
        return;
    }
    DataManager* data = DataManager::instance;
    auto showStep = [this](int step) {
        if (m_guide) {
            m_guide->ShowStep(step);
        }
    };
    auto hide = [this] {
        if (m_guide) {
            m_guide->Hide();
        }
    };
    switch ((*param)[0]) {
    case 1:
        showStep(2);
        SetBoardsInGuide(true, false, false);
        break;
    case 2:
        showStep(3);
        SetBoardsInGuide(false, true, false);
        break;
    case 3:
        showStep(4);
        SetBoardsInGuide(false, false, true);
        break;
    case 4:
        hide();
        SetBoardsInGuide(false, false, false);
        data->SetGuideNormalStep(5);
        break;
    case 7:
        hide();
        data->SetGuideNormalStep(7);
        break;
    case 8:
        showStep(8);
        m_parts.Props->SetHitInGuide(true);
        break;
    case 9:
        hide();
        data->SetGuideNormalStep(9);
        data->SetGuideNormal(true);
        m_bGuide = false;
        break;
    default:
        break;
    }
}

void MainManager::SetParts(const Parts& parts) {
    RequireParts("MainManager", {{"FaithButton", parts.FaithButton},
                                 {"GameHead", parts.Head},
                                 {"TimeCount", parts.Timer},
                                 {"QuestionBoard", parts.Question},
                                 {"AnswerBoard", parts.Answers},
                                 {"PropButtons", parts.Props},
                                 {"NoPropDialog", parts.DialogNoProp}});
    m_parts = parts;
}

bool MainManager::InFaithPanel() const {
    IFaithPanel* faith = Features::instance ? Features::instance->FaithPanel() : nullptr;
    return faith && faith->InFaithPanel();
}

bool MainManager::CanOpenFaithPanel() const {
    IFaithPanel* faith = Features::instance ? Features::instance->FaithPanel() : nullptr;
    return faith && faith->CanShowFaithPanel();
}

void MainManager::OnClickFaithButton() {
    IFaithPanel* faith = Features::instance ? Features::instance->FaithPanel() : nullptr;
    Node* layer = GetNode().Parent() ? GetNode().Parent()->Find(DialogLayer::kName) : nullptr;
    if (faith && layer) {
        // Page 1: opened from the level screen.
        faith->ShowFaithPanel(*layer, 1);
    }
}

} // namespace Quenbrook
