/*
 * Checks where NativeActivity puts the picture album and which files it agrees to write there. The
 * folder rules are tested through a lookup function built from a map, so they do not touch the
 * process environment. The save tests go through the native calls, which do read it, so their
 * fixture points XDG_PICTURES_DIR at a temporary folder and puts the old value back afterwards.
 */
#include "game/services/native/NativeActivity.h"

#include <cstdlib>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "engine/core/FileBytes.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace Quenbrook {
namespace {

using StoreTest::TempDir;

// The returned function owns the map, so it may outlive the caller's. A name that is not in the
// map answers nullopt, which means unset and not empty.
NativeActivity::Environment EnvironmentOf(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const std::string& name) -> std::optional<std::string> {
        auto it = values.find(name);
        return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
}

TEST(NativeActivity, TheAlbumFolderFollowsTheUsersPicturesFolder) {
    TempDir config;
    std::ofstream(config.Path() / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                    << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                    << "XDG_PICTURES_DIR=\"$HOME/Imágenes\"\n";
    TempDir absolute;
    std::ofstream(absolute.Path() / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"/srv/fotos\"\n";
    const std::string cfg = config.Path().string();
    struct Case {
        std::map<std::string, std::string> environment;
        std::string expected;
    };
    // The rows follow the order of precedence: the environment variable beats user-dirs.dirs,
    // which beats ~/Pictures. An entry from the file has its $HOME expanded, and an absolute one
    // is taken as it stands.
    const std::vector<Case> cases = {
        {{{"HOME", "/home/ana"}, {"XDG_PICTURES_DIR", "/data/pics"}, {"XDG_CONFIG_HOME", cfg}},
         "/data/pics/Quenbrook"},
        {{{"HOME", "/home/ana"}, {"XDG_CONFIG_HOME", cfg}}, "/home/ana/Imágenes/Quenbrook"},
        {{{"HOME", "/home/ana"}, {"XDG_CONFIG_HOME", absolute.Path().string()}}, "/srv/fotos/Quenbrook"},
        {{{"HOME", "/home/ana"}, {"XDG_CONFIG_HOME", "/nowhere"}}, "/home/ana/Pictures/Quenbrook"},
        // Without XDG_CONFIG_HOME the file is looked for in ~/.config.
        {{{"HOME", config.Path().parent_path().string()}},
         (config.Path().parent_path() / "Pictures" / "Quenbrook").string()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NativeActivity::AlbumFolder(EnvironmentOf(c.environment)).string(), c.expected);
    }
}

struct AlbumFixture : ::testing::Test {
    TempDir pictures;
    std::optional<std::string> saved;
    AlbumFixture() {
        const char* old = std::getenv("XDG_PICTURES_DIR");
        if (old) {
            // Copied into a string, because setenv may invalidate the pointer getenv gave.
            saved = old;
        }
        setenv("XDG_PICTURES_DIR", pictures.Path().c_str(), 1);
    }
    ~AlbumFixture() override {
        if (saved) {
            setenv("XDG_PICTURES_DIR", saved->c_str(), 1);
        } else {
            // A variable that was not set before has to be removed; setting it to an empty text
            // would leave it defined for later tests.
            unsetenv("XDG_PICTURES_DIR");
        }
    }
};

TEST_F(AlbumFixture, APictureIsWrittenOnlyInsideTheAlbum) {
    const std::string album = NativeActivity::nativeGetAlbumPath();
    ASSERT_EQ(album, (pictures.Path() / "Quenbrook").string());
    // Asking for the path also creates the folder, which the saves below rely on.
    EXPECT_TRUE(std::filesystem::is_directory(album));
    EXPECT_EQ(NativeActivity::nativeSaveImageToAlbum(album + "/a.png", "png-bytes", 100), 0);
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(album + "/a.png", bytes));
    EXPECT_EQ(bytes, "png-bytes");
    // In turn: beside the album, climbing out with "..", in a subfolder, no file name, and a
    // relative path.
    for (const std::string& outside : {pictures.Path().string() + "/b.png", album + "/../c.png",
                                       album + "/sub/d.png", album + "/", std::string("e.png")}) {
        EXPECT_EQ(NativeActivity::nativeSaveImageToAlbum(outside, "x", 100), -1) << outside;
    }
    // The return code alone would not show that nothing was written.
    EXPECT_FALSE(std::filesystem::exists(pictures.Path() / "b.png"));
    EXPECT_FALSE(std::filesystem::exists(pictures.Path() / "c.png"));
}

TEST_F(AlbumFixture, AFailedWriteLeavesNoFileThatPassesForSaved) {
    const std::string album = NativeActivity::nativeGetAlbumPath();
    // The name is taken by a folder: the write fails and nothing of the picture is left.
    std::filesystem::create_directories(album + "/busy.png/inner");
    EXPECT_EQ(NativeActivity::nativeSaveImageToAlbum(album + "/busy.png", "png-bytes", 100), -1);
    EXPECT_TRUE(std::filesystem::is_directory(album + "/busy.png"));
    // Walking the whole album also catches a partial file left under some other name.
    for (const auto& entry : std::filesystem::directory_iterator(album)) {
        EXPECT_EQ(entry.path().filename(), "busy.png");
    }
}

} // namespace
} // namespace Quenbrook
