/*
 * Checks PlainFile against the real file system: what ends up on disk after Open, Write and Close,
 * and what Open reports when it refuses a path. Each case works in its own temporary directory and
 * reads the files back through separate streams.
 */
#include "engine/core/PlainFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/engine/store/StoreTestSupport.h"

namespace Quenbrook {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(PlainFile, ALinkInItsPlaceIsReplacedByAPlainFileAndItsTargetIsLeftAlone) {
    // Both modes must replace the link. Following it would wipe the target under Truncate and add
    // to it under Append.
    for (PlainFile::Mode mode : {PlainFile::Mode::Truncate, PlainFile::Mode::Append}) {
        StoreTest::TempDir dir;
        const fs::path target = dir.Path() / "precious.db";
        const fs::path path = dir.Path() / "game.log";
        WriteText(target, "the player's save");
        fs::create_symlink(target, path);

        PlainFile file;
        std::string why;
        ASSERT_TRUE(file.Open(path, mode, &why)) << why;
        EXPECT_TRUE(file.Write("line\n"));
        // Closed before reading back, so that the line is on disk when a second stream opens the
        // file.
        file.Close();
        EXPECT_EQ(Contents(target), "the player's save");
        EXPECT_FALSE(fs::is_symlink(path));
        EXPECT_TRUE(fs::is_regular_file(path));
        EXPECT_EQ(Contents(path), "line\n");
    }
}

TEST(PlainFile, AppendsToAPlainFileTruncatesOnAskAndRefusesWhatIsNoFile) {
    StoreTest::TempDir dir;
    const fs::path path = dir.Path() / "calls.jsonl";
    WriteText(path, "old\n");
    PlainFile file;
    ASSERT_TRUE(file.Open(path, PlainFile::Mode::Append));
    // Size starts from what the file already holds: 4 bytes of "old\n", then 8 once "new\n" is
    // added.
    EXPECT_EQ(file.Size(), 4u);
    file.Write("new\n");
    EXPECT_EQ(file.Size(), 8u);
    file.Close();
    EXPECT_EQ(Contents(path), "old\nnew\n");
    ASSERT_TRUE(file.Open(path, PlainFile::Mode::Truncate));
    EXPECT_EQ(file.Size(), 0u);
    file.Close();
    EXPECT_EQ(Contents(path), "");

    fs::create_directories(dir.Path() / "folder");
    std::string why;
    // The object was closed above and is used again here. A refused Open leaves it closed, so the
    // Write after it reports failure too.
    EXPECT_FALSE(file.Open(dir.Path() / "folder", PlainFile::Mode::Append, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Write("x"));
}

} // namespace
} // namespace Quenbrook
