#include <string>

#include <gtest/gtest.h>

#include "game/resources/formats/Manifest.h"
#include "game/resources/formats/ResourcePath.h"
#include "game/services/VersionNumber.h"

namespace Quenbrook::Testing {
namespace {

TEST(ResourcePath, OnlyRelativePathsOfPlainPartsStayInTheirFolder) {
    for (const char* good : {"LvAssets/spainlevel", "a", "a/b/c.d", "A-Z_0.9/x"}) {
        EXPECT_TRUE(IsSafeResourcePath(good)) << good;
    }
    for (const char* bad : {"", "/etc/passwd", "a//b", "a/", "../a", "a/../b", "./a", "a/.", "a\\b", "a b",
                            "ñ", "a:b", "C:/x"}) {
        EXPECT_FALSE(IsSafeResourcePath(bad)) << bad;
    }
    EXPECT_TRUE(IsSafeNamePart(std::string(64, 'a')));
    EXPECT_FALSE(IsSafeNamePart(std::string(65, 'a')));
    EXPECT_FALSE(IsSafeNamePart("a/b"));
}

TEST(Manifest, AnyBadEntryRefusesTheWholeManifestAndIsNamed) {
    std::string why;
    auto manifest = ParseManifest(R"({"ResVer":"3","ResList":["LvAssets/spainlevel","CpImages/a"]})", why);
    ASSERT_TRUE(manifest) << why;
    EXPECT_EQ(*manifest->ResVer, "3");
    EXPECT_EQ(manifest->ResList->size(), 2u);
    EXPECT_TRUE(ParseManifest(R"({"ResVer":"3"})", why)->ResList == std::nullopt);

    struct Case {
        const char* text;
        const char* reason;
    };
    for (const Case& c :
         {Case{"not json", "not a JSON object"}, Case{"[1]", "not a JSON object"},
          Case{R"({"ResVer":3})", "ResVer"}, Case{R"({"ResList":"a"})", "not a list"},
          Case{R"({"ResList":["a",2]})", "entry 1 is not a text"},
          Case{R"({"ResList":["ok","/abs"]})", "entry 1"}, Case{R"({"ResList":["../x"]})", "entry 0"},
          Case{R"({"ResList":["a\\b"]})", "entry 0"}, Case{R"({"ResList":["a//b"]})", "entry 0"}}) {
        why.clear();
        EXPECT_FALSE(ParseManifest(c.text, why)) << c.text;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.text << ": " << why;
    }
}

TEST(VersionNumber, FourWholeNumbersInSixtyFourBitsAndNothingElse) {
    struct Case {
        const char* text;
        std::optional<int64_t> longForm;
        std::optional<int64_t> shortForm;
    };
    for (const Case& c : {
             Case{"1.2.3.4", 1'020'300'004, 10'020'003},
             Case{"0.0.0.0", 0, 0},
             Case{"1.0.0.0", 1'000'000'000, 10'000'000},
             // Past what 32 bits hold: still ordered.
             Case{"3.0.0.0", 3'000'000'000, 30'000'000},
             Case{"99.99.99.99", 99'990'000'000 + 9'900'099, 990'990'099},
             Case{"1.2.3", std::nullopt, std::nullopt},
             Case{"1.2.3.4.5", std::nullopt, std::nullopt},
             Case{"1.2.x.4", std::nullopt, std::nullopt},
             Case{"1..3.4", std::nullopt, std::nullopt},
             Case{"-1.2.3.4", std::nullopt, std::nullopt},
             Case{" 1.2.3.4", std::nullopt, std::nullopt},
             Case{"1.2.3.4 ", std::nullopt, std::nullopt},
             Case{"", std::nullopt, std::nullopt},
             Case{"1.2.3.9999999999", std::nullopt, std::nullopt},
         }) {
        EXPECT_EQ(VersionNumber(c.text, false), c.longForm) << c.text;
        EXPECT_EQ(VersionNumber(c.text, true), c.shortForm) << c.text;
    }
    EXPECT_LT(*VersionNumber("2.9.9.9", false), *VersionNumber("3.0.0.0", false));
}

} // namespace
} // namespace Quenbrook::Testing
