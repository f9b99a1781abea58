#include "game/foundation/audio/AudioManager.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Quenbrook {
namespace {

// The shipped content, not a fixture: every name the manager can play must have its file.
TEST(AudioContentTest, EveryEffectAndTrackShipsAsMonoSixteenBitWave) {
    namespace fs = std::filesystem;
    fs::path persistent = fs::temp_directory_path() / ("quen-audio-content-" + std::to_string(::getpid()));
    AssetStore assets(AssetStore::DefaultShippedDir(), persistent);
    Engine engine{EngineSetup{}};
    AudioManager audio(engine);

    std::vector<std::string> names(audio.BgClip().begin(), audio.BgClip().end());
    names.insert(names.end(), audio.CeBgClip().begin(), audio.CeBgClip().end());
    for (auto name : kAudioEffectNames) {
        names.emplace_back(name);
    }
    EXPECT_GE(audio.BgClip().size(), 2u);
    EXPECT_GE(audio.CeBgClip().size(), 2u);
    for (const auto& name : names) {
        auto path = assets.FindSound(name);
        ASSERT_TRUE(path) << name;
        std::ifstream in(*path, std::ios::binary);
        char header[36] = {};
        in.read(header, sizeof header);
        ASSERT_TRUE(in) << name;
        EXPECT_EQ(std::string(header, 4), "RIFF") << name;
        EXPECT_EQ(std::string(header + 8, 8), "WAVEfmt ") << name;
        auto u16 = [&](int at) {
            return static_cast<unsigned char>(header[at]) | (static_cast<unsigned char>(header[at + 1]) << 8);
        };
        EXPECT_EQ(u16(20), 1) << name; // PCM
        EXPECT_EQ(u16(22), 1) << name; // mono
        EXPECT_EQ(u16(34), 16) << name;
        EXPECT_GT(fs::file_size(*path), 44u + 2000u) << name;
    }
    fs::remove_all(persistent);
}

} // namespace
} // namespace Quenbrook
