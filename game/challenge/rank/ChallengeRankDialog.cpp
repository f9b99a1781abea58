#include "game/challenge/rank/ChallengeRankDialog.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/challenge/ChallengeManager.h"
#include "game/challenge/ChallengeSchedule.h"
#include "game/challenge/rank/ChallengeBoxDialog.h"
#include "game/challenge/rank/ChallengeRankItem.h"
#include "game/challenge/rank/RankLineText.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/events/EnumEvent.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/goods/GoodsCredit.h"
#include "game/ui/base/RequireParts.h"
#include "game/ui/head/GoldFly.h"

namespace Quenbrook {

namespace {

constexpr const char* kTipSoon = "The Challenge is coming soon!";
constexpr const char* kTipCalculating = "The Ranking is in calculation, please hold on.";
constexpr const char* kTipNoWeek = "No data this week, please wait.";
constexpr float kAutoGiftDelay = 1.0f;

ChallengeManager& Challenge() {
    return *ChallengeManager::instance;
}

} // namespace

void ChallengeRankDialog::SetParts(const Parts& parts) {
    RequireParts("ChallengeRankDialog", {{"TextCurDiamond", parts.TextCurDiamond},
                                         {"DiamondIcon", parts.DiamondIcon},
                                         {"m_goldFly", parts.m_goldFly},
                                         {"TextDay", parts.TextDay},
                                         {"BtToday", parts.BtToday},
                                         {"BtWeek", parts.BtWeek},
                                         {"TextToday", parts.TextToday},
                                         {"TextWeek", parts.TextWeek},
                                         {"TextTip", parts.TextTip},
                                         {"ScrollView", parts.ScrollView},
                                         {"MineRankItem", parts.MineRankItem},
                                         {"BoxDialog", parts.BoxDialog},
                                         {"Back", parts.Back}});
    RequireParts("ChallengeRankDialog", "RankItem", parts.RankItems);
    m_parts = parts;
}

void ChallengeRankDialog::Bind() {
    m_parts.Back->AddListener([this] { OnClickBack(); });
    m_parts.BtToday->AddListener([this] { OnClickToday(); });
    m_parts.BtWeek->AddListener([this] { OnClickWeek(); });
}

void ChallengeRankDialog::OnEnable() {
    DialogBase::OnEnable();
    EnumEventSystem::RegisterEvent(
        EnumEvent::ChallengeRankClick,
        EventListener::Make(this, &ChallengeRankDialog::OnRankClick, GetNode().Life()));
    EnumEventSystem::RegisterEvent(
        EnumEvent::ChallengeHead,
        EventListener::Make(this, &ChallengeRankDialog::OnHeadClick, GetNode().Life()));
}

void ChallengeRankDialog::OnDisable() {
    EnumEventSystem::UnRegisterEvent(EnumEvent::ChallengeRankClick,
                                     EventListener::Make(this, &ChallengeRankDialog::OnRankClick));
    EnumEventSystem::UnRegisterEvent(EnumEvent::ChallengeHead,
                                     EventListener::Make(this, &ChallengeRankDialog::OnHeadClick));
    // The box's automatic opening is for this showing only.
    Engine::Instance()->GetScheduler().Cancel(m_autoGift);
    DialogBase::OnDisable();
}

void ChallengeRankDialog::WriteDiamonds() {
    m_parts.TextCurDiamond->SetText(std::to_string(DataManager::instance->Diamond()));
}

void ChallengeRankDialog::Show() {
    if (!m_isInit) {
        m_scrollViewSize = m_parts.ScrollView->Size();
        m_isInit = true;
    }
    WriteDiamonds();
    m_parts.TextTip->GetNode().SetActive(false);
    m_parts.ScrollView->SetActive(false);
    const LocalDateTime now = Engine::Instance()->GetClock().Now();
    m_parts.TextDay->SetText(RankLineText::WeekdayName(now.DayOfWeek()));
    ShowPanelEvent();
    if (now.DayOfWeek() != 0) {
        OnSelectTag(0);
        return;
    }
    OnSelectTag(1);
    if (m_mineRank >= 1 && m_mineRank <= 3 && !Challenge().WeekRankGot()) {
        ChallengeRankItem* line = m_parts.RankItems[static_cast<size_t>(m_mineRank - 1)];
        m_autoGift = Engine::Instance()->GetScheduler().Schedule(
            kAutoGiftDelay, [line] { line->OnClickGift(); }, GetNode().Life());
    }
}

void ChallengeRankDialog::HideSelf() {
    Close();
    EnumEventSystem::SendEvent(EnumEvent::ChallengeDailogEft);
}

void ChallengeRankDialog::HideForNewDay() {
    m_parts.BoxDialog->GetNode().SetActive(false);
    if (GetNode().ActiveSelf()) {
        HideSelf();
    }
}

void ChallengeRankDialog::OnClickBack() {
    AudioManager::PlayClick();
    HideSelf();
}

void ChallengeRankDialog::OnClickToday() {
    if (m_tagIdx == 0) {
        return;
    }
    AudioManager::PlayClick();
    OnSelectTag(0);
}

void ChallengeRankDialog::OnClickWeek() {
    if (m_tagIdx == 1) {
        return;
    }
    AudioManager::PlayClick();
    OnSelectTag(1);
}

void ChallengeRankDialog::OnSelectTag(int idx) {
    ChallengeManager& challenge = Challenge();
    m_tagIdx = idx;
    const LocalDateTime now = Engine::Instance()->GetClock().Now();
    const RankLineText::TabLabels labels =
        RankLineText::Labels(ChallengeSchedule::WeekdayFromMonday(now), challenge.Status());
    m_parts.TextToday->SetText(RankLineText::TabLabel(labels.Today, idx == 0));
    m_parts.TextWeek->SetText(RankLineText::TabLabel(labels.Week, idx == 1));
    m_parts.BtToday->GetNode().GetComponent<Image>()->SetColor(idx == 0 ? Color::Rgb(0x6C4FE0)
                                                                        : Color::Rgb(0x2E2A5A));
    m_parts.BtWeek->GetNode().GetComponent<Image>()->SetColor(idx == 1 ? Color::Rgb(0x6C4FE0)
                                                                       : Color::Rgb(0x2E2A5A));

    auto showTip = [this](const char* tip) {
        m_parts.ScrollView->SetActive(false);
        m_parts.TextTip->GetNode().SetActive(true);
        m_parts.TextTip->SetText(tip);
    };
    std::vector<ChallengeRankPlayer> list;
    bool hasData = false;
    m_mineRank = 0;
    const ChallengeStatus status = challenge.Status();
    if (idx == 1) {
        list = challenge.GetWeekRank();
        hasData = !list.empty() && list.front().Score > 0;
        if (!hasData) {
            showTip(kTipNoWeek);
        }
    } else {
        if (status == ChallengeStatus::WEEK_DAY || status == ChallengeStatus::START ||
            status == ChallengeStatus::FIRST_WILL) {
            showTip(kTipSoon);
            return;
        }
        if (status == ChallengeStatus::FIRST_ING) {
            showTip(kTipCalculating);
            return;
        }
        list = challenge.GetTodayRank();
        hasData = !list.empty();
        if (!hasData) {
            showTip(kTipCalculating);
        }
    }
    if (hasData) {
        for (size_t i = 0; i < m_parts.RankItems.size(); ++i) {
            ChallengeRankItem& line = *m_parts.RankItems[i];
            line.GetNode().SetActive(i < list.size());
            if (i < list.size()) {
                if (idx == 0) {
                    list[i].Rank = static_cast<int>(i) + 1;
                }
                line.SetData(list[i], idx == 0);
            }
        }
        m_parts.ScrollView->SetActive(true);
        m_parts.TextTip->GetNode().SetActive(false);
    }
    ChallengeRankPlayer mine = challenge.GetMinePlayer();
    for (const ChallengeRankPlayer& entry : list) {
        if (entry.IsMe) {
            mine.Rank = entry.Rank;
            mine.Score = entry.Score;
        }
    }
    m_mineRank = hasData ? mine.Rank : 0;
    const bool mineInLines = mine.Rank >= 1 && mine.Rank <= kLines;
    Node& mineLine = m_parts.MineRankItem->GetNode();
    mineLine.SetActive(hasData && !mineInLines && mine.Rank > 0);
    if (mineLine.ActiveSelf()) {
        m_parts.MineRankItem->SetData(mine, idx == 0);
    }
    if (m_parts.ScrollView->ActiveSelf()) {
        m_parts.ScrollView->SetSize(
            {m_scrollViewSize.x, m_scrollViewSize.y + (mineLine.ActiveSelf() ? 0.0f : kMineLineHeight)});
    }
}

void ChallengeRankDialog::OnRankClick(int /*event*/, const EventParams& params) {
    if (!params || params->size() < 4) {
        return;
    }
    const std::vector<int>& v = *params;
    const int rank = v[0];
    const bool isDay = v[1] != 0;
    const Vec2 from{static_cast<float>(v[2]), static_cast<float>(v[3])};
    ChallengeManager& challenge = Challenge();
    if (!isDay && rank >= 1 && rank <= 3) {
        m_parts.BoxDialog->Show(rank, from, false);
        return;
    }
    const std::vector<TaskRewardItem>& day = challenge.DayRankRewardItems();
    const TaskRewardItem reward =
        isDay ? day[static_cast<size_t>(std::clamp(rank, 1, 4) - 1)] : challenge.BaseWeekRewardItem();
    GoodsCredit::Credit(*DataManager::instance, GoodsInfo{reward.ID, reward.Count, 0},
                        GoodsCredit::ActiveInfiniteEnabled());
    if (isDay) {
        challenge.SetDayRankGot(true);
    } else {
        challenge.SetWeekRankGot(true);
    }
    AudioManager::instance->PlayAudioEffect(AudioEffect::Diamond);
    m_parts.m_goldFly->InitFlyGoldShow(from, m_parts.DiamondIcon->WorldPosition(), [this] {
        WriteDiamonds();
        if (m_refreshHead) {
            m_refreshHead();
        }
    });
}

void ChallengeRankDialog::OnHeadClick(int /*event*/, const EventParams& /*params*/) {
    // The profile panel joins here once the player's profile exists.
}

} // namespace Quenbrook
