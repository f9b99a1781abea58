#include "game/foundation/content/GameSettings.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "tests/game/foundation/ContentFixture.h"

namespace Quenbrook {
namespace {

namespace Fx = ContentFixture;

struct Loaded {
    GameSettings settings;
    std::vector<std::string> lines;
};

Loaded LoadFrom(const nlohmann::json& json) {
    Fx::TempDir dir("settings");
    Fx::WriteText(dir.path / "config/GameSettings.json", json.dump());
    AssetStore assets(dir.path, dir.path / "persistent");
    Loaded loaded;
    Log::SetStderrEnabled(false);
    int sink = Log::AddSink([&](const std::string& line) { loaded.lines.push_back(line); });
    loaded.settings = GameSettings::Load(assets);
    Log::RemoveSink(sink);
    Log::SetStderrEnabled(true);
    return loaded;
}

TEST(GameSettings, ValuesOutOfTheirRangeFallBackToTheBuiltInOnesWithOneLineEach) {
    const GameSettings defaults;
    struct Case {
        nlohmann::json json;
        const char* field; // the one refused; null when all are taken
    };
    const Case cases[] = {
        {{{"Deadline", 0}}, "Deadline"},
        {{{"Deadline", -5.5}}, "Deadline"},
        {{{"Deadline", 1e30}}, "Deadline"},
        {{{"PropHintCost", INT_MIN}}, "PropHintCost"},
        {{{"PropTimeCost", -1}}, "PropTimeCost"},
        {{{"PropDeleteCost", 100001}}, "PropDeleteCost"},
        {{{"PropDeleteCost", INT_MAX}}, "PropDeleteCost"},
        {{{"Deadline", 12.5}, {"PropHintCost", 0}, {"PropTimeCost", 100000}, {"PropDeleteCost", 7}}, nullptr},
    };
    for (const Case& c : cases) {
        Loaded loaded = LoadFrom(c.json);
        const GameSettings& s = loaded.settings;
        if (!c.field) {
            EXPECT_TRUE(loaded.lines.empty()) << c.json.dump();
            EXPECT_EQ(s.Deadline, 12.5f);
            EXPECT_EQ(s.PropHintCost, 0);
            EXPECT_EQ(s.PropTimeCost, 100000);
            EXPECT_EQ(s.PropDeleteCost, 7);
            continue;
        }
        ASSERT_EQ(loaded.lines.size(), 1u) << c.json.dump();
        EXPECT_TRUE(loaded.lines[0].starts_with(
            std::string("[GameSettings] config/GameSettings.json: field \"") + c.field + "\" is "))
            << loaded.lines[0];
        EXPECT_TRUE(loaded.lines[0].ends_with("; keeping its built-in value")) << loaded.lines[0];
        EXPECT_EQ(s.Deadline, defaults.Deadline) << c.json.dump();
        EXPECT_EQ(s.PropHintCost, defaults.PropHintCost) << c.json.dump();
        EXPECT_EQ(s.PropTimeCost, defaults.PropTimeCost) << c.json.dump();
        EXPECT_EQ(s.PropDeleteCost, defaults.PropDeleteCost) << c.json.dump();
    }
}

} // namespace
} // namespace Quenbrook
