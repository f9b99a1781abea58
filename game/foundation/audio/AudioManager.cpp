#include "game/foundation/audio/AudioManager.h"

#include "engine/Engine.h"

#include <array>
#include <utility>

namespace Quenbrook {

AudioManager::AudioManager(Engine& engine) : m_engine(engine) {
    instance = this;
}

AudioManager::~AudioManager() {
    if (instance == this) {
        instance = nullptr;
    }
}

IAudioDevice& AudioManager::MusicSource() const {
    return m_engine.Audio();
}

IAudioDevice& AudioManager::SoundsSource() const {
    return m_engine.Audio();
}

void AudioManager::PlayAudioEffect(AudioEffect effect) {
    // Indexed by the member's value.
    static constexpr std::array<std::string AudioManager::*, kAudioEffectCount> kClipFields = {
        &AudioManager::ClickClip,         &AudioManager::DialogInClip,
        &AudioManager::RightClip,         &AudioManager::WrongClip,
        &AudioManager::AccountClip,       &AudioManager::DiamondClip,
        &AudioManager::CardOpenClip,      &AudioManager::CardCloseClip,
        &AudioManager::ReceiveRewardClip, &AudioManager::WheelClip,
        &AudioManager::WheelRewardClip,   &AudioManager::InfiniteRightClip,
        &AudioManager::InfiniteWrongClip, &AudioManager::InfiniteAddLifeClip,
        &AudioManager::InfiniteOverClip,  &AudioManager::InfiniteHighClip,
        &AudioManager::TreasureBoxClip,   &AudioManager::PuzzleSuccessClip};
    int value = static_cast<int>(effect);
    if (value < 0 || value >= kAudioEffectCount) {
        return;
    }
    PlaySoundEffect(this->*kClipFields[static_cast<size_t>(value)]);
}

void AudioManager::PlaySoundEffect(const std::string& clip) {
    if (!SoundStatus() || clip.empty()) {
        return;
    }
    SoundsSource().PlayEffect(clip);
}

void AudioManager::PlaySound(const std::string& clip) {
    PlaySoundEffect(clip);
}

void AudioManager::PlayBackgroundMusic() {
    if (isInCE) {
        StopWhenPlaying();
        // Back from the Challenge scene: the tracks that follow come from the normal list again.
        isInCE = false;
    }
    int count = static_cast<int>(m_bgClip.size());
    if (count == 0) {
        return;
    }
    if (m_nBgIndex < 0 || m_nBgIndex >= count) {
        m_nBgIndex = m_engine.GetRandom().Range(0, count);
    }
    LoadAndApplySwitch(m_bgClip[static_cast<size_t>(m_nBgIndex)]);
}

void AudioManager::PlayBackgroundMusicInCE() {
    isInCE = true;
    StopWhenPlaying();
    int count = static_cast<int>(m_ceBgClip.size());
    if (count == 0) {
        return;
    }
    if (m_cBgIndex < 0 || m_cBgIndex >= count) {
        m_cBgIndex = m_engine.GetRandom().Range(0, count);
    }
    LoadAndApplySwitch(m_ceBgClip[static_cast<size_t>(m_cBgIndex)]);
}

void AudioManager::PlayMusic(const std::string& clip) {
    StopWhenPlaying();
    BeginTemporary();
    LoadAndApplySwitch(clip);
}

void AudioManager::ReplayMusic(const std::string& clip) {
    if (MusicSource().IsMusicPlaying()) {
        return;
    }
    BeginTemporary();
    LoadAndApplySwitch(clip);
}

void AudioManager::PlayPreMusic() {
    StopWhenPlaying();
    std::optional<std::string> previous = std::exchange(m_preAudioClip, std::nullopt);
    m_bTemporary = false;
    if (!previous) {
        PlayBackgroundMusic();
        return;
    }
    LoadAndApplySwitch(*previous);
}

bool AudioManager::MusicStatus() const {
    return m_engine.Store().GetInt(kMusicStatusKey, 1) == 1;
}

void AudioManager::SetMusicStatus(bool on) {
    ISettingsStore& store = m_engine.Store();
    store.SetInt(kMusicStatusKey, on ? 1 : 0);
    store.Save();
    PlayBackgroundMusic();
}

bool AudioManager::SoundStatus() const {
    return m_engine.Store().GetInt(kSoundStatusKey, 1) == 1;
}

void AudioManager::SetSoundStatus(bool on) {
    ISettingsStore& store = m_engine.Store();
    store.SetInt(kSoundStatusKey, on ? 1 : 0);
    store.Save();
    if (!on) {
        SoundsSource().StopAllEffects();
    }
}

void AudioManager::Update(float /*deltaSeconds*/) {
    if (m_bTemporary || !MusicStatus() || MusicSource().IsMusicPlaying()) {
        return;
    }
    std::vector<std::string>& list = isInCE ? m_ceBgClip : m_bgClip;
    int& last = isInCE ? m_cBgIndex : m_nBgIndex;
    int count = static_cast<int>(list.size());
    if (count == 0) {
        return;
    }
    last = DrawIndex(count, last);
    m_currentClip = list[static_cast<size_t>(last)];
    MusicSource().PlayMusic(*m_currentClip, false);
}

void AudioManager::LoadAndApplySwitch(const std::string& clip) {
    m_currentClip = clip;
    IAudioDevice& player = MusicSource();
    if (player.CurrentMusic() != clip) {
        player.PlayMusic(clip, false);
        if (!MusicStatus()) {
            // Loaded and waiting for the switch, as a player holding a clip it was not told to play.
            player.PauseMusic();
        }
        return;
    }
    ApplyMusicSwitch();
}

void AudioManager::ApplyMusicSwitch() {
    IAudioDevice& player = MusicSource();
    bool on = MusicStatus();
    if (on && !player.IsMusicPlaying() && m_currentClip) {
        if (player.CurrentMusic() == m_currentClip) {
            player.ResumeMusic();
        } else {
            player.PlayMusic(*m_currentClip, false);
        }
    } else if (!on && player.IsMusicPlaying()) {
        player.PauseMusic();
    }
}

void AudioManager::StopWhenPlaying() {
    IAudioDevice& player = MusicSource();
    if (player.IsMusicPlaying()) {
        player.StopMusic();
    }
}

void AudioManager::BeginTemporary() {
    if (m_bTemporary) {
        return;
    }
    m_bTemporary = true;
    m_preAudioClip = m_currentClip;
}

int AudioManager::DrawIndex(int count, int last) {
    if (count < 2) {
        return 0;
    }
    int index = last;
    while (index == last) {
        index = m_engine.GetRandom().Range(0, count);
    }
    return index;
}

void AudioManager::PlayClick() {
    instance->PlayAudioEffect(AudioEffect::Click);
}

} // namespace Quenbrook
