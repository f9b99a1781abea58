#include <array>
#include <chrono>
#include <filesystem>
#include <numeric>
#include <string>

#include <gtest/gtest.h>

#include "game/resources/formats/EDTCommon.h"
#include "tests/support/DriverProcess.h"

namespace Quenbrook::Testing {
namespace {

ScrambleTable TestTable() {
    std::array<uint8_t, 256> bytes{};
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i * 167 + 13);
    }
    return ScrambleTable(bytes);
}

EDTCommon Scrambler(uint8_t drawn = 42) {
    return EDTCommon(TestTable(), [drawn] { return drawn; });
}

TEST(Scramble, TheSeedByteLeadsAndEachContentByteUsesTheNextTableEntry) {
    const ScrambleTable table = TestTable();
    const Bytes content{1, 2, 3, 4};
    struct Case {
        int seed;
        uint8_t used;
    };
    // A seed in range is used as it is; anything else draws one.
    for (const Case& c : {Case{0, 0}, Case{7, 7}, Case{255, 255}, Case{-1, 42}, Case{256, 42}}) {
        const Bytes out = Scrambler().EncryptionFile(content, c.seed);
        ASSERT_EQ(out.size(), content.size() + 1) << c.seed;
        EXPECT_EQ(out[0], c.used) << c.seed;
        for (size_t i = 0; i < content.size(); ++i) {
            EXPECT_EQ(out[i + 1], content[i] ^ table[(c.used + i) % 256]) << c.seed << " byte " << i;
        }
    }
    // Seed 255 wraps: entries 255, 0, 1, ...
    const Bytes wrapped = Scrambler().EncryptionFile(Bytes{0, 0, 0}, 255);
    EXPECT_EQ(wrapped, (Bytes{255, table[255], table[0], table[1]}));
}

TEST(Scramble, EverySeedRoundTripsAndUnscramblingDropsTheSeedByte) {
    Bytes content(1000);
    std::iota(content.begin(), content.end(), uint8_t{0});
    for (int seed = 0; seed < 256; ++seed) {
        const Bytes scrambled = Scrambler().EncryptionFile(content, seed);
        auto back = Scrambler().DecryptionFile(scrambled);
        ASSERT_TRUE(back) << seed;
        EXPECT_EQ(*back, content) << seed;
    }
    EXPECT_EQ(Scrambler().DecryptionFile(Bytes{9}), Bytes{});
    EXPECT_FALSE(Scrambler().DecryptionFile(Bytes{}));
}

TEST(Scramble, TheFileFormsWriteWholeFilesWithTheFormatsTimeStamp) {
    const std::filesystem::path dir = FreshTempDir("scramble");
    const Bytes content{'q', 'u', 'e', 'n'};
    ASSERT_TRUE(WriteFileAtomically(dir / "plain", content));
    ASSERT_TRUE(Scrambler().EncryptionFile(dir / "plain", dir / "sub" / "scrambled", 3));
    EXPECT_EQ(*ReadWholeFile(dir / "sub" / "scrambled"), Scrambler().EncryptionFile(content, 3));
    using namespace std::chrono;
    const auto stamp = file_clock::to_sys(std::filesystem::last_write_time(dir / "sub" / "scrambled"));
    EXPECT_EQ(floor<days>(stamp), sys_days{std::chrono::year{2017} / std::chrono::December / 1});
    EXPECT_EQ(*Scrambler().DecryptionFile(dir / "sub" / "scrambled"), content);
    ASSERT_TRUE(Scrambler().DecryptionFile(dir / "sub" / "scrambled", dir / "back"));
    EXPECT_EQ(*ReadWholeFile(dir / "back"), content);
    EXPECT_FALSE(Scrambler().DecryptionFile(dir / "missing", dir / "never"));
    EXPECT_FALSE(std::filesystem::exists(dir / "never"));
}

TEST(Scramble, TheTableSettingIsExactly512HexDigits) {
    std::string hex(512, 'a');
    EXPECT_TRUE(ScrambleTable::FromHex(hex));
    hex[100] = 'F';
    EXPECT_TRUE(ScrambleTable::FromHex(hex));
    for (const std::string& bad :
         {std::string(510, 'a'), std::string(514, 'a'), std::string(511, 'a') + "g", std::string()}) {
        EXPECT_FALSE(ScrambleTable::FromHex(bad)) << bad.size();
    }
    EXPECT_EQ((*ScrambleTable::FromHex("0f" + std::string(510, '0')))[0], 0x0f);
}

} // namespace
} // namespace Quenbrook::Testing
