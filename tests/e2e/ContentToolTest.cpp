#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "tests/support/DriverProcess.h"

namespace Quenbrook::Testing {
namespace {

struct ToolRun {
    int status;
    std::string output; // standard output and error together
};

ToolRun RunTool(const std::string& args) {
    std::string command = std::string(QUEN_CONTENT_TOOL) + " " + args + " 2>&1";
    ToolRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return run;
    }
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
        run.output.append(buffer, n);
    }
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string LastLine(const std::string& text) {
    std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
    return trimmed.substr(trimmed.find_last_of('\n') + 1);
}

TEST(ContentTool, PassesTheShippedContentAndNamesTheFaultInABrokenCopy) {
    ToolRun shipped = RunTool("validate");
    EXPECT_EQ(shipped.status, 0) << shipped.output;
    EXPECT_EQ(LastLine(shipped.output).rfind("chapters=", 0), 0u) << shipped.output;
    EXPECT_NE(LastLine(shipped.output).find(" online=7"), std::string::npos) << shipped.output;
    // The challenge content's counts come just before.
    EXPECT_NE(
        shipped.output.find("challenge=209 level1=22 level2=61 level3=69 level4=57 names=80\nchapters="),
        std::string::npos)
        << shipped.output;

    auto copy = FreshTempDir("content-copy");
    std::filesystem::copy(std::string(QUEN_SOURCE_DIR) + "/content", copy,
                          std::filesystem::copy_options::recursive);
    auto list = copy / "config" / "LevelConfig_ES.json";
    std::stringstream text;
    text << std::ifstream(list).rdbuf();
    std::string json = text.str();
    // The third question of the first level loses its order.
    size_t at = json.find("\"Order\": 3");
    ASSERT_NE(at, std::string::npos);
    json.replace(at, 10, "\"Order\": 4");
    std::ofstream(list, std::ios::trunc) << json;

    ToolRun broken = RunTool("validate " + copy.string());
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.output.find("LevelConfig_ES.json: record ID 2"), std::string::npos) << broken.output;

    // An avatar price below zero is named too, with the file it is in.
    auto icons = copy / "config" / "Assets" / "PlayerIconConfig.json";
    std::ofstream(icons, std::ios::trunc) << R"({"PlayerIcons": [{"Id": 2, "Chapter": 2, "Diamond": -5}]})";
    ToolRun avatars = RunTool("validate " + copy.string());
    EXPECT_EQ(avatars.status, 1);
    EXPECT_NE(
        avatars.output.find("config/Assets/PlayerIconConfig.json: Id 2 has a negative chapter or price"),
        std::string::npos)
        << avatars.output;

    EXPECT_EQ(RunTool("frobnicate").status, 2);
    std::filesystem::remove_all(copy);
}

} // namespace
} // namespace Quenbrook::Testing
