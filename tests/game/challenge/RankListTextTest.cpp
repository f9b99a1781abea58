#include "game/challenge/RankListText.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace Quenbrook {
namespace {

std::vector<ChallengeRankPlayer> Roster(size_t count, int role) {
    std::vector<ChallengeRankPlayer> list;
    for (size_t i = 0; i < count; ++i) {
        list.push_back({0, "Niño" + std::to_string(i), static_cast<int>(i % 11) + 1, 0, 0, false, role});
    }
    return list;
}

std::vector<ChallengeRankPlayer> Ranking() {
    std::vector<ChallengeRankPlayer> list = Roster(30, 2);
    list.push_back({0, "José \"el Bueno\" \\ Ñ", 4, 31, 8000, true, 0});
    for (size_t i = 0; i < list.size(); ++i) {
        list[i].Score = static_cast<int>(300 - i * 5);
        list[i].Rank = static_cast<int>(i) + 1;
    }
    return list;
}

TEST(RankListText, WritesCompactObjectsWithTheMembersInTheirOrder) {
    std::vector<ChallengeRankPlayer> list = Roster(10, 1);
    list[0] = {0, "Íñigo", 3, 1, 120, false, 1};
    const std::string text = RankListText::Write(list);
    EXPECT_EQ(text.substr(0, text.find("},{") + 3),
              R"([{"Gender":0,"Nick":"Íñigo","AvatarID":3,"Rank":1,"Score":120,"IsMe":false,"Role":1},{)");
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(RankListText::Write({}), "");
}

TEST(RankListText, ReadsBackWhatItWroteWithAccentsAndEscapes) {
    const std::vector<ChallengeRankPlayer> ranking = Ranking();
    RankListText::ReadResult read = RankListText::Read(RankListText::Write(ranking), RankListKind::Ranking);
    EXPECT_EQ(read.fault, "");
    EXPECT_EQ(read.list, ranking);
}

TEST(RankListText, ABrokenNicknameIsWrittenWithAReplacementCharacter) {
    std::vector<ChallengeRankPlayer> list = Roster(10, 1);
    list[3].Nick = "Jos\xC3";
    RankListText::ReadResult read = RankListText::Read(RankListText::Write(list), RankListKind::Regulars);
    ASSERT_EQ(read.fault, "");
    EXPECT_EQ(read.list[3].Nick, "Jos\xEF\xBF\xBD");
}

TEST(RankListText, ReadsAnyJsonOfTheShapeWithMembersInAnyOrder) {
    nlohmann::json list = nlohmann::json::parse(RankListText::Write(Roster(20, 2)));
    std::string text = list.dump(); // members sorted by name, not the written order
    const std::string from = "\"Nick\":\"Niño0\"";
    text.replace(text.find(from), from.size(), R"("Nick":"Ni\u00f1a")");
    RankListText::ReadResult read = RankListText::Read(text, RankListKind::Others);
    ASSERT_EQ(read.fault, "");
    EXPECT_EQ(read.list[0].Nick, "Niña");
    EXPECT_EQ(read.list[0].Role, 2);
}

TEST(RankListText, RefusesEveryOtherShapeWithoutThrowing) {
    const auto regulars = [](auto change) {
        nlohmann::json list = nlohmann::json::parse(RankListText::Write(Roster(10, 1)));
        change(list);
        return list.dump();
    };
    const auto ranking = [](auto change) {
        nlohmann::json list = nlohmann::json::parse(RankListText::Write(Ranking()));
        change(list);
        return list.dump();
    };
    const struct {
        std::string text;
        RankListKind kind;
        std::string fault;
    } cases[] = {
        {"[{\"Nick\":", RankListKind::Regulars, "not JSON"},
        {"{\"Nick\":\"Ana\"}", RankListKind::Regulars, "not an array of objects"},
        {"[1,2,3,4,5,6,7,8,9,10]", RankListKind::Regulars, "entry 0: an entry that is not an object"},
        {regulars([](auto& l) { l[4].erase("Score"); }), RankListKind::Regulars, "entry 4: member \"Score\""},
        {regulars([](auto& l) { l[2]["Score"] = "120"; }), RankListKind::Regulars,
         "entry 2: member \"Score\""},
        {regulars([](auto& l) { l[2]["Rank"] = 1.5; }), RankListKind::Regulars, "entry 2: member \"Rank\""},
        {regulars([](auto& l) { l[1]["Nick"] = 7; }), RankListKind::Regulars, "entry 1: member \"Nick\""},
        {regulars([](auto& l) { l[1]["IsMe"] = 0; }), RankListKind::Regulars, "entry 1: member \"IsMe\""},
        {regulars([](auto& l) { l[1]["AvatarID"] = 4294967296LL; }), RankListKind::Regulars,
         "entry 1: member \"AvatarID\""},
        {regulars([](auto& l) { l.erase(9); }), RankListKind::Regulars, "9 entries where 10 belong"},
        {regulars([](auto&) {}), RankListKind::Others, "10 entries where 20 belong"},
        {regulars([](auto& l) { l[7]["Nick"] = l[3]["Nick"]; }), RankListKind::Regulars,
         "entry 7: the Nick of an earlier"},
        {regulars([](auto& l) { l[5]["Score"] = -5; }), RankListKind::Regulars, "entry 5: a negative Score"},
        {regulars([](auto& l) { l[5]["IsMe"] = true; }), RankListKind::Regulars, "a roster entry with IsMe"},
        {ranking([](auto& l) { l[30]["IsMe"] = false; }), RankListKind::Ranking, "0 entries with IsMe"},
        {ranking([](auto& l) { l[0]["IsMe"] = true; }), RankListKind::Ranking, "2 entries with IsMe"},
        {"[\"Jos\xC3\"]", RankListKind::Regulars, "not JSON"},
    };
    for (const auto& c : cases) {
        RankListText::ReadResult read = RankListText::Read(c.text, c.kind);
        EXPECT_TRUE(read.list.empty()) << c.text;
        EXPECT_EQ(read.fault.rfind(c.fault, 0), 0u) << c.fault << " / " << read.fault;
    }
    EXPECT_EQ(RankListText::Read("", RankListKind::Ranking).fault, "");
}

} // namespace
} // namespace Quenbrook
