#include "game/services/ShareLinks.h"

#include <map>

#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace Quenbrook {
namespace {

const ShareLinks::Settings kSettings{"https://quenbrook.example/s", "qb", "qb/index.html"};

TEST(ShareLinks, AddressOfAPageType) {
    const nlohmann::json config = {{"101", "pages/one.html"},
                                   {"102", nlohmann::json::array({"pages/two.html"})},
                                   {"103", 7},
                                   {"104", "/etc/passwd"},
                                   {"105", "a/../../b.html"},
                                   {"106", "a b.html"},
                                   {"107", std::string(257, 'a')},
                                   {"108", nlohmann::json::array()},
                                   {"109", "pages/..hidden/x~y_z-1.html"}};
    struct Case {
        ShareLinks::Settings settings;
        std::optional<nlohmann::json> config;
        std::string pageType;
        std::string expected;
    };
    const ShareLinks::Settings noAppTxt{kSettings.host, "", kSettings.defaultLink};
    const std::vector<Case> cases = {
        {kSettings, config, "101", "https://quenbrook.example/s/pages/one.html"},
        {kSettings, config, "102", "https://quenbrook.example/s/pages/two.html"},
        {kSettings, config, "109", "https://quenbrook.example/s/pages/..hidden/x~y_z-1.html"},
        // Missing, not a page, or not a plain relative path: the app's own page for the type.
        {kSettings, config, "999", "https://quenbrook.example/s/qb/999.html"},
        {kSettings, config, "103", "https://quenbrook.example/s/qb/103.html"},
        {kSettings, config, "104", "https://quenbrook.example/s/qb/104.html"},
        {kSettings, config, "105", "https://quenbrook.example/s/qb/105.html"},
        {kSettings, config, "106", "https://quenbrook.example/s/qb/106.html"},
        {kSettings, config, "107", "https://quenbrook.example/s/qb/107.html"},
        {kSettings, config, "108", "https://quenbrook.example/s/qb/108.html"},
        {kSettings, std::nullopt, "5", "https://quenbrook.example/s/qb/5.html"},
        {noAppTxt, std::nullopt, "5", "https://quenbrook.example/s/qb/index.html"},
        {{"", "qb", "qb/index.html"}, config, "101", ""},
    };
    Random random(7);
    for (const Case& c : cases) {
        EXPECT_EQ(ShareLinks::Build(c.settings, c.config, c.pageType, random), c.expected) << c.pageType;
    }
}

TEST(ShareLinks, OnlyAJsonObjectIsAConfiguration) {
    for (const char* text : {"", "[]", "\"101\"", "12", "{not json", "{}"}) {
        EXPECT_FALSE(ShareLinks::ParseConfig(text).has_value()) << text;
    }
    EXPECT_EQ(ShareLinks::ParseConfig(R"({"101":"a.html"})"), (nlohmann::json{{"101", "a.html"}}));
}

TEST(ShareLinks, AnArrayIsDrawnFromUniformly) {
    const nlohmann::json config = {{"7", {"a.html", "b.html", "c.html"}}};
    Random random(20261225u);
    std::map<std::string, int> seen;
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i) {
        ++seen[ShareLinks::PagePath(config, "7", random)];
    }
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& [page, count] : seen) {
        EXPECT_NEAR(static_cast<double>(count) / kDraws, 1.0 / 3.0, 0.05 / 3.0) << page;
    }
}

} // namespace
} // namespace Quenbrook
