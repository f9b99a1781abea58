#include "game/tasks/TaskDialog.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/content/PropType.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/goods/GoodsCredit.h"
#include "game/tasks/TaskGiftPanel.h"
#include "game/tasks/TaskManager.h"
#include "game/tasks/TaskView.h"
#include "game/ui/base/RequireParts.h"
#include "game/ui/head/GoldFly.h"
#include "game/ui/rewards/FlightParts.h"

namespace Quenbrook {

namespace {

constexpr int kDiamondId = static_cast<int>(PropType::Diamond);
constexpr int kTimeId = static_cast<int>(PropType::Time);
constexpr int kHintId = static_cast<int>(PropType::Hint);
constexpr float kRowDrop = 20.0f;

TaskManager& Tasks() {
    return *TaskManager::Instance;
}

std::string Ratio(int a, int b) {
    return std::to_string(a) + "/" + std::to_string(b);
}

// How full the star bar stands with STARS of NEED.
float BarFill(int stars, int need) {
    return need > 0 ? std::min(1.0f, static_cast<float>(stars) / static_cast<float>(need)) : 0.0f;
}

} // namespace

void TaskDialog::SetParts(const Parts& parts) {
    RequireParts("TaskDialog", "m_goldFly", parts.m_goldFly);
    RequireParts("TaskDialog", "StarFlyImage", parts.StarFlyImage);
    RequireParts("TaskDialog", "GiftRewardImageArr", parts.GiftRewardImageArr);
    RequireParts("TaskDialog", "GiftRewardTextArr", parts.GiftRewardTextArr);
    RequireParts("TaskDialog", "TaskView", parts.taskViews);
    RequireParts("TaskDialog", {{"ShopDiamond", parts.ShopDiamond},
                                {"TextCurDiamond", parts.TextCurDiamond},
                                {"GiftFullImage", parts.GiftFullImage},
                                {"GiftObject", parts.GiftObject},
                                {"GiftAnimator", parts.GiftAnimator},
                                {"GiftBottom", parts.GiftBottom},
                                {"GiftTop", parts.GiftTop},
                                {"GiftFillImage", parts.GiftFillImage},
                                {"GiftFillText", parts.GiftFillText},
                                {"GiftLvText", parts.GiftLvText},
                                {"GiftTipImage", parts.GiftTipImage},
                                {"GiftTimeText", parts.GiftTimeText},
                                {"TaskTimeText", parts.TaskTimeText},
                                {"ExtraTaskView", parts.extraTaskView},
                                {"GiftPanel", parts.GiftPanel},
                                {"BtClose", parts.BtClose},
                                {"BtGift", parts.BtGift},
                                {"ChestDiamondFly", parts.ChestDiamondFly}});
    m_parts = parts;
}

void TaskDialog::BindButtons() {
    m_parts.BtClose->AddListener([this] { OnClickBtClose(); });
    m_parts.BtGift->AddListener([this] { OnClickBtGift(); });
}

void TaskDialog::OnEnable() {
    DialogBase::OnEnable();
    auto listen = [this](TaskEvent event, void (TaskDialog::*handler)(int, const EventParams&)) {
        EnumEventSystem::RegisterEvent(event, EventListener::Make(this, handler, GetNode().Life()));
    };
    listen(TaskEvent::TaskRefresh, &TaskDialog::OnTaskRefresh);
    listen(TaskEvent::GiftRefresh, &TaskDialog::OnTaskRefresh);
    listen(TaskEvent::TaskReward, &TaskDialog::OnGotTaskReward);
    listen(TaskEvent::GiftCanGot, &TaskDialog::OnGiftCanGot);
}

void TaskDialog::OnDisable() {
    EnumEventSystem::UnRegisterEvent(TaskEvent::TaskRefresh,
                                     EventListener::Make(this, &TaskDialog::OnTaskRefresh));
    EnumEventSystem::UnRegisterEvent(TaskEvent::GiftRefresh,
                                     EventListener::Make(this, &TaskDialog::OnTaskRefresh));
    EnumEventSystem::UnRegisterEvent(TaskEvent::TaskReward,
                                     EventListener::Make(this, &TaskDialog::OnGotTaskReward));
    EnumEventSystem::UnRegisterEvent(TaskEvent::GiftCanGot,
                                     EventListener::Make(this, &TaskDialog::OnGiftCanGot));
    // A claim paid as its row was tapped is marked claimed even when its flight is cut short.
    const std::vector<int> pending = m_pendingClaims;
    for (int ownId : pending) {
        FinishClaim(ownId);
    }
    m_rowMove.Kill();
    m_chestMove.Kill();
    m_levelUp.Kill();
    m_levelUpClaim = 0;
    m_isAddGiftLevel = false;
    for (Node* star : m_parts.StarFlyImage) {
        star->SetActive(false);
    }
    m_parts.ChestDiamondFly->SetActive(false);
    m_pause.Resume();
    DialogBase::OnDisable();
}

void TaskDialog::Show() {
    TaskManager& tasks = Tasks();
    m_pause.Pause();
    // A game left running past midnight starts the new cycle when the dialog next opens.
    tasks.CheckGiftCycle();
    GetNode().SetActive(true);
    InitAll();
    m_parts.GiftAnimator->SetEnabled(true);
    ShowPanelEvent([animator = m_parts.GiftAnimator] { animator->SetEnabled(false); });
    AudioManager::instance->PlayAudioEffect(AudioEffect::DialogIn);
    m_currentTime = SecondsToMidnight() + 1;
    m_oneTime = 0.0f;
    if (tasks.CanGotGift()) {
        OpenChest();
    } else {
        tasks.SetIsGetting(false);
        m_parts.GiftPanel->GetNode().SetActive(false);
        ShowCountdown();
    }
}

void TaskDialog::Hide() {
    Close();
}

void TaskDialog::ShowGiftPanel() {
    if (m_isShowGiftPanel) {
        return;
    }
    m_isShowGiftPanel = true;
    m_parts.GiftPanel->GetNode().SetActive(true);
    m_parts.GiftPanel->InitData();
}

void TaskDialog::InitAll() {
    TaskManager& tasks = Tasks();
    m_parts.GiftTipImage->SetActive(false);
    m_hideTip.Cancel();
    m_isAddGiftLevel = false;
    m_isShowGiftPanel = false;
    m_parts.TextCurDiamond->SetText(std::to_string(DataManager::instance->Diamond()));
    const int level = tasks.CurrentGiftLevel();
    ShowBar(level, tasks.CurrentStar());
    SetChest(level);
    m_parts.GiftObject->SetLocalScale(1.0f);
    BindRows();
    RefreshExtraRow();
    m_oneTime = 0.0f;
    m_currentTime = SecondsToMidnight() + 1;
    GiftDefaultMove();
}

void TaskDialog::ShowBar(int level, int stars) {
    TaskManager& tasks = Tasks();
    const TaskGiftInfo* next = tasks.GetGiftInfo(level + 1);
    const int need = next ? next->Star : 0;
    if (level >= TaskManager::MaxGiftLevel && tasks.CurrentGiftStatus() > 0) {
        m_parts.GiftFillText->SetText(Ratio(need, need));
        m_parts.GiftFillImage->SetFillAmount(1.0f);
    } else {
        m_parts.GiftFillText->SetText(Ratio(stars, need));
        m_parts.GiftFillImage->SetFillAmount(BarFill(stars, need));
    }
}

void TaskDialog::SetChest(int level) {
    const int size = std::clamp(level, 0, kChestSizes - 1);
    m_parts.GiftBottom->SetPicture(m_parts.GiftBottomArr[static_cast<size_t>(size)]);
    m_parts.GiftTop->SetPicture(m_parts.GiftTopArr[static_cast<size_t>(size)]);
    m_parts.GiftLvText->SetText("Lv" + std::to_string(size + 1));
}

void TaskDialog::BindRows() {
    std::vector<Task>& tiers = Tasks().GetCurrentTaskList();
    for (int i = 0; i < kRows; ++i) {
        TaskView& row = *m_parts.taskViews[static_cast<size_t>(i)];
        const bool has = static_cast<size_t>(i) < tiers.size();
        row.GetNode().SetActive(has);
        if (has) {
            row.SetOwnID(tiers[static_cast<size_t>(i)].OwnID(), false, i);
        }
    }
}

void TaskDialog::RefreshExtraRow() {
    TaskManager& tasks = Tasks();
    Task* extra = tasks.GetCurrentExtra();
    const bool shown = tasks.ExtraIsVisble() && extra;
    m_parts.extraTaskView->GetNode().SetActive(shown);
    if (shown) {
        m_parts.extraTaskView->SetOwnID(extra->OwnID(), true, kFlyers - 1);
    }
}

void TaskDialog::ShowCountdown() {
    std::string text = FormatToTime(std::max(0, m_currentTime));
    m_parts.GiftTimeText->SetText(text);
    m_parts.TaskTimeText->SetText(text);
}

void TaskDialog::Update(float deltaSeconds) {
    TaskManager* tasks = TaskManager::Instance;
    if (!tasks || tasks->IsGetting()) {
        return;
    }
    m_oneTime += deltaSeconds;
    while (m_oneTime >= 1.0f) {
        m_oneTime -= 1.0f;
        --m_currentTime;
        ShowCountdown();
    }
    if (m_currentTime <= 0) {
        // Once at midnight: the new cycle's rows show and the count starts for the next one. A
        // chest carried over now waits for the next opening.
        Log::Write("[TaskDialog log] -------0");
        tasks->CheckGiftCycle();
        BindRows();
        RefreshExtraRow();
        ShowBar(tasks->CurrentGiftLevel(), tasks->CurrentStar());
        SetChest(tasks->CurrentGiftLevel());
        m_currentTime = SecondsToMidnight() + 1;
        ShowCountdown();
    }
}

int TaskDialog::SecondsToMidnight() {
    const LocalDateTime now = Engine::Instance()->GetClock().Now();
    const int64_t nextMidnight = (now.DayNumber() + 1) * 86400;
    return static_cast<int>(nextMidnight - now.ToSeconds());
}

std::string TaskDialog::FormatToTime(int t) {
    int minutes = t / 60;
    const int seconds = t % 60;
    int hours = 0;
    if (minutes >= 60) {
        hours = minutes / 60;
        minutes %= 60;
    }
    if (hours > 0) {
        return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
    }
    return fmt::format("{:02}:{:02}", minutes, seconds);
}

TaskDialog::TipPlace TaskDialog::TipSize(int shownSlots) {
    if (shownSlots == 1) {
        return {100.0f, 172.0f};
    }
    if (shownSlots == 2) {
        return {160.0f, 163.0f};
    }
    return {210.0f, 136.0f};
}

void TaskDialog::OnClickBtGift() {
    AudioManager::PlayClick();
    if (m_parts.GiftTipImage->ActiveSelf()) {
        m_parts.GiftTipImage->SetActive(false);
        m_hideTip.Cancel();
        return;
    }
    TaskManager& tasks = Tasks();
    const TaskGiftInfo* next = tasks.GetGiftInfo(tasks.CurrentGiftLevel() + 1);
    if (!next) {
        return;
    }
    const std::array<int, 3> order{kDiamondId, kTimeId, kHintId};
    int shown = 0;
    for (size_t slot = 0; slot < order.size(); ++slot) {
        const TaskRewardItem* found = nullptr;
        for (const TaskRewardItem& item : next->taskRewardItemList) {
            if (item.ID == order[slot]) {
                found = &item;
            }
        }
        m_parts.GiftRewardImageArr[slot]->SetActive(found != nullptr);
        if (found) {
            m_parts.GiftRewardTextArr[slot]->SetText(found->GetCountString());
            ++shown;
        }
    }
    TipPlace place = TipSize(shown);
    Node& tip = *m_parts.GiftTipImage;
    tip.SetSize({place.width, 100.0f});
    tip.SetLocalPosition({place.x, 185.0f});
    // The shown slots share the tip's width from its left edge.
    float x = -place.width * 0.5f + 12.0f;
    for (size_t slot = 0; slot < order.size(); ++slot) {
        Node& image = *m_parts.GiftRewardImageArr[slot];
        if (image.ActiveSelf()) {
            image.SetLocalPosition({x + 25.0f, 10.0f});
            x += 62.0f;
        }
    }
    tip.SetActive(true);
    m_hideTip = After(kTipSeconds, [&tip] { tip.SetActive(false); });
}

void TaskDialog::OnClickBtClose() {
    AudioManager::PlayClick();
    Hide();
}

void TaskDialog::OnBack() {
    TaskManager* tasks = TaskManager::Instance;
    if (tasks && tasks->IsGetting()) {
        return;
    }
    OnClickBtClose();
}

void TaskDialog::Go() {
    Hide();
    if (!m_inGame && m_startPlay) {
        m_startPlay();
    }
}

void TaskDialog::OnTaskRefresh(int key, const EventParams& params) {
    TaskManager& tasks = Tasks();
    if (tasks.IsGetting() || key != EventInt(TaskEvent::TaskRefresh) || !params || params->empty()) {
        return;
    }
    switch ((*params)[0]) {
    case 0:
    case -1:
        BindRows();
        RefreshExtraRow();
        break;
    case -2:
        RefreshExtraRow();
        break;
    case 1:
        RowsToNextTask();
        break;
    default:
        break;
    }
}

void TaskDialog::RowsToNextTask() {
    m_rowMove.Kill();
    m_rowMove = Tweens::NewSequence();
    m_rowMove.SetLink(GetNode());
    std::array<Vec2, kRows> places{};
    for (size_t i = 0; i < kRows; ++i) {
        Node& row = m_parts.taskViews[i]->GetNode();
        places[i] = row.LocalPosition();
        m_rowMove.Insert(0.0f, Tweens::LocalMoveY(row, places[i].y - kRowDrop, 0.5f));
        m_rowMove.Insert(0.0f, Tweens::Fade(row, 0.0f, 0.5f));
    }
    m_rowMove.InsertCallback(0.6f, [this] { BindRows(); });
    for (size_t i = 0; i < kRows; ++i) {
        Node& row = m_parts.taskViews[i]->GetNode();
        const float at = 0.6f + 0.2f * static_cast<float>(i);
        m_rowMove.Insert(at, Tweens::Fade(row, 1.0f, 0.5f));
        m_rowMove.Insert(at, Tweens::LocalMoveY(row, places[i].y, 0.5f).SetEase(Ease::InQuart));
    }
}

void TaskDialog::OnGiftCanGot(int /*key*/, const EventParams& /*params*/) {
    if (Tasks().CanGotGift()) {
        OpenChest();
    }
}

void TaskDialog::OpenChest() {
    Tasks().SetIsGetting(true);
    m_parts.GiftTimeText->SetText("00:00:00");
    m_parts.TaskTimeText->SetText("00:00:00");
    ShowGiftPanel();
}

void TaskDialog::OnGotTaskReward(int /*key*/, const EventParams& params) {
    // [ownId, diamond start x, y, star start x, y, flyer index]
    if (!params || params->size() < 6) {
        return;
    }
    const std::vector<int>& args = *params;
    TaskManager& tasks = Tasks();
    const int ownId = args[0];
    Task* tier = Task::IsExtraOwnID(ownId) ? tasks.GetCurrentExtra() : tasks.GetTask(ownId);
    if (!tier || !tier->IsDone() ||
        std::find(m_pendingClaims.begin(), m_pendingClaims.end(), ownId) != m_pendingClaims.end()) {
        return;
    }
    const Vec2 diamondStart{static_cast<float>(args[1]), static_cast<float>(args[2])};
    const Vec2 starStart{static_cast<float>(args[3]), static_cast<float>(args[4])};
    const int flyer = std::clamp(args[5], 0, kFlyers - 1);
    DataManager& data = *DataManager::instance;
    const bool infinite = GoodsCredit::ActiveInfiniteEnabled();
    const Task claimed = *tier;
    DataManager::SaveTransaction together;
    for (const TaskRewardItem& item : claimed.RewardList) {
        if (item.ID == kTimeId || item.ID == kHintId) {
            GoodsCredit::Credit(data, {item.ID, item.Count}, infinite);
        } else if (item.ID == kDiamondId) {
            data.AddDiamond(item.Count);
            GoldFly& fly = *m_parts.m_goldFly[static_cast<size_t>(flyer)];
            fly.GetNode().SetActive(true);
            fly.InitFlyGoldShow(diamondStart, m_parts.ShopDiamond->WorldPosition(),
                                [text = m_parts.TextCurDiamond] { Flight::RefreshCounters(text); });
        } else if (item.ID == TaskRewardItem::kStarGoodsId) {
            m_pendingClaims.push_back(ownId);
            FlyStar(claimed, starStart, flyer);
        }
    }
}

void TaskDialog::FlyStar(const Task& tier, Vec2 start, int flyer) {
    TaskManager& tasks = Tasks();
    const int starCount = tier.RewardCount(TaskRewardItem::kStarGoodsId);
    const int levelBefore = tasks.CurrentGiftLevel();
    const TaskGiftInfo* nextBefore = tasks.GetGiftInfo(levelBefore + 1);
    const int needBefore = nextBefore ? nextBefore->Star : 0;
    const bool up = tasks.AddStar(starCount);
    Node& star = *m_parts.StarFlyImage[static_cast<size_t>(flyer)];
    star.SetActive(true);
    star.SetWorldPosition(start);
    star.SetLocalScale(0.5f);
    const Vec2 end = m_parts.GiftFullImage->WorldPosition();
    const Vec2 between = start + (end - start) * 0.4f;
    Tweens::Path(star, {start, between, end}, 0.6f, PathType::Linear)
        .SetEase(Ease::Linear)
        .SetLink(GetNode());
    Tweens::Scale(star, 1.0f, 0.4f).SetLink(GetNode());
    const int ownId = tier.OwnID();
    After(0.6f, [this, &star, up, needBefore, ownId] {
        star.SetActive(false);
        TaskManager& manager = Tasks();
        if (!up) {
            const int level = manager.CurrentGiftLevel();
            const int stars = manager.CurrentStar();
            const TaskGiftInfo* next = manager.GetGiftInfo(level + 1);
            const int need = next ? next->Star : 0;
            Tweens::Fill(*m_parts.GiftFillImage, BarFill(stars, need), 0.3f)
                .SetLink(GetNode())
                .OnComplete([this, stars, need] { m_parts.GiftFillText->SetText(Ratio(stars, need)); });
            FinishClaim(ownId);
            return;
        }
        // The chest grows: the bar fills, the chest shrinks away and comes back at its next size.
        // A second level-up cuts the first one short; its claim is finished here, not lost.
        m_levelUp.Kill();
        m_chestMove.Kill();
        if (m_levelUpClaim != 0) {
            FinishClaim(std::exchange(m_levelUpClaim, 0));
        }
        m_levelUpClaim = ownId;
        m_isAddGiftLevel = true;
        Node& chest = *m_parts.GiftObject;
        m_levelUp = Tweens::NewSequence();
        m_levelUp.SetLink(GetNode());
        m_levelUp.Append(Tweens::Fill(*m_parts.GiftFillImage, 1.0f, 0.1f));
        m_levelUp.AppendCallback(
            [this, needBefore] { m_parts.GiftFillText->SetText(Ratio(needBefore, needBefore)); });
        m_levelUp.Append(Tweens::Scale(chest, 0.0f, 0.3f));
        m_levelUp.AppendCallback([this, &chest] {
            TaskManager& now = Tasks();
            const int level = now.CurrentGiftLevel();
            SetChest(level);
            m_parts.GiftFillImage->SetFillAmount(level >= TaskManager::MaxGiftLevel ? 1.0f : 0.0f);
            m_parts.GiftAnimator->SetEnabled(true);
            chest.SetLocalScale(0.0f);
        });
        m_levelUp.Append(Tweens::Scale(chest, 1.0f, 0.9f).SetEase(Ease::OutBack));
        m_levelUp.AppendCallback([this, ownId] {
            TaskManager& now = Tasks();
            const int level = now.CurrentGiftLevel();
            const int stars = now.CurrentStar();
            const TaskGiftInfo* next = now.GetGiftInfo(level + 1);
            const int need = next ? next->Star : 0;
            auto finish = [this, ownId] {
                m_levelUpClaim = 0;
                m_isAddGiftLevel = false;
                m_parts.GiftAnimator->SetEnabled(false);
                GiftDefaultMove();
                FinishClaim(ownId);
            };
            if (level >= TaskManager::MaxGiftLevel) {
                m_parts.GiftFillText->SetText(Ratio(need, need));
                finish();
                return;
            }
            Tweens::Fill(*m_parts.GiftFillImage, BarFill(stars, need), 0.3f)
                .SetLink(GetNode())
                .OnComplete([this, stars, need, finish] {
                    m_parts.GiftFillText->SetText(Ratio(stars, need));
                    finish();
                });
        });
    });
}

void TaskDialog::FinishClaim(int ownId) {
    auto pending = std::find(m_pendingClaims.begin(), m_pendingClaims.end(), ownId);
    if (pending == m_pendingClaims.end()) {
        return;
    }
    m_pendingClaims.erase(pending);
    TaskManager& tasks = Tasks();
    Task* tier = Task::IsExtraOwnID(ownId) ? tasks.GetCurrentExtra() : tasks.GetTask(ownId);
    if (tier) {
        const Task claimed = *tier;
        tasks.HandleTaskReward(claimed);
    }
}

void TaskDialog::GiftDefaultMove() {
    if (m_isAddGiftLevel) {
        return;
    }
    m_chestMove.Kill();
    Node& chest = *m_parts.GiftObject;
    const float y = chest.LocalPosition().y;
    m_chestMove = Tweens::NewSequence();
    m_chestMove.SetLink(GetNode());
    m_chestMove.Append(Tweens::LocalMoveY(chest, y + 10.0f, 1.0f).SetEase(Ease::InOutSine));
    m_chestMove.Append(Tweens::LocalMoveY(chest, y, 1.0f).SetEase(Ease::InOutSine));
    m_chestMove.SetLoops(-1);
}

void TaskDialog::FlyDiamond(Vec2 start, int /*nDiamond*/, std::function<void()> action) {
    Node& diamond = *m_parts.ChestDiamondFly;
    diamond.SetActive(true);
    diamond.SetWorldPosition(start);
    Tweens::Move(diamond, m_parts.ShopDiamond->WorldPosition(), 0.6f)
        .SetEase(Ease::InQuad)
        .SetLink(GetNode())
        .OnComplete([this, &diamond, action = std::move(action)] {
            diamond.SetActive(false);
            AudioManager::instance->PlayAudioEffect(AudioEffect::Diamond);
            Flight::RefreshCounters(m_parts.TextCurDiamond);
            if (action) {
                action();
            }
        });
}

} // namespace Quenbrook
