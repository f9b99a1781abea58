#include "game/foundation/text/PlayerTips.h"

#include "engine/core/Log.h"
#include "game/foundation/text/TextOf.h"

namespace Quenbrook::PlayerTips {

namespace {
struct Current {
    const void* owner = nullptr;
    Sink sink;
};

Current& Held() {
    static Current current;
    return current;
}
} // namespace

void SetSink(const void* owner, Sink sink) {
    Held() = Current{owner, std::move(sink)};
}

void ClearSink(const void* owner) {
    if (Held().owner == owner) {
        Held() = Current{};
    }
}

void Float(const std::string& key) {
    FloatText(LanguageManager::instance ? TextOf(key) : key);
}

void FloatText(const std::string& text) {
    if (!Held().sink) {
        Log::Write("[PlayerTips] no tip on screen for: " + text);
        return;
    }
    Held().sink(text);
}

} // namespace Quenbrook::PlayerTips
