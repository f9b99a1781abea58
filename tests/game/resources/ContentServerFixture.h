#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/assets/PictureDecode.h"
#include "engine/store/SqliteSettingsStore.h"
#include "game/Game.h"
#include "game/foundation/DataManager.h"
#include "game/resources/ResourceUpdate.h"
#include "game/resources/formats/LevelPack.h"
#include "game/resources/formats/ResTableSetting.h"
#include "game/services/SdkManager.h"
#include "tests/engine/store/StoreTestSupport.h"
#include "tests/support/DriverProcess.h"
#include "tests/support/LoopbackServer.h"

namespace Quenbrook::ContentTest {

inline const std::string kApp = "/prod/com.quenbrook.trivia";

// What the content server and the caches hold, made as the pack tool makes it.
inline EDTCommon Scrambler() {
    return EDTCommon(*ResTableFromShipped(AssetStore::DefaultShippedDir()), [] { return uint8_t{5}; });
}
inline std::string Scrambled(const std::vector<uint8_t>& content) {
    Bytes out = Scrambler().EncryptionFile(content, 9);
    return std::string(out.begin(), out.end());
}
inline std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// One chapter whose first question tells which list is playing.
inline std::string OneChapterList(const std::string& firstTips) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < 12; ++i) {
        list.push_back({{"ID", i},
                        {"Chapter", 1},
                        {"Level", i / 3 + 1},
                        {"Order", i % 3 + 1},
                        {"Tips", i == 0 ? firstTips : "¿Pregunta " + std::to_string(i) + "?"},
                        {"Answer", {"Sí", "No"}},
                        {"Diamond", 2},
                        {"ImageTips", i == 1 ? "solo_servidor" : ""}});
    }
    return nlohmann::json{{"LevelList", list}}.dump();
}
inline std::string PackOf(const std::string& list) {
    return Scrambled(LevelPack::Write({{"SpainLevel", Bytes(list)}}));
}

// A small PNG.
inline std::string Png(uint8_t red = 200) {
    DecodedPicture picture{2, 2, std::vector<uint8_t>(16, red)};
    const std::filesystem::path file = Testing::FreshTempDir("png") / "p.png";
    WritePng(file, picture);
    auto bytes = ReadWholeFile(file);
    return std::string(bytes->begin(), bytes->end());
}

inline std::string Manifest(const std::string& version, const std::vector<std::string>& files) {
    return nlohmann::json{{"ResVer", version}, {"ResList", files}}.dump();
}

using Routes = std::map<std::string, std::string>;
using Server = Quenbrook::Test::LoopbackServer;

// One run of the game on a save folder that outlives it, against a loopback content server.
struct GameRun {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Game> game;

    GameRun(const std::filesystem::path& data, const std::string& server, const std::string& backend = "") {
        EngineSetup setup;
        setup.persistentDir = data;
        // The save game outlives the run, as on the device.
        setup.store = std::make_unique<SqliteSettingsStore>(data / "settings.db");
        engine = std::make_unique<Engine>(std::move(setup));
        game = std::make_unique<Game>(*engine, server, backend);
        game->Start();
        engine->Scenes().ApplyPendingLoad();
        Settle();
    }
    ~GameRun() {
        engine->Store().Save();
        game.reset();
    }

    // Frames until every transfer has ended, as the driver plays them.
    void Settle(int frames = 10) {
        for (int i = 0; i < frames; ++i) {
            engine->Http().WaitForInFlight(std::chrono::milliseconds(5000));
            engine->Step(0.05f);
        }
    }
    DataManager& Data() { return *DataManager::instance; }
    std::string FirstTips() { return Data().LevelAsset()->LevelList.front().Tips; }
    size_t Questions() { return Data().LevelAsset()->LevelList.size(); }
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& e : SdkManager::instance->Recorder().Take()) {
            if (e.value("service", "") == "analytics" && e.value("name", "").starts_with("upd:")) {
                names.push_back(e["name"].get<std::string>() + " " + e["fields"].dump());
            }
        }
        return names;
    }
};

} // namespace Quenbrook::ContentTest
