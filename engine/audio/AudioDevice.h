#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Quenbrook {

// What the game's audio manager plays through: one music track at a time and any number of
// overlapping one-shot effects, both named as the content names them. The device never decides
// whether sound is wanted; the game honours its own switches before it calls in.
class IAudioDevice {
public:
    using MusicFinishedHandler = std::function<void(const std::string& name)>;

    virtual ~IAudioDevice() = default;

    // Replaces whatever track is current, paused or not.
    virtual void PlayMusic(const std::string& name, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    // The current track, paused or not; nullopt once stopped or ended.
    virtual std::optional<std::string> CurrentMusic() const = 0;
    // A track is current and not paused.
    virtual bool IsMusicPlaying() const = 0;

    virtual void PlayEffect(const std::string& name) = 0;
    virtual void StopAllEffects() = 0;

    // 0 is silent, 1 is full; values outside are clamped.
    virtual void SetMusicVolume(float volume) = 0;
    virtual void SetEffectsVolume(float volume) = 0;

    // Runs on the main thread, from Update, when a track played without looping reaches its end
    // by itself. Stopping or replacing a track never reports it, so the handler may safely start
    // the next track.
    virtual void SetMusicFinishedHandler(MusicFinishedHandler handler) = 0;

    // Once per frame from the main loop.
    virtual void Update(float dt) = 0;
};

} // namespace Quenbrook
