#include "game/faith/panel/FaithPanelSounds.h"

#include <array>
#include <string_view>

#include "game/foundation/audio/AudioManager.h"

namespace Quenbrook::FaithPanelSounds {

namespace {
constexpr std::array<std::string_view, 9> kMembers = {
    "Bgm", "Tap", "PopFly", "BoxOpen", "CardGot", "PopClick", "TreeClick", "TreeLevelUp", "CardCollect",
};
} // namespace

std::string ClipName(FaithAudioType type) {
    const auto index = static_cast<size_t>(type);
    return index < kMembers.size() ? "Faith" + std::string(kMembers[index]) : std::string();
}

void Play(FaithAudioType type) {
    const std::string clip = ClipName(type);
    if (AudioManager::instance && !clip.empty()) {
        AudioManager::instance->PlaySoundEffect(clip);
    }
}

} // namespace Quenbrook::FaithPanelSounds
