#include "game/foundation/audio/AudioManager.h"

#include "engine/Engine.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/store/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Quenbrook {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct AudioManagerFixture : ::testing::Test {
    RecordingAudioDevice* device = nullptr;
    MemorySettingsStore* store = nullptr;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AudioManager> audio;

    void SetUp() override {
        audio.reset();
        engine.reset();
        EngineSetup setup;
        setup.seed = 7u;
        auto recorder = std::make_unique<RecordingAudioDevice>();
        device = recorder.get();
        setup.audio = std::move(recorder);
        auto memory = std::make_unique<MemorySettingsStore>();
        store = memory.get();
        setup.store = std::move(memory);
        engine = std::make_unique<Engine>(std::move(setup));
        audio = std::make_unique<AudioManager>(*engine);
    }

    // One main-loop frame as the game runs it: the manager's look at the player, then the engine
    // (whose sound device lets simulated time pass).
    void Frame(float dt = kFrame) {
        audio->Update(dt);
        engine->Step(dt);
    }

    // Runs frames and lists each track as it starts (a track restarting counts again).
    std::vector<std::string> TracksStartedOver(float seconds) {
        std::vector<std::string> started;
        std::optional<std::string> last = device->CurrentMusic();
        float lastPosition = device->MusicPosition();
        for (float t = 0.0f; t < seconds; t += kFrame) {
            Frame();
            auto now = device->CurrentMusic();
            if (now && (now != last || device->MusicPosition() < lastPosition)) {
                started.push_back(*now);
            }
            last = now;
            lastPosition = device->MusicPosition();
        }
        return started;
    }

    void SetLengths(const std::vector<std::string>& tracks, float seconds) {
        for (const auto& track : tracks) {
            device->SetTrackLength(track, seconds);
        }
    }
};

TEST_F(AudioManagerFixture, IsTheInstanceForItsLife) {
    EXPECT_EQ(AudioManager::instance, audio.get());
    audio.reset();
    EXPECT_EQ(AudioManager::instance, nullptr);
}

TEST_F(AudioManagerFixture, EachEffectPlaysTheClipNamedAfterIt) {
    for (int value = 0; value < kAudioEffectCount; ++value) {
        auto effect = static_cast<AudioEffect>(value);
        audio->PlayAudioEffect(effect);
        EXPECT_EQ(device->TakeEffects(), std::vector<std::string>{std::string(*AudioEffectName(effect))})
            << "value " << value;
    }
    EXPECT_EQ(AudioEffectName(AudioEffect::Click), "Click");
    EXPECT_EQ(AudioEffectName(AudioEffect::PuzzleSuccess), "PuzzleSuccess");

    audio->PlayAudioEffect(static_cast<AudioEffect>(kAudioEffectCount));
    audio->PlayAudioEffect(static_cast<AudioEffect>(-1));
    EXPECT_TRUE(device->TakeEffects().empty());

    // Effects overlap: several in one frame are all played.
    audio->PlaySound("Diamond");
    audio->PlaySoundEffect("Diamond");
    audio->PlayAudioEffect(AudioEffect::Right);
    EXPECT_EQ(device->TakeEffects(), (std::vector<std::string>{"Diamond", "Diamond", "Right"}));
}

TEST_F(AudioManagerFixture, SoundSwitchOffSilencesEveryEffectPathAndIsSaved) {
    EXPECT_TRUE(audio->SoundStatus());
    audio->SetSoundStatus(false);
    EXPECT_EQ(device->StopAllEffectsCount(), 1); // what was still sounding is cut
    audio->PlayAudioEffect(AudioEffect::Click);
    audio->PlaySound("Click");
    audio->PlaySoundEffect("Click");
    EXPECT_TRUE(device->TakeEffects().empty());

    store->DiscardUnsaved(); // a restart keeps only what was saved
    EXPECT_EQ(store->GetInt("SoundStatus", -1), 0);
    audio->SetSoundStatus(true);
    audio->PlayAudioEffect(AudioEffect::Wrong);
    EXPECT_EQ(device->TakeEffects(), std::vector<std::string>{"Wrong"});
    EXPECT_EQ(device->StopAllEffectsCount(), 1);
}

TEST_F(AudioManagerFixture, SwitchesReadOnOnlyForOneAndOutliveTheManager) {
    struct Case {
        std::optional<int> stored;
        bool on;
    };
    for (const Case& c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
        store->DeleteAll();
        if (c.stored) {
            store->SetInt("MusicStatus", *c.stored);
            store->SetInt("SoundStatus", *c.stored);
        }
        EXPECT_EQ(audio->MusicStatus(), c.on) << c.stored.value_or(-1);
        EXPECT_EQ(audio->SoundStatus(), c.on) << c.stored.value_or(-1);
    }

    store->DeleteAll();
    audio->SetMusicStatus(false);
    audio->SetSoundStatus(false);
    store->DiscardUnsaved();
    audio = std::make_unique<AudioManager>(*engine);
    EXPECT_FALSE(audio->MusicStatus());
    EXPECT_FALSE(audio->SoundStatus());
    audio->PlayAudioEffect(AudioEffect::Click);
    audio->PlayBackgroundMusic();
    EXPECT_TRUE(device->TakeEffects().empty());
    EXPECT_FALSE(device->IsMusicPlaying());
}

TEST_F(AudioManagerFixture, NextTrackIsNeverTheOneJustPlayedAndEveryTrackComesUp) {
    struct Case {
        const char* name;
        bool challenge;
        std::vector<std::string> tracks;
    };
    const std::vector<Case> cases = {
        {"normal, three", false, {"A", "B", "C"}},
        {"normal, two", false, {"A", "B"}},
        {"challenge, three", true, {"X", "Y", "Z"}},
    };
    for (const Case& c : cases) {
        SetUp();
        audio->SetBgClip(c.challenge ? std::vector<std::string>{"N1", "N2"} : c.tracks);
        audio->SetCeBgClip(c.challenge ? c.tracks : std::vector<std::string>{"C1", "C2"});
        SetLengths(c.tracks, 0.5f);
        if (c.challenge) {
            audio->PlayBackgroundMusicInCE();
        } else {
            audio->PlayBackgroundMusic();
        }
        std::vector<std::string> order{*device->CurrentMusic()};
        for (const auto& track : TracksStartedOver(200 * 0.5f)) {
            order.push_back(track);
        }

        ASSERT_GE(order.size(), 150u) << c.name;
        std::map<std::string, int> plays;
        for (size_t i = 0; i < order.size(); ++i) {
            ++plays[order[i]];
            if (i > 0) {
                EXPECT_NE(order[i], order[i - 1]) << c.name << " at " << i;
            }
        }
        EXPECT_EQ(plays.size(), c.tracks.size()) << c.name; // only this list, all of it
        for (const auto& track : c.tracks) {
            EXPECT_GT(plays[track], static_cast<int>(order.size() / c.tracks.size() / 2)) << c.name << track;
        }
        EXPECT_FALSE(device->IsMusicLooping());
    }
}

TEST_F(AudioManagerFixture, TheFirstTrackIsDrawnFromTheListAndOneTrackListsStillPlay) {
    audio->SetBgClip({"Solo"});
    device->SetTrackLength("Solo", 0.5f);
    Frame(); // nothing asked for music yet: the automatic choice starts the list
    EXPECT_EQ(device->CurrentMusic(), "Solo");
    EXPECT_EQ(TracksStartedOver(2.1f), (std::vector<std::string>{"Solo", "Solo", "Solo", "Solo"}));
}

TEST_F(AudioManagerFixture, MusicSwitchPausesResumesAndStopsTheAutomaticChoice) {
    audio->PlayBackgroundMusic();
    auto track = device->CurrentMusic();
    ASSERT_TRUE(track);
    EXPECT_NE(std::find(audio->BgClip().begin(), audio->BgClip().end(), *track), audio->BgClip().end());
    TracksStartedOver(1.0f);

    audio->SetMusicStatus(false);
    EXPECT_TRUE(device->IsMusicPaused());
    EXPECT_EQ(device->CurrentMusic(), track);
    EXPECT_TRUE(TracksStartedOver(200.0f).empty()); // paused, and nothing new starts
    EXPECT_EQ(store->GetInt("MusicStatus", -1), 0);

    audio->SetMusicStatus(true);
    EXPECT_TRUE(device->IsMusicPlaying());
    EXPECT_EQ(device->CurrentMusic(), track);
    EXPECT_NEAR(device->MusicPosition(), 1.0f, 0.05f); // carries on where it was paused
}

TEST_F(AudioManagerFixture, WithMusicOffFromTheStartNothingSoundsUntilItIsTurnedOn) {
    store->SetInt("MusicStatus", 0);
    EXPECT_TRUE(TracksStartedOver(5.0f).empty());
    EXPECT_EQ(device->CurrentMusic(), std::nullopt);

    audio->PlayBackgroundMusic(); // the home scene asks: loaded, held
    EXPECT_TRUE(device->IsMusicPaused());
    auto held = device->CurrentMusic();
    audio->PlayMusic("Faith");
    EXPECT_TRUE(device->IsMusicPaused());
    audio->PlayPreMusic();
    EXPECT_EQ(device->CurrentMusic(), held);

    audio->SetMusicStatus(true); // the current normal track starts at once
    EXPECT_TRUE(device->IsMusicPlaying());
    EXPECT_EQ(device->CurrentMusic(), held);
}

TEST_F(AudioManagerFixture, HomeSceneAskingAgainKeepsTheTrackGoing) {
    audio->PlayBackgroundMusic();
    auto track = device->CurrentMusic();
    TracksStartedOver(2.0f);
    audio->PlayBackgroundMusic();
    EXPECT_EQ(device->CurrentMusic(), track);
    EXPECT_NEAR(device->MusicPosition(), 2.0f, 0.05f);
}

TEST_F(AudioManagerFixture, TemporaryTrackHoldsTheAutomaticChoiceAndRestoresWhatPlayedBefore) {
    SetLengths(audio->BgClip(), 5.0f);
    device->SetTrackLength("Faith", 1.0f);
    audio->PlayBackgroundMusic();
    const std::string before = *device->CurrentMusic();

    audio->PlayMusic("Faith");
    EXPECT_EQ(device->CurrentMusic(), "Faith");
    EXPECT_TRUE(audio->HasTemporaryMusic());
    EXPECT_TRUE(TracksStartedOver(3.0f).empty()); // it ended; nothing replaces it on its own
    EXPECT_EQ(device->CurrentMusic(), std::nullopt);

    audio->ReplayMusic("Faith"); // the panel keeps its track going
    EXPECT_EQ(device->CurrentMusic(), "Faith");
    Frame(0.5f);
    audio->ReplayMusic("Faith"); // playing: left alone
    EXPECT_NEAR(device->MusicPosition(), 0.5f, 0.01f);

    audio->PlayPreMusic();
    EXPECT_EQ(device->CurrentMusic(), before);
    EXPECT_TRUE(device->IsMusicPlaying());
    EXPECT_FALSE(audio->HasTemporaryMusic());
    EXPECT_EQ(TracksStartedOver(6.0f).size(), 1u); // and the automatic choice is back
}

TEST_F(AudioManagerFixture, RestoreReturnsToTheTrackBeforeTheFirstTemporaryOne) {
    struct Case {
        const char* name;
        std::vector<std::string> steps; // "play:X", "replay:X", "end"
    };
    const std::vector<Case> cases = {
        {"play", {"play:Faith"}},
        {"play twice", {"play:Faith", "play:Faith"}},
        {"play another", {"play:Faith", "play:Tree"}},
        {"replay after it ended", {"play:Faith", "end", "replay:Faith"}},
        {"replay, ended, replay", {"play:Faith", "end", "replay:Faith", "end", "replay:Faith"}},
    };
    for (const Case& c : cases) {
        SetUp();
        audio->SetBgClip({"A", "B"});
        SetLengths({"A", "B", "Faith", "Tree"}, 1.0f);
        audio->PlayBackgroundMusic();
        const std::string before = *device->CurrentMusic();
        for (const auto& step : c.steps) {
            if (step == "end") {
                Frame(1.5f); // the temporary track runs out
                Frame(0.0f);
                ASSERT_EQ(device->CurrentMusic(), std::nullopt) << c.name;
            } else if (step.rfind("play:", 0) == 0) {
                audio->PlayMusic(step.substr(5));
            } else {
                audio->ReplayMusic(step.substr(7));
            }
        }
        audio->PlayPreMusic();
        EXPECT_EQ(device->CurrentMusic(), before) << c.name;
        EXPECT_TRUE(device->IsMusicPlaying()) << c.name;
    }
}

TEST_F(AudioManagerFixture, PlayPreMusicWithNothingRememberedPlaysTheNormalMusic) {
    audio->PlayPreMusic();
    auto track = device->CurrentMusic();
    ASSERT_TRUE(track);
    EXPECT_NE(std::find(audio->BgClip().begin(), audio->BgClip().end(), *track), audio->BgClip().end());
}

TEST_F(AudioManagerFixture, ChallengeMusicComesFromItsListUntilTheNormalMusicIsAskedFor) {
    SetLengths(audio->BgClip(), 1.0f);
    SetLengths(audio->CeBgClip(), 1.0f);
    audio->PlayBackgroundMusic();
    audio->PlayBackgroundMusicInCE();
    EXPECT_TRUE(audio->IsInCE());
    const std::string first = *device->CurrentMusic();
    std::set<std::string> heard{first};
    for (const auto& track : TracksStartedOver(20.0f)) {
        heard.insert(track);
    }
    EXPECT_EQ(heard, std::set<std::string>(audio->CeBgClip().begin(), audio->CeBgClip().end()));

    // Entering the Challenge scene again starts its remembered track over.
    audio->PlayBackgroundMusicInCE();
    const auto current = device->CurrentMusic();
    Frame(0.5f);
    audio->PlayBackgroundMusicInCE();
    EXPECT_EQ(device->CurrentMusic(), current);
    EXPECT_FLOAT_EQ(device->MusicPosition(), 0.0f);

    audio->PlayBackgroundMusic(); // back home
    EXPECT_FALSE(audio->IsInCE());
    heard = {*device->CurrentMusic()};
    for (const auto& track : TracksStartedOver(20.0f)) {
        heard.insert(track);
    }
    EXPECT_EQ(heard, std::set<std::string>(audio->BgClip().begin(), audio->BgClip().end()));
}

} // namespace
} // namespace Quenbrook
