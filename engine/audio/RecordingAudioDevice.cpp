#include "engine/audio/RecordingAudioDevice.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace Quenbrook {

RecordingAudioDevice::RecordingAudioDevice(SoundExists exists) : m_exists(std::move(exists)) {}

void RecordingAudioDevice::PlayMusic(const std::string& name, bool loop) {
    CheckExists(name);
    m_current = name;
    m_loop = loop;
    m_paused = false;
    m_position = 0.0f;
}

void RecordingAudioDevice::StopMusic() {
    m_current.reset();
    m_paused = false;
    m_position = 0.0f;
}

void RecordingAudioDevice::PauseMusic() {
    if (m_current) {
        m_paused = true;
    }
}

void RecordingAudioDevice::ResumeMusic() {
    m_paused = false;
}

std::optional<std::string> RecordingAudioDevice::CurrentMusic() const {
    return m_current;
}

bool RecordingAudioDevice::IsMusicPlaying() const {
    return m_current.has_value() && !m_paused;
}

void RecordingAudioDevice::PlayEffect(const std::string& name) {
    CheckExists(name);
    m_effects.push_back(name);
}

void RecordingAudioDevice::StopAllEffects() {
    ++m_stopAllEffectsCount;
}

void RecordingAudioDevice::SetMusicVolume(float volume) {
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
}

void RecordingAudioDevice::SetEffectsVolume(float volume) {
    m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
}

void RecordingAudioDevice::SetMusicFinishedHandler(MusicFinishedHandler handler) {
    m_onMusicFinished = std::move(handler);
}

void RecordingAudioDevice::Update(float dt) {
    if (!m_current || m_paused) {
        return;
    }
    m_position += dt;
    if (m_loop || m_position < TrackLength(*m_current)) {
        return;
    }
    // Cleared before the handler runs, because the handler usually starts the next track.
    std::string finished = std::move(*m_current);
    StopMusic();
    if (m_onMusicFinished) {
        m_onMusicFinished(finished);
    }
}

std::vector<std::string> RecordingAudioDevice::TakeEffects() {
    return std::exchange(m_effects, {});
}

void RecordingAudioDevice::SetTrackLength(const std::string& name, float seconds) {
    m_trackLengths[name] = seconds;
}

void RecordingAudioDevice::CheckExists(const std::string& name) {
    if (m_exists && !m_exists(name) && m_reportedMissing.insert(name).second) {
        Log::Format("[Audio] sound '{}' not found", name);
    }
}

float RecordingAudioDevice::TrackLength(const std::string& name) const {
    auto it = m_trackLengths.find(name);
    return it != m_trackLengths.end() ? it->second : kDefaultTrackLength;
}

} // namespace Quenbrook
