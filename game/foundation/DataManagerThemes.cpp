// DataManager's themes (background, buttons, font colours) and the collection gifts.
#include "game/foundation/DataManager.h"

#include <algorithm>

#include "game/foundation/store/PlayerValues.h"

namespace Quenbrook {

namespace V = PlayerValues;

namespace {

template <typename T> const T& Clamped(const std::vector<T>& list, int index) {
    // Callers hand in stored indexes; an index past the list reads its last entry.
    size_t i = index < 0 ? 0 : static_cast<size_t>(index);
    return list[std::min(i, list.size() - 1)];
}

} // namespace

void DataManager::GetGameThemeType(int& backId, int& buttonId, int& fontid) const {
    backId = m_values.Read(V::ThemeBackId);
    buttonId = m_values.Read(V::ThemeButtonId);
    fontid = m_values.Read(V::ThemeFontId);
}

void DataManager::GetGamrThemeFontColor(Color& textColor, Color& outlineColor) const {
    int font = m_values.Read(V::ThemeFontId);
    textColor = Clamped(m_settings.ThemeFontTextColor, font);
    outlineColor = Clamped(m_settings.ThemeFontOutLineColor, font);
}

void DataManager::SetThemeBackId(int id) {
    m_values.Write(V::ThemeBackId, id);
}
void DataManager::SetThemeFontId(int id) {
    m_values.Write(V::ThemeFontId, id);
}
void DataManager::SetThemeButtonId(int id) {
    m_values.Write(V::ThemeButtonId, id);
}

bool DataManager::GetCollectGiftState(int id) const {
    return m_values.Read(V::CollectGiftState(id));
}
void DataManager::SetCollectGiftState(int id) {
    m_values.Write(V::CollectGiftState(id), true);
}

} // namespace Quenbrook
