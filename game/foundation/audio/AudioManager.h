#pragma once

#include "game/foundation/audio/AudioEffect.h"

#include <optional>
#include <string>
#include <vector>

namespace Quenbrook {

class Engine;
class IAudioDevice;

// Background music and sound effects for the whole run. Music is drawn at random from the
// normal or the Challenge list, never the track just played; a panel may put a temporary track
// in front and later bring back what played before. The music and sound switches are player
// settings. Tracks and clips are sound names as the asset store finds them.
//
// Every track plays once, not looped: Update, called every frame, starts the next one when the
// player falls idle, and a temporary track's owner restarts it itself (ReplayMusic).
class AudioManager {
public:
    static inline AudioManager* instance = nullptr;

    static constexpr const char* kMusicStatusKey = "MusicStatus";
    static constexpr const char* kSoundStatusKey = "SoundStatus";

    // Reads the device, the store and the random source from the engine on every use, so a
    // device swapped in later (the window's real one) is the one that plays.
    explicit AudioManager(Engine& engine);
    ~AudioManager();
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    // The normal tracks and the Challenge ("CE") tracks the music is drawn from.
    const std::vector<std::string>& BgClip() const { return m_bgClip; }
    void SetBgClip(std::vector<std::string> tracks) { m_bgClip = std::move(tracks); }
    const std::vector<std::string>& CeBgClip() const { return m_ceBgClip; }
    void SetCeBgClip(std::vector<std::string> tracks) { m_ceBgClip = std::move(tracks); }

    // The music goes to MusicSource, one track at a time; effects to SoundsSource, overlapping.
    // Both are the engine's one audio device.
    IAudioDevice& MusicSource() const;
    IAudioDevice& SoundsSource() const;

    // A value no member has plays nothing.
    void PlayAudioEffect(AudioEffect effect);
    // The click every tap plays.
    static void PlayClick();
    // Once, overlapping, when sound is on.
    void PlaySoundEffect(const std::string& clip);
    void PlaySound(const std::string& clip);

    void PlayBackgroundMusic();
    void PlayBackgroundMusicInCE();

    // A temporary track in front of the current one, now.
    void PlayMusic(const std::string& clip);
    // The same, but only when no music is playing; a panel calls it every frame to keep its
    // track going.
    void ReplayMusic(const std::string& clip);
    // Ends the temporary track and brings back the one before it.
    void PlayPreMusic();

    bool MusicStatus() const;
    // Saved at once; also plays the normal music, started or paused as the switch now says.
    void SetMusicStatus(bool on);
    bool SoundStatus() const;
    // Saved at once; turning it off also cuts the effects still sounding.
    void SetSoundStatus(bool on);

    // Every frame: starts the next track of the active list when the player is idle, music is
    // on and no temporary track is in front.
    void Update(float deltaSeconds);

    bool IsInCE() const { return isInCE; }
    // The track last loaded into the music player, playing, paused or ended; none before any.
    const std::optional<std::string>& CurrentClip() const { return m_currentClip; }
    bool HasTemporaryMusic() const { return m_bTemporary; }

private:
    // Loads a track and starts or pauses it as the music switch says. A track that is already
    // the current one keeps its place rather than starting over.
    void LoadAndApplySwitch(const std::string& clip);
    void ApplyMusicSwitch();
    void StopWhenPlaying();
    // Remembers the track to come back to, unless one is remembered already: a temporary track
    // replacing another temporary one must not become the track to return to.
    void BeginTemporary();
    // A random index into a list of count tracks that differs from last when the list allows.
    int DrawIndex(int count, int last);

    std::vector<std::string> m_bgClip{"MusicNormal1", "MusicNormal2", "MusicNormal3"};
    std::vector<std::string> m_ceBgClip{"MusicChallenge1", "MusicChallenge2"};

    // The effects, by AudioEffect.
    std::string ClickClip{"Click"};
    std::string DialogInClip{"DialogIn"};
    std::string RightClip{"Right"};
    std::string WrongClip{"Wrong"};
    std::string AccountClip{"Account"};
    std::string DiamondClip{"Diamond"};
    std::string CardOpenClip{"CardOpen"};
    std::string CardCloseClip{"CardClose"};
    std::string ReceiveRewardClip{"ReceiveReward"};
    std::string WheelClip{"Wheel"};
    std::string WheelRewardClip{"WheelReward"};
    std::string InfiniteRightClip{"InfiniteRight"};
    std::string InfiniteWrongClip{"InfiniteWrong"};
    std::string InfiniteAddLifeClip{"InfiniteAddLife"};
    std::string InfiniteOverClip{"InfiniteOver"};
    std::string InfiniteHighClip{"InfiniteHigh"};
    std::string TreasureBoxClip{"TreasureBox"};
    std::string PuzzleSuccessClip{"PuzzleSuccess"};

    Engine& m_engine;
    int m_nBgIndex = -1;
    int m_cBgIndex = -1;
    // Challenge mode's music is playing.
    bool isInCE = false;
    // The music player's loaded track; like a real player it keeps it after the track ends.
    std::optional<std::string> m_currentClip;
    // A temporary track is in front; m_preAudioClip is what played before it, if anything did.
    bool m_bTemporary = false;
    std::optional<std::string> m_preAudioClip;
};

} // namespace Quenbrook
