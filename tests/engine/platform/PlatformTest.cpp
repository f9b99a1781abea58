/*
 * Exercises Platform and the process launcher below it: which addresses may be opened and how they
 * are passed on, how pause and focus changes reach listeners, the network override, and the
 * language derived from a locale. Address tests replace the launcher with a function that records
 * its arguments, so no program is started, while one test starts real processes. Refusals are
 * judged by the return value and the captured log together.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Log.h"
#include "engine/platform/ProcessLauncher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Quenbrook {
namespace {

// Collects log lines for as long as it lives. The sink points at this very object, so it must not
// be copied or moved, and the destructor takes the sink away before the lines are gone.
struct CapturedLog {
    CapturedLog() {
        id = Log::AddSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~CapturedLog() { Log::RemoveSink(id); }
    int id;
    std::vector<std::string> lines;
};

TEST(Platform, OpensOnlyTheGamesSchemesAndPassesTheAddressAsOneArgument) {
    struct Case {
        std::string url;
        bool opens;
    };
    // The scheme decides, whatever its letter case, and it must stand at the very start: a leading
    // space or a "-v " is refused, as is "mailto" without its colon. Shell characters after an
    // accepted scheme are no reason to refuse. The explicit length 11 in the last row keeps the
    // zero byte and the "b" after it, which a plain literal would lose.
    const std::vector<Case> cases = {
        {"https://quenbrook.example/privacy", true},
        {"http://x; rm -rf /", true},
        {"HTTPS://QUENBROOK.EXAMPLE", true},
        {"mailto:help@quenbrook.example?subject=PLAYER_FEEDBACK&body=%0A%0AVersion", true},
        {"market://details?id=com.quenbrook.trivia", true},
        {"http://x' \"$(reboot)\" `id` | cat", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://quenbrook.example/", false},
        {"intent://scan/#Intent;end", false},
        {"httpx://quenbrook.example", false},
        {"-v http://quenbrook.example", false},
        {" https://quenbrook.example", false},
        {"mailto", false},
        {"", false},
        {std::string("https://a\0b", 11), false},
    };
    std::vector<std::vector<std::string>> launched;
    Platform platform([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    CapturedLog log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        launched.clear();
        log.lines.clear();
        // A refused address must leave the last opened one as it was, so the value is noted before
        // the call.
        std::string before = platform.LastOpenedUrl();
        EXPECT_EQ(platform.OpenUrl(c.url), c.opens);
        if (c.opens) {
            ASSERT_EQ(launched.size(), 1u);
            // The whole address is a single argument, with no shell in between, so characters such
            // as ";" and "$(" reach the opener as plain text.
            EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url}));
            EXPECT_EQ(platform.LastOpenedUrl(), c.url);
            EXPECT_TRUE(log.lines.empty());
        } else {
            EXPECT_TRUE(launched.empty());
            EXPECT_EQ(platform.LastOpenedUrl(), before);
            ASSERT_EQ(log.lines.size(), 1u);
            // Searching backwards from position 0 can only match at the start, so this tests for a
            // prefix.
            EXPECT_EQ(log.lines[0].rfind("[Platform] refused", 0), 0u);
        }
    }

    // An opener that fails to start is reported to the caller.
    platform.SetLauncher([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(platform.OpenUrl("https://quenbrook.example"));
}

TEST(Platform, LaunchesProgramsWithoutAShell) {
    // A shell would run the "$(touch pwned)" part and create a differently named file. The marker
    // appears under this exact name only if the text is passed through untouched.
    auto marker = std::filesystem::temp_directory_path() /
                  ("quen-launch-" + std::to_string(::getpid()) + " $(touch pwned)");
    std::filesystem::remove(marker);
    ASSERT_TRUE(LaunchProcess({"touch", marker.string()}));
    // A successful launch means that the program has started, not that it has finished, so the
    // file may take a moment to appear.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!std::filesystem::exists(marker) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(std::filesystem::exists(marker));
    std::filesystem::remove(marker);

    CapturedLog log;
    // A program that cannot be found has to be reported by the call itself, with one log line,
    // although the launch does not wait for programs to end.
    EXPECT_FALSE(LaunchProcess({"quenbrook-no-such-program"}));
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_FALSE(LaunchProcess({}));
}

TEST(Platform, PauseAndFocusListenersRunInOrderAndDieWithTheirOwner) {
    Platform platform([](const std::vector<std::string>&) { return true; });
    std::vector<std::string> heard;
    auto gone = std::make_shared<int>(0);
    auto living = std::make_shared<int>(0);
    int late = 0;

    platform.AddPauseListener([&](bool p) { heard.push_back(std::string("first:") + (p ? "1" : "0")); });
    platform.AddPauseListener([&](bool) { heard.push_back("gone"); }, gone);
    // Declared ahead of the listener that removes it and filled in further down. The listener
    // reads it by reference, so it sees the real handle when it runs.
    int removed = 0;
    platform.AddPauseListener([&](bool) {
        heard.push_back("remover");
        platform.RemovePauseListener(removed);
        platform.AddPauseListener([&](bool) { ++late; });
    });
    removed = platform.AddPauseListener([&](bool) { heard.push_back("removed"); });
    platform.AddPauseListener([&](bool) { heard.push_back("owned"); }, living);
    platform.AddFocusListener([&](bool f) { heard.push_back(std::string("focus:") + (f ? "1" : "0")); });
    gone.reset();

    // "gone" is skipped because its owner has ended, and "removed" because the listener before it
    // takes it out during this same notification.
    platform.NotifyPause(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:1", "remover", "owned"}));
    EXPECT_EQ(late, 0); // added during the notification: hears the next one
    EXPECT_TRUE(platform.IsPaused());

    heard.clear();
    platform.NotifyFocus(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"focus:0"}));
    EXPECT_FALSE(platform.HasFocus());

    heard.clear();
    living.reset();
    platform.NotifyPause(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:0", "remover"}));
    // Each notification adds one more late listener. The second calls the one added by the first,
    // but not the one it adds itself, so the count is 1 and not 2.
    EXPECT_EQ(late, 1);
}

TEST(Platform, NetworkOverrideWinsUntilCleared) {
    Platform platform;
    bool real = platform.IsNetworkReachable();
    // False is an override in its own right, distinct from nullopt, which hands the answer back to
    // the real network state.
    platform.SetNetworkOverride(false);
    EXPECT_FALSE(platform.IsNetworkReachable());
    platform.SetNetworkOverride(true);
    EXPECT_TRUE(platform.IsNetworkReachable());
    platform.SetNetworkOverride(std::nullopt);
    EXPECT_EQ(platform.IsNetworkReachable(), real);
}

TEST(Platform, DeviceLanguageComesFromTheLocale) {
    // The language part decides in either letter case, and region, encoding and modifier are
    // ignored. It has to match as a whole: "esperanto" begins with "es" but is not taken for
    // Spanish. Unlisted languages, "C", "POSIX" and an empty locale come out as English.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"es_ES.UTF-8", "Spanish"},  {"es", "Spanish"},
        {"en_GB.UTF-8", "English"},  {"de_DE@euro", "German"},
        {"fr_CA", "French"},         {"pt_BR.UTF-8", "Portuguese"},
        {"ru_RU.KOI8-R", "Russian"}, {"ro_RO", "Romanian"},
        {"ar_EG.UTF-8", "Arabic"},   {"it_IT", "Italian"},
        {"ja_JP.eucJP", "Japanese"}, {"ES_es", "Spanish"},
        {"C.UTF-8", "English"},      {"POSIX", "English"},
        {"nl_NL", "English"},        {"", "English"},
        {"esperanto", "English"},
    };
    for (const auto& [locale, name] : cases) {
        EXPECT_EQ(DeviceInfo::LanguageFromLocale(locale), name) << locale;
    }

    DeviceInfo device = Platform().Device();
    EXPECT_EQ(device.packageId, "com.quenbrook.trivia");
    EXPECT_FALSE(device.appVersion.empty());
    EXPECT_FALSE(device.deviceName.empty());
    EXPECT_FALSE(device.deviceModel.empty());
}

} // namespace
} // namespace Quenbrook
