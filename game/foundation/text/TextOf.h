#pragma once

#include <string>

#include "game/foundation/text/LanguageManager.h"

namespace Quenbrook {

// The text of a key in the active language; the fallback when the key has no text.
inline std::string TextOf(const std::string& key,
                          const std::string& fallback = LanguageManager::MissingText) {
    return LanguageManager::instance->GetTextByKey(key, fallback);
}

// A text with every " X" in it replaced by a blank and the number ("capítulo X" -> "capítulo 5").
inline std::string WithNumber(std::string text, int number) {
    const std::string replacement = " " + std::to_string(number);
    for (size_t at = text.find(" X"); at != std::string::npos;
         at = text.find(" X", at + replacement.size())) {
        text.replace(at, 2, replacement);
    }
    return text;
}

} // namespace Quenbrook
