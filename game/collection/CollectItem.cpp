#include "game/collection/CollectItem.h"

#include <optional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/collection/CollectionRules.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

namespace {
constexpr int kChapterLabelText = 71;
} // namespace

void CollectItem::SetParts(const Parts& parts) {
    RequireParts("CollectItem", {{"DescText", parts.DescText},
                                 {"DoneImage", parts.DoneImage},
                                 {"DoingImage", parts.DoingImage},
                                 {"BgImage", parts.BgImage},
                                 {"FillImage", parts.FillImage},
                                 {"ChapterImage", parts.ChapterImage},
                                 {"LockImage", parts.LockImage}});
    m_parts = parts;
}

void CollectItem::InitWithData(int chapterId, bool isDone, bool isLock) {
    const DataManager& data = *DataManager::instance;
    m_chapterId = chapterId;
    m_isClick = !isLock;
    m_parts.DescText->SetText(LanguageManager::instance->GetTextById(kChapterLabelText) +
                              std::to_string(chapterId));
    const bool current = !isDone && !isLock;
    m_parts.DoneImage->SetActive(isDone);
    m_parts.DoingImage->SetActive(!isDone);
    m_parts.BgImage->SetActive(current);
    m_parts.FillImage->SetFillAmount(
        current ? CollectionRules::ChapterFill(data.CurrentLevel(), data.CurrentOrder()) : 0.0f);
    m_parts.LockImage->SetActive(isLock);
    // A chapter not reached yet keeps its picture a surprise.
    const std::optional<std::string> picture = isLock ? std::nullopt : data.GetShareBgById(chapterId);
    m_parts.ChapterImage->GetNode().SetActive(picture.has_value());
    if (picture) {
        m_parts.ChapterImage->SetPicture(*picture);
    }
}

void CollectItem::OnClickItem() {
    if (!m_isClick) {
        return;
    }
    AudioManager::PlayClick();
    EnumEventSystem::SendEvent(EnumEvent::Collect, EventArgs(m_chapterId));
}

} // namespace Quenbrook
