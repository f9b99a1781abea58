#include "game/foundation/content/LevelCatalogue.h"

#include <algorithm>

namespace Quenbrook {

const LevelItem* LevelCatalogue::GetLevelData(int nChapter, int nLevel, int nOrder) const {
    if (!m_levelAsset) {
        return nullptr;
    }
    for (const LevelItem& item : m_levelAsset->LevelList) {
        if (item.Chapter == nChapter && item.Level == nLevel && item.Order == nOrder) {
            return &item;
        }
    }
    return nullptr;
}

const LevelItem* LevelCatalogue::GetLevelData(int nID) const {
    if (!m_levelAsset) {
        return nullptr;
    }
    for (const LevelItem& item : m_levelAsset->LevelList) {
        if (item.ID == nID) {
            return &item;
        }
    }
    return nullptr;
}

int LevelCatalogue::MaxChapter() const {
    if (!m_levelAsset || m_levelAsset->LevelList.empty()) {
        return 0;
    }
    return m_levelAsset->LevelList.back().Chapter;
}

std::optional<std::string> LevelCatalogue::GetShareBgById(int nChapter) const {
    if (m_shareBgArray.empty() || nChapter < 1) {
        return std::nullopt;
    }
    return m_shareBgArray[static_cast<size_t>(nChapter - 1) % m_shareBgArray.size()];
}

int LevelCatalogue::GetShareId(int currentChapter) const {
    int n = static_cast<int>(m_shareBgArray.size());
    if (n == 0) {
        return 1; // nothing to cycle through; the first number is the only sensible answer
    }
    // Stored progress can in principle read below 1: keep the remainder non-negative.
    int r = ((currentChapter - 1) % n + n) % n;
    if (r != 0) {
        return r;
    }
    return currentChapter != 1 ? n : 1;
}

std::optional<std::string> LevelCatalogue::ItemSprite(size_t index) const {
    if (index >= m_itemSpriteArray.size()) {
        return std::nullopt;
    }
    return m_itemSpriteArray[index];
}

std::optional<std::string> LevelCatalogue::GetSpriteByItemID(int itemId) const {
    switch (itemId) {
    case 2001:
        return ItemSprite(0);
    case 1001:
        return ItemSprite(1);
    case 1002:
        return ItemSprite(2);
    default:
        return std::nullopt;
    }
}

std::optional<int> LevelCatalogue::DisplayedLevelNumber(int nChapter, int nLevel) const {
    if (const LevelItem* first = GetLevelData(nChapter, nLevel, 1)) {
        return DisplayedLevelNumber(*first);
    }
    return std::nullopt;
}

bool LevelCatalogue::IsNativeImage(const std::string& name) const {
    return std::find(m_nativeImages.begin(), m_nativeImages.end(), name) != m_nativeImages.end();
}

} // namespace Quenbrook
