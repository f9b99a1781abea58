#include "game/profile/AchievementItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/profile/AchievementManager.h"
#include "game/profile/Achievements.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

void AchievementItem::SetParts(const Parts& parts) {
    RequireParts("AchievementItem",
                 {{"Badge", parts.Badge}, {"FillImage", parts.FillImage}, {"ScoreText", parts.ScoreText}});
    m_parts = parts;
}

void AchievementItem::InitWithData(int id) {
    const AchievementManager& manager = *AchievementManager::Instance;
    m_id = id;
    const Achievements::TileView view = Achievements::ViewOf(id, manager.CurrentID(), manager.CurrentScore());
    m_parts.Badge->SetPicture(AchievementManager::AchievementPicture(id, view.Reached));
    m_parts.FillImage->SetFillAmount(view.Fill);
    m_parts.ScoreText->SetText(view.ScoreText);
}

void AchievementItem::OnClickItem() {
    AudioManager::PlayClick();
    EnumEventSystem::SendEvent(EnumEvent::Achievement, EventArgs(m_id));
}

void AchievementLine::SetItems(const std::array<AchievementItem*, kItems>& items) {
    RequireParts("AchievementLine", "AchievementItem", items);
    m_items = items;
}

void AchievementLine::InitWithData(int firstId) {
    for (int i = 0; i < kItems; ++i) {
        m_items[static_cast<size_t>(i)]->InitWithData(firstId + i);
    }
}

} // namespace Quenbrook
