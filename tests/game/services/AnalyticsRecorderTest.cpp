#include "game/services/AnalyticsRecorder.h"

#include <fstream>
#include <iterator>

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

TEST(AnalyticsRecorder, PastOneMebibyteTheFileRotatesKeepingOnePreviousFile) {
    StoreTest::TempDir dir;
    const std::filesystem::path path = dir.Path() / AnalyticsRecorder::kFileName;
    const std::filesystem::path previous = dir.Path() / (std::string(AnalyticsRecorder::kFileName) + ".1");
    const std::string padding(1000, 'x');
    int rotations = 0;
    {
        AnalyticsRecorder recorder(dir.Path());
        uint64_t last = 0;
        for (int i = 0; i < 2600; ++i) {
            recorder.RecordEvent("analytics", "e" + std::to_string(i), EventFields{{"pad", padding}});
            const uint64_t size = std::filesystem::file_size(path);
            EXPECT_LE(size, AnalyticsRecorder::kRotateBytes);
            rotations += size < last ? 1 : 0;
            last = size;
        }
    }
    EXPECT_EQ(rotations, 2);
    EXPECT_TRUE(std::filesystem::exists(previous));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / (std::string(AnalyticsRecorder::kFileName) + ".2")));
    // Nothing is lost at a rotation: the previous file ends where the current one starts.
    std::ifstream old(previous), current(path);
    std::string line, lastOld, firstNew;
    while (std::getline(old, line)) {
        lastOld = line;
    }
    std::getline(current, firstNew);
    const int lastOldIndex = std::stoi(nlohmann::json::parse(lastOld)["name"].get<std::string>().substr(1));
    const int firstNewIndex = std::stoi(nlohmann::json::parse(firstNew)["name"].get<std::string>().substr(1));
    EXPECT_EQ(firstNewIndex, lastOldIndex + 1);

    // A later run appends to what is there and rotates as soon as it would pass the limit.
    AnalyticsRecorder again(dir.Path());
    again.RecordEvent("analytics", "later", EventFields::object());
    EXPECT_LE(std::filesystem::file_size(path), AnalyticsRecorder::kRotateBytes);
}

TEST(AnalyticsRecorder, ALinkInPlaceOfTheFileIsReplacedAndItsTargetIsLeftAlone) {
    StoreTest::TempDir dir;
    const std::filesystem::path target = dir.Path() / "settings.db";
    std::ofstream(target) << "save";
    std::filesystem::create_symlink(target, dir.Path() / AnalyticsRecorder::kFileName);
    {
        AnalyticsRecorder recorder(dir.Path());
        recorder.RecordEvent("analytics", "e", EventFields::object());
    }
    std::ifstream in(target);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "save");
    EXPECT_FALSE(std::filesystem::is_symlink(dir.Path() / AnalyticsRecorder::kFileName));
    EXPECT_GT(std::filesystem::file_size(dir.Path() / AnalyticsRecorder::kFileName), 0u);
}

} // namespace
} // namespace Quenbrook
