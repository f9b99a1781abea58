#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/resources/formats/Crc32.h"
#include "game/resources/formats/LevelPack.h"
#include "game/resources/formats/PlayableLevelList.h"

namespace Quenbrook::Testing {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Packs already shipped carry this checksum: the standard check values must hold.
TEST(LevelPackCrc, IsTheStandardCrc32) {
    EXPECT_EQ(Crc32(Text("123456789")), 0xCBF43926u);
    EXPECT_EQ(Crc32(Bytes{}), 0u);
    EXPECT_EQ(Crc32(Text("The quick brown fox jumps over the lazy dog")), 0x414FA339u);
}

// A valid pack: "SpainLevel" (5 bytes) and "pic.png" (3 bytes).
Bytes GoodPack() {
    return LevelPack::Write({{"SpainLevel", Text("hello")}, {"pic.png", Bytes{1, 2, 3}}});
}

// Recomputes the trailing CRC, so that only the damage under test is seen.
Bytes Resealed(Bytes body) {
    body.resize(body.size() - 4);
    const uint32_t crc = Crc32(body);
    for (int i = 0; i < 4; ++i) {
        body.push_back(static_cast<uint8_t>(crc >> (8 * i)));
    }
    return body;
}

TEST(LevelPack, WritesAndReadsItsAssetsByName) {
    std::string error;
    auto pack = LevelPack::Read(GoodPack(), error);
    ASSERT_TRUE(pack) << error;
    ASSERT_EQ(pack->Assets().size(), 2u);
    EXPECT_EQ(pack->Find("SpainLevel")->bytes, Text("hello"));
    EXPECT_EQ(pack->Find("pic.png")->bytes, (Bytes{1, 2, 3}));
    EXPECT_EQ(pack->Find("other"), nullptr);
    EXPECT_TRUE(LevelPack::Read(LevelPack::Write({}), error)); // an empty pack is well formed
}

TEST(LevelPack, EveryKindOfDamageIsRefusedWithItsReason) {
    const Bytes good = GoodPack();
    // Layout: magic 0-3, version 4-5, count 6-9; name length 10, name 11-20, length 21-24, bytes 25-29;
    // second asset from 30; the CRC in the last four bytes.
    struct Case {
        const char* what;
        Bytes bytes;
        const char* reason;
    };
    auto withByte = [&](size_t at, uint8_t value, bool reseal) {
        Bytes b = good;
        b[at] = value;
        return reseal ? Resealed(b) : b;
    };
    auto cutTo = [&](size_t size) {
        Bytes b(good.begin(), good.begin() + static_cast<long>(size));
        b.resize(size + 4); // room for a CRC that matches what is left
        return Resealed(b);
    };
    const std::vector<Case> cases = {
        {"nothing", {}, "too short"},
        {"cut in the header", Bytes(good.begin(), good.begin() + 8), "too short"},
        {"magic", withByte(0, 'X', true), "bad magic"},
        {"a flipped byte", withByte(27, 'X', false), "CRC"},
        {"the CRC itself", withByte(good.size() - 1, 0, false), "CRC"},
        {"version", withByte(4, 9, true), "format version"},
        {"count beyond the assets", withByte(6, 3, true), "cut in its name"},
        {"cut in a name", cutTo(15), "cut in its name"},
        {"cut in a length", cutTo(23), "cut in its length"},
        {"length beyond what is left", withByte(24, 0x7F, true), "more than"},
        {"cut in the bytes", cutTo(28), "more than"},
        {"a name with a slash", withByte(13, '/', true), "bad name"},
        {"an empty name", withByte(10, 0, true), "bad name"},
        {"bytes after the last asset", withByte(6, 1, true), "after the last asset"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelPack::Read(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(LevelPack::Read(LevelPack::Write({{"a", {}}, {"a", {}}}), error));
    EXPECT_NE(error.find("named twice"), std::string::npos) << error;
    for (const std::string& name :
         {std::string(".."), std::string("."), std::string(65, 'a'), std::string("a b")}) {
        EXPECT_FALSE(LevelPack::Read(LevelPack::Write({{name, {}}}), error)) << name;
    }
}

nlohmann::json Record(int id, int chapter, int level, int order) {
    return {{"ID", id},       {"Chapter", chapter}, {"Level", level},
            {"Order", order}, {"Tips", "¿Qué?"},    {"Answer", {"Sí", "No", "Tal vez"}},
            {"Diamond", 2},   {"ImageTips", ""}};
}

nlohmann::json Chapter() {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < 12; ++i) {
        list.push_back(Record(i, 1, i / 3 + 1, i % 3 + 1));
    }
    return {{"LevelList", list}};
}

TEST(PlayableLevelList, PlayNeedsWholeChaptersInOrderAndTwoToFourAnswers) {
    std::string error;
    const std::string good = Chapter().dump();
    ASSERT_TRUE(ReadPlayableLevelList(Text(good), "list", error)) << error;

    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> damage;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"one answer", [](auto& j) { j["LevelList"][0]["Answer"] = {"Sí"}; }, "answers"},
        {"five answers",
         [](auto& j) {
             j["LevelList"][0]["Answer"] = {"a", "b", "c", "d", "e"};
         },
         "answers"},
        {"a missing field", [](auto& j) { j["LevelList"][4].erase("Tips"); }, "Tips"},
        {"a text for a number", [](auto& j) { j["LevelList"][4]["Chapter"] = "1"; }, "Chapter"},
        {"a level of two", [](auto& j) { j["LevelList"].erase(11); }, "whole chapters"},
        {"IDs out of play order",
         [](auto& j) { std::swap(j["LevelList"][1]["ID"], j["LevelList"][2]["ID"]); }, "play order"},
        {"a level out of place", [](auto& j) { j["LevelList"][3]["Level"] = 3; }, "belongs"},
        {"a picture name with a folder", [](auto& j) { j["LevelList"][0]["ImageTips"] = "a/b"; }, "picture"},
        {"no list",
         [](auto& j) {
             j = {{"Other", 1}};
         },
         "LevelList"},
        {"an empty list", [](auto& j) { j["LevelList"] = nlohmann::json::array(); }, "empty"},
    };
    for (const Case& c : cases) {
        nlohmann::json json = Chapter();
        c.damage(json);
        error.clear();
        EXPECT_FALSE(ReadPlayableLevelList(Text(json.dump()), "list", error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    EXPECT_FALSE(ReadPlayableLevelList(Text("{not json"), "list", error));
}

} // namespace
} // namespace Quenbrook::Testing
