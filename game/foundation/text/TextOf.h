#pragma once

#include <string>

#include "game/foundation/text/LanguageManager.h"

namespace Quenbrook {

// The text of a key in the active language; the fallback when the key has no text.
inline std::string TextOf(const std::string& key,
                          const std::string& fallback = LanguageManager::MissingText) {
    return LanguageManager::instance->GetTextByKey(key, fallback);
}

} // namespace Quenbrook
