/*
 * Checks the audio device that keeps a record of what it is asked to play, with time that moves
 * only through Update. Music is a single current track with a position, a length set by the test
 * and a handler called when it runs out. Effects are names that pile up until TakeEffects removes
 * them. The fixture's handler stores finished tracks in m_finished, so a test can tell a natural
 * end from a stop or a replacement.
 */
#include "engine/audio/RecordingAudioDevice.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quenbrook {
namespace {

class RecordingAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_device.SetMusicFinishedHandler([this](const std::string& name) { m_finished.push_back(name); });
    }

    RecordingAudioDevice m_device;
    std::vector<std::string> m_finished;
};

TEST_F(RecordingAudioDeviceTest, ATrackEndsByItselfOnlyAfterItsLengthOfUnpausedTime) {
    m_device.SetTrackLength("theme", 2.0f);
    m_device.PlayMusic("theme", false);
    // The unpaused time adds up to 1.5 + 0.4 = 1.9 s, just short of the 2 s length, and the last
    // 0.2 s crosses it. The 10 s spent paused must not count.
    m_device.Update(1.5f);
    m_device.PauseMusic();
    EXPECT_FALSE(m_device.IsMusicPlaying());
    EXPECT_EQ(m_device.CurrentMusic(), "theme"); // a paused track is still the current one
    m_device.Update(10.0f);
    m_device.ResumeMusic();
    m_device.Update(0.4f);
    EXPECT_TRUE(m_finished.empty());
    EXPECT_TRUE(m_device.IsMusicPlaying());

    m_device.Update(0.2f);
    EXPECT_EQ(m_finished, std::vector<std::string>{"theme"});
    EXPECT_EQ(m_device.CurrentMusic(), std::nullopt);
    EXPECT_FALSE(m_device.IsMusicPlaying());
    // Once ended, the track is no longer current, so further time cannot report it again.
    m_device.Update(5.0f);
    EXPECT_EQ(m_finished.size(), 1u);
}

TEST_F(RecordingAudioDeviceTest, StoppingReplacingAndLoopingNeverReportAnEnd) {
    m_device.SetTrackLength("a", 1.0f);
    m_device.SetTrackLength("b", 1.0f);

    m_device.PlayMusic("a", false);
    m_device.Update(0.9f);
    m_device.PlayMusic("b", false); // replaces "a" and starts from the beginning
    EXPECT_EQ(m_device.CurrentMusic(), "b");
    // Had "b" inherited the position of "a", 0.9 + 0.9 would pass its length of 1 s and report an
    // end.
    m_device.Update(0.9f);
    m_device.StopMusic();
    EXPECT_EQ(m_device.CurrentMusic(), std::nullopt);
    m_device.Update(100.0f);

    m_device.PlayMusic("a", true);
    // A hundred full lengths, each landing exactly on the loop point, where an end would be
    // reported if looping were not checked.
    for (int i = 0; i < 100; ++i) {
        m_device.Update(1.0f);
    }
    EXPECT_TRUE(m_finished.empty());
    EXPECT_EQ(m_device.CurrentMusic(), "a");
    EXPECT_TRUE(m_device.IsMusicLooping());

    // A pause does not survive the track it was made on.
    m_device.PauseMusic();
    m_device.PlayMusic("b", false);
    EXPECT_TRUE(m_device.IsMusicPlaying());
}

TEST_F(RecordingAudioDeviceTest, UnknownTracksLastTheDefaultLength) {
    m_device.PlayMusic("unlisted", false);
    // Stops half a second before the default length; the next update of one second goes half a
    // second past it.
    m_device.Update(RecordingAudioDevice::kDefaultTrackLength - 0.5f);
    EXPECT_TRUE(m_finished.empty());
    m_device.Update(1.0f);
    EXPECT_EQ(m_finished, std::vector<std::string>{"unlisted"});
}

TEST_F(RecordingAudioDeviceTest, TheFinishedHandlerCanStartTheNextTrack) {
    m_device.SetTrackLength("first", 1.0f);
    m_device.SetTrackLength("second", 1.0f);
    // Replaces the fixture's handler, so it has to record the name itself. It calls PlayMusic from
    // inside Update, which means the device must have finished with the old track before calling
    // it; clearing the state afterwards would wipe out the new one.
    m_device.SetMusicFinishedHandler([this](const std::string& name) {
        m_finished.push_back(name);
        m_device.PlayMusic(name == "first" ? "second" : "first", false);
    });
    m_device.PlayMusic("first", false);
    m_device.Update(1.0f);
    EXPECT_EQ(m_device.CurrentMusic(), "second");
    EXPECT_TRUE(m_device.IsMusicPlaying());
    // The new track starts at zero and takes nothing from the update that ended the previous one.
    EXPECT_EQ(m_device.MusicPosition(), 0.0f);
    m_device.Update(0.5f);
    m_device.Update(0.5f);
    EXPECT_EQ(m_finished, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(m_device.CurrentMusic(), "first");
}

TEST_F(RecordingAudioDeviceTest, EffectsAreTakenInOrderOnceEvenWhenSilent) {
    m_device.PlayEffect("click");
    m_device.PlayEffect("right");
    m_device.PlayEffect("click");
    EXPECT_EQ(m_device.TakeEffects(), (std::vector<std::string>{"click", "right", "click"}));
    EXPECT_TRUE(m_device.TakeEffects().empty());

    // Volume does not affect recording, so tests can check effects even with the sound turned
    // down.
    m_device.SetEffectsVolume(0.0f);
    m_device.PlayEffect("wrong");
    EXPECT_EQ(m_device.TakeEffects(), std::vector<std::string>{"wrong"});
    EXPECT_EQ(m_device.EffectsVolume(), 0.0f);

    // Volumes are clamped to the range 0 to 1: 1.5 becomes 1 and -0.5 becomes 0.
    m_device.SetMusicVolume(1.5f);
    EXPECT_EQ(m_device.MusicVolume(), 1.0f);
    m_device.SetMusicVolume(-0.5f);
    EXPECT_EQ(m_device.MusicVolume(), 0.0f);
}

TEST(RecordingAudioDevice, LogsEachMissingSoundOnceAndStillRecordsIt) {
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](const std::string& line) { lines.push_back(line); });
    // The function passed in tells the device which sounds exist; here only "click" does.
    RecordingAudioDevice device([](const std::string& name) { return name == "click"; });
    device.PlayEffect("click");
    device.PlayEffect("boom");
    device.PlayEffect("boom");
    device.PlayMusic("nosuchtrack", true);
    device.PlayMusic("nosuchtrack", true);
    Log::RemoveSink(sink);

    // Four requests for missing sounds give two lines, one per name, and music shares the wording
    // used for effects. Being missing does not stop a sound from being recorded or a track from
    // becoming current.
    EXPECT_EQ(lines, (std::vector<std::string>{"[Audio] sound 'boom' not found",
                                               "[Audio] sound 'nosuchtrack' not found"}));
    EXPECT_EQ(device.TakeEffects(), (std::vector<std::string>{"click", "boom", "boom"}));
    EXPECT_EQ(device.CurrentMusic(), "nosuchtrack");
}

} // namespace
} // namespace Quenbrook
