/*
 * Drives the audio device through real but tiny WAV files, with SDL's dummy driver in place of a
 * sound card. The fixture writes the files, gives the device a lookup from sound name to path and
 * collects log lines, so a test can judge the device by its state, its music-finished calls and
 * its messages. The tests call Update by hand, as a game loop would.
 */
#include "engine/audio/sdl/SdlMixerAudioDevice.h"
#include "engine/audio/sdl/MixerLibrary.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Quenbrook {
namespace {

namespace fs = std::filesystem;

// Shifts the bytes out lowest first, so the result does not depend on the machine's own byte
// order. With two bytes, 0x1234 goes out as 0x34, 0x12.
void WriteLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// A mono 16-bit PCM tone, short enough to end quickly when played as music.
void WriteToneWav(const fs::path& path, int sampleRate, int samples) {
    std::ofstream out(path, std::ios::binary);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples) * 2;
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the fmt chunk, 8 of
    // the data header, then the samples. 1100 samples make 2200 data bytes, so 2236 is written
    // here.
    WriteLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    WriteLittleEndian(out, 16, 4);             // fmt chunk size
    WriteLittleEndian(out, 1, 2);              // PCM
    WriteLittleEndian(out, 1, 2);              // mono
    WriteLittleEndian(out, sampleRate, 4);     // sample rate
    WriteLittleEndian(out, sampleRate * 2, 4); // byte rate
    WriteLittleEndian(out, 2, 2);              // block align
    WriteLittleEndian(out, 16, 2);             // bits per sample
    out.write("data", 4);
    WriteLittleEndian(out, dataBytes, 4);
    for (int i = 0; i < samples; ++i) {
        double value = std::sin(2.0 * 3.14159265358979 * 440.0 * i / sampleRate) * 8000.0;
        // Going through int16 first keeps the sign bits of a negative sample: -2 becomes 0xFFFE.
        // Casting a negative double straight to an unsigned type would be undefined.
        WriteLittleEndian(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)), 2);
    }
}

class SdlMixerAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when its audio starts, so it has to be set before a test builds
        // or opens its device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id and the test name together keep test processes running side by side out
        // of each other's files.
        m_dir = fs::temp_directory_path() / ("quen-audio-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
        WriteToneWav(m_dir / "blip.wav", 22050, 1100);  // 50 ms
        WriteToneWav(m_dir / "tone.wav", 22050, 44100); // 2 s
        // The lookup finds this file but it cannot be decoded, which sets it apart from a missing
        // one. The temporary stream closes at the end of the statement, so the text is on disk
        // before a device looks.
        std::ofstream(m_dir / "broken.wav") << "not a sound";
        // The sink holds a pointer to this fixture, so TearDown must remove it before the fixture
        // goes away.
        m_sink = Log::AddSink([this](const std::string& line) { m_lines.push_back(line); });
    }

    void TearDown() override {
        Log::RemoveSink(m_sink);
        // Passing an error code selects the overload that reports failure instead of throwing, so
        // a failed cleanup does not fail the test.
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    // The returned function also holds the fixture pointer and checks the disk on each call. A
    // name without a file gives nullopt, which is how "missing" differs from "broken".
    SdlMixerAudioDevice::SoundLookup Lookup() {
        return [this](const std::string& name) -> std::optional<fs::path> {
            fs::path path = m_dir / (name + ".wav");
            return fs::exists(path) ? std::optional(path) : std::nullopt;
        };
    }

    fs::path m_dir;
    int m_sink = 0;
    std::vector<std::string> m_lines;
};

TEST_F(SdlMixerAudioDeviceTest, PlaysOverlappingEffectsAndNamesEachBadSoundOnce) {
    {
        SdlMixerAudioDevice device(Lookup());
        ASSERT_TRUE(device.IsOpen()) << (m_lines.empty() ? "" : m_lines.front());
        device.SetEffectsVolume(0.5f);
        // More than there are channels: the oldest gives way rather than the newest being lost.
        for (int i = 0; i < SdlMixerAudioDevice::kEffectChannels + 4; ++i) {
            device.PlayEffect("blip");
        }
        device.PlayEffect("missing");
        device.PlayEffect("missing");
        device.PlayEffect("broken");
        device.PlayEffect("broken");
        // Music asks for the same missing name as the effects above. The count of two lines below
        // shows that the once-only report is shared between effects and music.
        device.PlayMusic("missing", false);
        EXPECT_EQ(device.CurrentMusic(), std::nullopt);
        device.StopAllEffects();
        device.Update(0.016f);
    }
    // Checked after the device is destroyed, so a line logged while closing would be counted as
    // well.
    ASSERT_EQ(m_lines.size(), 2u);
    EXPECT_EQ(m_lines[0], "[Audio] sound 'missing' not found");
    EXPECT_NE(m_lines[1].find("cannot decode sound 'broken'"), std::string::npos) << m_lines[1];
    EXPECT_NE(m_lines[1].find("broken.wav"), std::string::npos) << m_lines[1];
}

TEST_F(SdlMixerAudioDeviceTest, ReportsANaturalEndButNotAStopOrAReplacement) {
    SdlMixerAudioDevice device(Lookup());
    ASSERT_TRUE(device.IsOpen());
    std::vector<std::string> finished;
    device.SetMusicFinishedHandler([&](const std::string& name) { finished.push_back(name); });

    // SDL_mixer runs its music hook inside the halt, so these are the cases that must be told apart.
    device.PlayMusic("blip", false);
    // Replacing the track cuts "blip" off, and that must not reach the handler as a natural end.
    device.PlayMusic("tone", false);
    device.Update(0.016f);
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(device.CurrentMusic(), "tone");
    device.StopMusic();
    device.Update(0.016f);
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(device.CurrentMusic(), std::nullopt);

    // The end itself arrives from the audio thread; wait on it, but not forever.
    device.PlayMusic("blip", false);
    EXPECT_TRUE(device.IsMusicPlaying());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The deadline only bounds a failure. The 50 ms track normally ends the loop long before ten
    // seconds are up.
    while (finished.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        device.Update(0.005f);
    }
    EXPECT_EQ(finished, std::vector<std::string>{"blip"});
    EXPECT_EQ(device.CurrentMusic(), std::nullopt);
}

TEST_F(SdlMixerAudioDeviceTest, OpenedLaterStartsWhatTheGameAskedForMeanwhile) {
    SdlMixerAudioDevice device(Lookup(), SdlMixerAudioDevice::OpenWhen::Later);
    EXPECT_FALSE(device.IsOpen());
    std::vector<std::string> finished;
    device.SetMusicFinishedHandler([&](const std::string& name) { finished.push_back(name); });
    device.SetMusicVolume(0.5f);
    device.SetEffectsVolume(0.25f);
    device.PlayEffect("blip"); // nothing to hear yet, and nothing kept for later
    device.PlayMusic("blip", false);
    // Pausing before there is a mixer has to be remembered, or the track would start sounding as
    // soon as the device opens.
    device.PauseMusic();

    device.Open();
    ASSERT_TRUE(device.IsOpen()) << (m_lines.empty() ? "" : m_lines.front());
    const MixerLibrary& mixer = MixerLibrary::Get();
    // Passing -1 reads a volume without changing it. With a maximum of 128, the 0.5 and 0.25 set
    // before opening come out as 64 and 32.
    EXPECT_EQ(mixer.VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(mixer.Volume(0, -1), MIX_MAX_VOLUME / 4);
    EXPECT_EQ(mixer.PausedMusic(), 1);
    EXPECT_EQ(device.CurrentMusic(), "blip");
    EXPECT_FALSE(device.IsMusicPlaying());

    // The track that was waiting is SDL_mixer's now: resumed, it plays to its natural end.
    device.ResumeMusic();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (finished.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        device.Update(0.005f);
    }
    EXPECT_EQ(finished, std::vector<std::string>{"blip"});
    EXPECT_TRUE(m_lines.empty()) << m_lines.front();
}

TEST_F(SdlMixerAudioDeviceTest, WithoutASoundCardStaysSilentAndKeepsTheMusicState) {
    // Once SDL audio is running its driver is already chosen, and the bad name set below would
    // have no effect.
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0) {
        GTEST_SKIP() << "SDL audio is already running in this process";
    }
    setenv("SDL_AUDIODRIVER", "quen-no-such-driver", 1);
    {
        SdlMixerAudioDevice device(Lookup());
        EXPECT_FALSE(device.IsOpen());
        // With no mixer behind it, the device still has to track the current, paused and resumed
        // music, so that game code reading this state behaves as it would with sound.
        device.PlayMusic("blip", false);
        device.PauseMusic();
        EXPECT_EQ(device.CurrentMusic(), "blip");
        EXPECT_FALSE(device.IsMusicPlaying());
        device.ResumeMusic();
        EXPECT_TRUE(device.IsMusicPlaying());
        device.PlayEffect("missing");
        device.SetMusicVolume(0.3f);
        device.Update(0.016f);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // One line in all: the failed opening is reported, while the missing effect adds nothing
    // because sound is off.
    ASSERT_EQ(m_lines.size(), 1u);
    EXPECT_NE(m_lines[0].find("sound is off"), std::string::npos) << m_lines[0];
    // A failed opening must not leave SDL's audio subsystem initialised.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

} // namespace
} // namespace Quenbrook
