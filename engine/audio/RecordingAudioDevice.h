#pragma once

#include "engine/audio/AudioDevice.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Quenbrook {

// A device with no sound that remembers what the game asked of it, for tests and the headless
// driver. Tracks run on the simulated time handed to Update, so a session's music changes are as
// repeatable as the rest of it.
class RecordingAudioDevice : public IAudioDevice {
public:
    using SoundExists = std::function<bool(const std::string& name)>;

    static constexpr float kDefaultTrackLength = 90.0f;

    RecordingAudioDevice() = default;
    // With a lookup, names it does not know are logged once each, as the real device would.
    explicit RecordingAudioDevice(SoundExists exists);

    void PlayMusic(const std::string& name, bool loop) override;
    void StopMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    std::optional<std::string> CurrentMusic() const override;
    bool IsMusicPlaying() const override;

    void PlayEffect(const std::string& name) override;
    void StopAllEffects() override;

    void SetMusicVolume(float volume) override;
    void SetEffectsVolume(float volume) override;

    void SetMusicFinishedHandler(MusicFinishedHandler handler) override;

    void Update(float dt) override;

    // Effects played since the last call, oldest first; whatever the effects volume was.
    std::vector<std::string> TakeEffects();
    int StopAllEffectsCount() const { return m_stopAllEffectsCount; }

    void SetTrackLength(const std::string& name, float seconds);
    bool IsMusicPaused() const { return m_current.has_value() && m_paused; }
    bool IsMusicLooping() const { return m_current.has_value() && m_loop; }
    // Seconds of the current track heard so far; time spent paused does not count.
    float MusicPosition() const { return m_position; }
    float MusicVolume() const { return m_musicVolume; }
    float EffectsVolume() const { return m_effectsVolume; }

private:
    void CheckExists(const std::string& name);
    float TrackLength(const std::string& name) const;

    SoundExists m_exists;
    std::unordered_set<std::string> m_reportedMissing;
    std::unordered_map<std::string, float> m_trackLengths;
    MusicFinishedHandler m_onMusicFinished;

    std::optional<std::string> m_current;
    bool m_loop = false;
    bool m_paused = false;
    float m_position = 0.0f;

    std::vector<std::string> m_effects;
    int m_stopAllEffectsCount = 0;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
};

} // namespace Quenbrook
