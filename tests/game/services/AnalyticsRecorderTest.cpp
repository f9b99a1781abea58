#include "game/services/AnalyticsRecorder.h"

#include <fstream>

#include <gtest/gtest.h>

#include "tests/engine/store/StoreTestSupport.h"

namespace Quenbrook {
namespace {

TEST(AnalyticsRecorder, AppendsOneLinePerCallAndHandsEachCallToTheDriverOnce) {
    StoreTest::TempDir dir;
    {
        // A previous run's lines stay in the file.
        AnalyticsRecorder earlier(dir.Path());
        earlier.RecordEvent("analytics", "old:event", EventFields::object());
    }
    AnalyticsRecorder recorder(dir.Path());
    recorder.RecordSetup("social", "init", EventFields::object());
    recorder.RecordEvent("backend", "level_click_hint", EventFields{{"z", "1"}, {"a", "2"}});

    nlohmann::json taken = recorder.Take();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0]["service"], "social");
    EXPECT_EQ(taken[1], (nlohmann::json{{"service", "backend"},
                                        {"kind", "event"},
                                        {"name", "level_click_hint"},
                                        {"fields", {{"z", "1"}, {"a", "2"}}}}));
    EXPECT_TRUE(recorder.Take().empty());

    std::ifstream file(dir.Path() / AnalyticsRecorder::kFileName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2],
              R"({"service":"backend","kind":"event","name":"level_click_hint","fields":{"z":"1","a":"2"}})");
}

TEST(AnalyticsRecorder, WithoutAFolderKeepsCallsInMemoryOnly) {
    AnalyticsRecorder recorder({});
    recorder.RecordEvent("analytics", "login:open", EventFields::object());
    EXPECT_TRUE(recorder.FilePath().empty());
    EXPECT_EQ(recorder.Take().size(), 1u);
}

} // namespace
} // namespace Quenbrook
