#include "game/challenge/rank/ChallengeRankItem.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/challenge/ChallengeManager.h"
#include "game/challenge/rank/RankLineText.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/events/EnumEvent.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

namespace {

constexpr int kLines = 10;
constexpr int kMedals = 3;

std::string MedalPicture(int rank) {
    return "Challenge/medal_" + std::to_string(rank);
}

std::string BoxPicture(int rank, bool open) {
    // The week boxes of places 1 to 3 in the gift chests' colours, best first.
    const int chest = 4 - rank;
    return std::string("Tasks/chest_") + (open ? "top_" : "bottom_") + std::to_string(chest);
}

} // namespace

void ChallengeRankItem::SetParts(const Parts& parts) {
    RequireParts("ChallengeRankItem", {{"ImageMedal", parts.ImageMedal},
                                       {"TextRank", parts.TextRank},
                                       {"ImageBox", parts.ImageBox},
                                       {"ImageBoxOpen", parts.ImageBoxOpen},
                                       {"ImageDiamond", parts.ImageDiamond},
                                       {"TextDiamond", parts.TextDiamond},
                                       {"TextNick", parts.TextNick},
                                       {"TextScore", parts.TextScore},
                                       {"ImageMine", parts.ImageMine},
                                       {"ImageUpBg", parts.ImageUpBg},
                                       {"ImageDownBg", parts.ImageDownBg},
                                       {"GiftButton", parts.GiftButton},
                                       {"HeadButton", parts.HeadButton},
                                       {"HeadIcon", parts.HeadIcon}});
    m_parts = parts;
}

void ChallengeRankItem::Bind() {
    m_parts.GiftButton->AddListener([this] { OnClickGift(); });
    m_parts.HeadButton->AddListener([this] { OnClickHead(); });
}

void ChallengeRankItem::SetData(const ChallengeRankPlayer& player, bool isDay) {
    ChallengeManager& challenge = *ChallengeManager::instance;
    m_player = player;
    m_IsDay = isDay;
    m_parts.GiftButton->SetInteractable(false);
    m_parts.HeadButton->SetInteractable(false);
    m_parts.ImageBox->GetNode().SetActive(false);
    m_parts.ImageBoxOpen->GetNode().SetActive(false);
    m_parts.ImageUpBg->SetActive(false);
    m_parts.ImageDownBg->SetActive(false);
    const int rank = player.Rank;
    const std::vector<TaskRewardItem>& day = challenge.DayRankRewardItems();
    auto showDiamonds = [this](int count) {
        m_parts.ImageDiamond->SetActive(true);
        m_parts.TextDiamond->GetNode().SetActive(true);
        m_parts.TextDiamond->SetText("X" + std::to_string(count));
    };

    if (rank >= 1 && rank <= kMedals) {
        m_parts.ImageMedal->GetNode().SetActive(true);
        m_parts.ImageMedal->SetPicture(MedalPicture(rank));
        m_parts.TextRank->GetNode().SetActive(false);
        if (isDay) {
            showDiamonds(day[static_cast<size_t>(rank - 1)].Count);
        } else {
            m_parts.ImageDiamond->SetActive(false);
            m_parts.TextDiamond->GetNode().SetActive(false);
            m_parts.ImageBox->SetPicture(BoxPicture(rank, false));
            m_parts.ImageBoxOpen->SetPicture(BoxPicture(rank, true));
            const bool opened = player.IsMe && challenge.WeekRankGot();
            m_parts.ImageBoxOpen->GetNode().SetActive(opened);
            m_parts.ImageBox->GetNode().SetActive(!opened);
        }
    } else {
        m_parts.ImageMedal->GetNode().SetActive(false);
        m_parts.TextRank->GetNode().SetActive(true);
        m_parts.TextRank->SetText(std::to_string(rank));
        showDiamonds(isDay ? day[std::min<size_t>(3, day.size() - 1)].Count
                           : challenge.BaseWeekRewardItem().Count);
    }

    if (player.IsMe) {
        // The profile panel comes with the player's profile; until then the avatar only shows.
        m_parts.HeadButton->SetInteractable(false);
        if (rank >= 1 && rank <= kLines) {
            const bool claimable =
                isDay ? challenge.Status() == ChallengeStatus::NEXT_DONE && !challenge.DayRankGot()
                      : challenge.Status() == ChallengeStatus::WEEK_DAY && !challenge.WeekRankGot();
            m_parts.GiftButton->SetInteractable(claimable);
        } else {
            m_parts.TextRank->SetText(RankLineText::Place(rank));
            m_parts.ImageMedal->GetNode().SetActive(false);
            m_parts.ImageBox->GetNode().SetActive(false);
            m_parts.ImageDiamond->SetActive(false);
            m_parts.TextDiamond->GetNode().SetActive(false);
            m_parts.ImageUpBg->SetActive(player.Score >= 10);
            m_parts.ImageDownBg->SetActive(player.Score >= 10);
        }
    }

    const Color colour = player.IsMe ? Color::Rgb(0xEFFF42) : Color::Rgb(0xFFFFFF);
    m_parts.TextNick->SetText(player.Nick);
    m_parts.TextNick->SetColor(colour);
    m_parts.TextScore->SetText(std::to_string(player.Score));
    m_parts.TextScore->SetColor(colour);
    m_parts.ImageMine->SetActive(player.IsMe);
    // The avatar's initial stands in for its picture.
    m_parts.HeadIcon->SetText(player.Nick.empty() ? "?" : player.Nick.substr(0, 1));
}

void ChallengeRankItem::OnClickGift() {
    if (!m_player.IsMe) {
        return;
    }
    ChallengeManager& challenge = *ChallengeManager::instance;
    const bool box = !m_IsDay && m_player.Rank >= 1 && m_player.Rank <= kMedals;
    if (m_IsDay) {
        if (challenge.DayRankGot()) {
            return;
        }
        challenge.SetDayRankGot(true);
    } else if (!box) {
        if (challenge.WeekRankGot()) {
            return;
        }
        challenge.SetWeekRankGot(true);
    } else if (challenge.WeekRankGot()) {
        return;
    }
    // A week box is marked claimed when its prize is paid, so a box left unopened comes back.
    if (box) {
        m_parts.ImageBox->GetNode().SetActive(false);
        m_parts.ImageBoxOpen->GetNode().SetActive(true);
    }
    m_parts.GiftButton->SetInteractable(false);
    AudioManager::PlayClick();
    // The event carries the place, the day flag and where the reward flies from; only the
    // player's own line sends it, so the listener knows whose line it is.
    const Vec2 from = m_parts.ImageDiamond->WorldPosition();
    EnumEventSystem::SendEvent(
        EnumEvent::ChallengeRankClick,
        EventArgs(m_player.Rank, m_IsDay ? 1 : 0, static_cast<int>(from.x), static_cast<int>(from.y)));
}

void ChallengeRankItem::OnClickHead() {
    EnumEventSystem::SendEvent(EnumEvent::ChallengeHead);
}

} // namespace Quenbrook
