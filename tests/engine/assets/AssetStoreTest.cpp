/*
 * Exercises AssetStore against real files in a temporary folder that holds a shipped tree and a
 * persistent tree. Each test writes the files it needs, builds a store over the two roots, and
 * compares the paths or parsed JSON it returns. A log sink collects what the store reports,
 * because how often a miss is logged is part of the behavior under test. The last test needs no
 * files: it checks the default folders while ScopedEnv changes the process environment and
 * restores it.
 */
#include "engine/assets/AssetStore.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Quenbrook {
namespace {

namespace fs = std::filesystem;

class AssetStoreTest : public ::testing::Test {
protected:
    // The process id separates test processes running at the same time, and the counter separates
    // fixtures within one process. Anything left under that name by an earlier run is deleted
    // first, so each test starts with two empty roots.
    AssetStoreTest() {
        static std::atomic<int> counter{0};
        m_root = fs::temp_directory_path() /
                 ("quen-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(m_root);
        m_shipped = m_root / "content";
        m_persistent = m_root / "data";
        fs::create_directories(m_shipped);
        fs::create_directories(m_persistent);
        m_sink = Log::AddSink([this](const std::string& line) { m_log.push_back(line); });
    }
    // The sink's lambda captures this, so it has to be unregistered before m_log is destroyed.
    ~AssetStoreTest() override {
        Log::RemoveSink(m_sink);
        fs::remove_all(m_root);
    }

    // Creates the parent folders too, so tests can name nested paths directly. An existing file is
    // replaced, which the caching tests use to change content behind the store's back.
    static void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // The lines logged since the last call.
    std::vector<std::string> TakeLog() { return std::exchange(m_log, {}); }

    fs::path m_root, m_shipped, m_persistent;
    std::vector<std::string> m_log;
    int m_sink = 0;
};

TEST_F(AssetStoreTest, ConfigIsParsedOnceAndKept) {
    Write(m_shipped / "config/Assets/PlayerIconConfig.json", R"({"Icons": [1, 2, 3]})");
    AssetStore store(m_shipped, m_persistent);

    const nlohmann::json* config = store.LoadConfig("Assets/PlayerIconConfig");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ((*config)["Icons"].size(), 3u);

    // Later reads come from memory: the same object, whatever happened on disk.
    Write(m_shipped / "config/Assets/PlayerIconConfig.json", R"({"Icons": []})");
    // Compares addresses, not contents: a pointer handed out earlier must stay valid and unchanged
    // across later loads of the same name.
    EXPECT_EQ(store.LoadConfig("Assets/PlayerIconConfig"), config);
    EXPECT_EQ((*config)["Icons"].size(), 3u);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(AssetStoreTest, MissingAndMalformedConfigsAreReportedOnce) {
    Write(m_shipped / "config/FaithDataConfig.json", "{\n  \"Levels\": [1, 2,\n}\n");
    AssetStore store(m_shipped, m_persistent);

    EXPECT_EQ(store.LoadConfig("OnlineRewardConfig"), nullptr);
    EXPECT_EQ(store.LoadConfig("OnlineRewardConfig"), nullptr);
    auto log = TakeLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "[Assets] configuration asset 'OnlineRewardConfig' is missing (" +
                          (m_shipped / "config/OnlineRewardConfig.json").string() + ")");

    // A miss is remembered: the asset set of a run does not change under it.
    Write(m_shipped / "config/OnlineRewardConfig.json", "{}");
    // The file exists by now, but the store answers from the remembered miss. A change here would
    // let one run see an asset both absent and present.
    EXPECT_EQ(store.LoadConfig("OnlineRewardConfig"), nullptr);

    EXPECT_EQ(store.LoadConfig("FaithDataConfig"), nullptr);
    EXPECT_EQ(store.LoadConfig("FaithDataConfig"), nullptr);
    log = TakeLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("'FaithDataConfig' is malformed"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find((m_shipped / "config/FaithDataConfig.json").string()), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("line 3, column 1"), std::string::npos) << log[0];
}

TEST_F(AssetStoreTest, NamesThatWouldLeaveTheFolderAreRefused) {
    // Real files just outside the asset folders, which a careless join would reach.
    Write(m_shipped / "secret.json", R"({"leaked": true})");
    Write(m_shipped / "secret.png", "png");
    Write(m_root / "secret.svg", "svg");
    Write(m_shipped / "config/ok.json", "{}");
    Write(m_shipped / "pictures/ok.png", "png");
    AssetStore store(m_shipped, m_persistent);

    // The entries cover parent steps, an absolute path, backslashes, an empty name, and empty or
    // "." path parts. The explicit length of 12 keeps the characters after the embedded NUL;
    // without it the string would end at "ok", which is a valid name.
    const std::vector<std::string> names = {
        "../secret", "ok/../../secret", "/etc/passwd", "..\\secret", std::string("ok\0../secret", 12),
        "",          "config//ok",      "./ok",        "ok/.",       "../../secret",
    };
    for (const std::string& name : names) {
        // Dumping as JSON escapes the NUL and the backslashes, so a failure message shows the name
        // in full.
        SCOPED_TRACE(nlohmann::json(name).dump());
        EXPECT_EQ(store.LoadConfig(name), nullptr);
        EXPECT_EQ(store.FindPicture(name), std::nullopt);
        EXPECT_EQ(store.FindSound(name), std::nullopt);
        auto log = TakeLog();
        // One refusal for each of the three lookups: config, picture and sound. A name that was
        // merely not found would fail the prefix check below.
        ASSERT_EQ(log.size(), 3u);
        for (const std::string& line : log) {
            EXPECT_EQ(line.rfind("[Assets] refused the ", 0), 0u) << line;
        }
    }
    // Ordinary names still resolve in the same store, so the refusals above are not the result of
    // a store that rejects everything.
    EXPECT_NE(store.LoadConfig("ok"), nullptr);
    EXPECT_TRUE(store.FindPicture("ok").has_value());
}

TEST_F(AssetStoreTest, DownloadedPicturesComeFirstAndSvgBeforePng) {
    // For each case, the files to create, and the path FindPicture must pick, or nullopt when it
    // must find nothing.
    struct Case {
        std::string name;
        std::vector<fs::path> present;
        std::optional<fs::path> expected;
    };
    const fs::path mine = m_persistent / "pictures";
    const fs::path shipped = m_shipped / "pictures";
    // The folder outranks the format: "minepng" has a persistent PNG and a shipped SVG, and the
    // PNG wins. SVG beats PNG only within one folder, as "shipped" shows. Slashes in a name are
    // allowed and lead into subfolders.
    const std::vector<Case> cases = {
        {"all",
         {mine / "all.svg", mine / "all.png", shipped / "all.svg", shipped / "all.png"},
         mine / "all.svg"},
        {"minepng", {mine / "minepng.png", shipped / "minepng.svg"}, mine / "minepng.png"},
        {"shipped", {shipped / "shipped.png", shipped / "shipped.svg"}, shipped / "shipped.svg"},
        {"onlypng", {shipped / "onlypng.png"}, shipped / "onlypng.png"},
        {"CpImages/Spain/q12", {mine / "CpImages/Spain/q12.png"}, mine / "CpImages/Spain/q12.png"},
        {"folder", {shipped / "folder.svg/inside.txt"}, std::nullopt}, // a folder is not a picture
    };
    for (const Case& c : cases) {
        for (const fs::path& path : c.present) {
            Write(path, "x");
        }
    }
    AssetStore store(m_shipped, m_persistent);
    for (const Case& c : cases) {
        EXPECT_EQ(store.FindPicture(c.name), c.expected) << c.name;
    }

    // Drops whatever the table above logged, so that the count below concerns "Nowhere" alone.
    TakeLog();
    EXPECT_EQ(store.FindPicture("Nowhere"), std::nullopt);
    EXPECT_EQ(store.FindPicture("Nowhere"), std::nullopt);
    auto log = TakeLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "[Assets] picture 'Nowhere' not found (looked in " + mine.string() + ", " +
                          shipped.string() + ")");
}

TEST_F(AssetStoreTest, SoundsPreferOggOverWav) {
    Write(m_shipped / "sounds/Click.ogg", "x");
    Write(m_shipped / "sounds/Click.wav", "x");
    Write(m_shipped / "sounds/Win.wav", "x");
    AssetStore store(m_shipped, m_persistent);
    // Both formats exist for "Click", so this shows the preference; "Win" has only a WAV and shows
    // the fallback.
    EXPECT_EQ(store.FindSound("Click"), m_shipped / "sounds/Click.ogg");
    EXPECT_EQ(store.FindSound("Win"), m_shipped / "sounds/Win.wav");
    EXPECT_EQ(store.FindSound("Lose"), std::nullopt);
    auto log = TakeLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("sound 'Lose' not found"), std::string::npos);
}

TEST_F(AssetStoreTest, FontsComeFromContentThenTheSystemAndTheirAbsenceIsAnError) {
    const fs::path system = m_root / "system";
    Write(m_shipped / "fonts/Bold.ttf", "x");
    Write(system / "second-regular.ttf", "x");
    AssetStore store(m_shipped, m_persistent);
    // The first path is never created, so the search has to pass over it and take the second.
    store.SetSystemFonts(FontStyle::Regular, {system / "first-regular.ttf", system / "second-regular.ttf"});
    store.SetSystemFonts(FontStyle::Bold, {system / "second-regular.ttf"});

    EXPECT_EQ(store.FindFont(FontStyle::Bold), m_shipped / "fonts/Bold.ttf");
    EXPECT_EQ(store.FindFont(FontStyle::Regular), system / "second-regular.ttf");
    // Candidates are listed in search order, content before system, and the list does not stop at
    // the first one that exists.
    EXPECT_EQ(store.FontCandidates(FontStyle::Bold),
              (std::vector<fs::path>{m_shipped / "fonts/Bold.ttf", system / "second-regular.ttf"}));
    EXPECT_TRUE(TakeLog().empty());

    // Replaces the earlier system list for this style. No Regular font was written under content
    // either, so nothing is left to find, and asking twice must still log one line.
    store.SetSystemFonts(FontStyle::Regular, {system / "gone.ttf"});
    EXPECT_EQ(store.FindFont(FontStyle::Regular), std::nullopt);
    EXPECT_EQ(store.FindFont(FontStyle::Regular), std::nullopt);
    auto log = TakeLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("error"), std::string::npos);
    // The error has to name every path that was tried, from content and from the system list
    // alike.
    EXPECT_NE(log[0].find((m_shipped / "fonts/Regular.ttf").string()), std::string::npos);
    EXPECT_NE(log[0].find((system / "gone.ttf").string()), std::string::npos);
}

// Sets environment variables for one scope and puts the old values back.
class ScopedEnv {
public:
    // A null value removes the variable. The old value is saved only on the first call for a name;
    // a later call would otherwise record a value set by the test as the one to restore. It is
    // copied into a string because setenv may invalidate the pointer that getenv returned.
    void Set(const char* name, const char* value) {
        if (!m_saved.count(name)) {
            const char* old = std::getenv(name);
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // An empty optional means the variable did not exist before, so it is removed again and not
    // set to an empty string.
    ~ScopedEnv() {
        for (const auto& [name, value] : m_saved) {
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

TEST(AssetStoreDefaults, FoldersFollowTheEnvironment) {
    ScopedEnv env;
    env.Set("QUENBROOK_CONTENT", nullptr);
    EXPECT_EQ(AssetStore::DefaultShippedDir(), fs::path(QUEN_SOURCE_DIR) / "content");
    env.Set("QUENBROOK_CONTENT", "/opt/quen/content");
    EXPECT_EQ(AssetStore::DefaultShippedDir(), fs::path("/opt/quen/content"));

    struct Case {
        const char* dataHome;
        const char* home;
        fs::path expected;
    };
    // An empty or relative XDG_DATA_HOME counts as unset, and the path is then built from HOME. A
    // relative one would otherwise make the data folder depend on the working directory.
    const std::vector<Case> cases = {
        {"/xdg/data", "/home/ana", "/xdg/data/quenbrook"},
        {nullptr, "/home/ana", "/home/ana/.local/share/quenbrook"},
        {"", "/home/ana", "/home/ana/.local/share/quenbrook"},
        {"relative/data", "/home/ana", "/home/ana/.local/share/quenbrook"},
    };
    for (const Case& c : cases) {
        env.Set("XDG_DATA_HOME", c.dataHome);
        env.Set("HOME", c.home);
        EXPECT_EQ(AssetStore::DefaultPersistentDir(), c.expected);
    }
}

} // namespace
} // namespace Quenbrook
