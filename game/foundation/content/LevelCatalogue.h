#pragma once

#include "game/foundation/content/LevelItem.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quenbrook {

// The question bank in use and the picture lists that go with it. Lookups are
// linear scans in list order, so of two equal records the earlier one wins.
// Pictures are picture names for the asset store.
class LevelCatalogue {
public:
    // Null until the level list is known; replaced when a newer level pack arrives.
    void SetLevelAsset(std::shared_ptr<const LevelConfig> asset) { m_levelAsset = std::move(asset); }
    const std::shared_ptr<const LevelConfig>& LevelAsset() const { return m_levelAsset; }

    // Null when no record matches or no list is set; callers read a null as "the
    // level (or chapter) is over".
    const LevelItem* GetLevelData(int nChapter, int nLevel, int nOrder) const;
    const LevelItem* GetLevelData(int nID) const;
    // The chapter of the last record; 0 without a list or with an empty one.
    int MaxChapter() const;

    // One share picture per chapter, reused cyclically; none without pictures or
    // for a chapter below 1.
    std::optional<std::string> GetShareBgById(int nChapter) const;
    // The 1-based number of the share picture of the chapter just finished.
    int GetShareId(int currentChapter) const;
    // 2001 diamonds, 1001 extra time, 1002 hint; none for other goods.
    std::optional<std::string> GetSpriteByItemID(int itemId) const;

    // The level number shown to the player: the ID of the level's first question / 3 + 1.
    static int DisplayedLevelNumber(const LevelItem& firstQuestion) { return firstQuestion.ID / 3 + 1; }
    // The same for a chapter and level; none when the level has no order-1 question.
    std::optional<int> DisplayedLevelNumber(int nChapter, int nLevel) const;

    const std::vector<std::string>& ShareBgArray() const { return m_shareBgArray; }
    void SetShareBgArray(std::vector<std::string> pictures) { m_shareBgArray = std::move(pictures); }
    // Entry 0 diamonds, entry 1 extra time, entry 2 hint.
    const std::vector<std::string>& ItemSpriteArray() const { return m_itemSpriteArray; }
    void SetItemSpriteArray(std::vector<std::string> pictures) { m_itemSpriteArray = std::move(pictures); }
    // Level pictures that ship inside the app and are never downloaded.
    const std::vector<std::string>& NativeImages() const { return m_nativeImages; }
    void SetNativeImages(std::vector<std::string> names) { m_nativeImages = std::move(names); }
    bool IsNativeImage(const std::string& name) const;

private:
    std::optional<std::string> ItemSprite(size_t index) const;

    std::shared_ptr<const LevelConfig> m_levelAsset;
    std::vector<std::string> m_shareBgArray;
    std::vector<std::string> m_itemSpriteArray;
    std::vector<std::string> m_nativeImages;
};

} // namespace Quenbrook
