#include "game/foundation/audio/AudioManager.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Quenbrook {
namespace {

// The shipped content, not a fixture: every name the manager can play must have its file;
// effects are mono 16-bit WAV (played from memory), music mono Ogg Vorbis (streamed).
TEST(AudioContentTest, EveryEffectShipsAsMonoWaveAndEveryTrackAsMonoVorbis) {
    namespace fs = std::filesystem;
    fs::path persistent = fs::temp_directory_path() / ("quen-audio-content-" + std::to_string(::getpid()));
    AssetStore assets(AssetStore::DefaultShippedDir(), persistent);
    Engine engine{EngineSetup{}};
    AudioManager audio(engine);

    std::vector<std::string> tracks(audio.BgClip().begin(), audio.BgClip().end());
    tracks.insert(tracks.end(), audio.CeBgClip().begin(), audio.CeBgClip().end());
    std::vector<std::string> names = tracks;
    for (auto name : kAudioEffectNames) {
        names.emplace_back(name);
    }
    EXPECT_GE(audio.BgClip().size(), 2u);
    EXPECT_GE(audio.CeBgClip().size(), 2u);
    for (const auto& name : names) {
        auto path = assets.FindSound(name);
        ASSERT_TRUE(path) << name;
        std::ifstream in(*path, std::ios::binary);
        char bytes[64] = {};
        in.read(bytes, sizeof bytes);
        ASSERT_TRUE(in) << name;
        const std::string header(bytes, sizeof bytes);
        auto u16 = [&](size_t at) {
            return static_cast<unsigned char>(header[at]) | (static_cast<unsigned char>(header[at + 1]) << 8);
        };
        if (std::find(tracks.begin(), tracks.end(), name) != tracks.end()) {
            EXPECT_EQ(path->extension(), ".ogg") << name;
            EXPECT_EQ(header.substr(0, 4), "OggS") << name;
            // The identification packet: "\x01vorbis", the version, then the channel count.
            size_t id = header.find("\x01vorbis");
            ASSERT_NE(id, std::string::npos) << name;
            EXPECT_EQ(header[id + 11], 1) << name; // mono
            EXPECT_LT(fs::file_size(*path), 200u * 1024u) << name;
        } else {
            EXPECT_EQ(header.substr(0, 4), "RIFF") << name;
            EXPECT_EQ(header.substr(8, 8), "WAVEfmt ") << name;
            EXPECT_EQ(u16(20), 1) << name; // PCM
            EXPECT_EQ(u16(22), 1) << name; // mono
            EXPECT_EQ(u16(34), 16) << name;
        }
        EXPECT_GT(fs::file_size(*path), 44u + 2000u) << name;
    }
    fs::remove_all(persistent);
}

} // namespace
} // namespace Quenbrook
