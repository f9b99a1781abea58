#pragma once

#include <string>

#include "game/foundation/text/LanguageManager.h"

namespace Quenbrook {

// The text of a key in the active language; the fallback while no language is up (a scene built
// on its own in a test) or when the key has no text.
inline std::string TextOf(const std::string& key,
                          const std::string& fallback = LanguageManager::MissingText) {
    return LanguageManager::instance ? LanguageManager::instance->GetTextByKey(key, fallback) : fallback;
}

} // namespace Quenbrook
