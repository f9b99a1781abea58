#include "game/challenge/RankListText.h"

#include <limits>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Quenbrook::RankListText {

namespace {

size_t ExpectedCount(RankListKind kind) {
    switch (kind) {
    case RankListKind::Regulars:
        return 10;
    case RankListKind::Others:
        return 20;
    case RankListKind::Ranking:
        return 31;
    }
    return 0;
}

bool ReadInt(const nlohmann::json& entry, const char* name, int& out) {
    auto it = entry.find(name);
    if (it == entry.end() || !it->is_number_integer()) {
        return false;
    }
    if (it->is_number_unsigned()) {
        const auto value = it->get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<int>::max())) {
            return false;
        }
        out = static_cast<int>(value);
        return true;
    }
    const auto value = it->get<int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

// The entry, or the name of its first missing or mistyped member.
std::string ReadEntry(const nlohmann::json& entry, ChallengeRankPlayer& player) {
    if (!entry.is_object()) {
        return "an entry that is not an object";
    }
    for (auto [name, field] : {std::pair{"Gender", &player.Gender}, std::pair{"AvatarID", &player.AvatarID},
                               std::pair{"Rank", &player.Rank}, std::pair{"Score", &player.Score},
                               std::pair{"Role", &player.Role}}) {
        if (!ReadInt(entry, name, *field)) {
            return fmt::format("member \"{}\" missing or not an integer", name);
        }
    }
    auto nick = entry.find("Nick");
    if (nick == entry.end() || !nick->is_string()) {
        return "member \"Nick\" missing or not a string";
    }
    player.Nick = nick->get<std::string>();
    auto isMe = entry.find("IsMe");
    if (isMe == entry.end() || !isMe->is_boolean()) {
        return "member \"IsMe\" missing or not true/false";
    }
    player.IsMe = isMe->get<bool>();
    return "";
}

} // namespace

std::string Write(const std::vector<ChallengeRankPlayer>& list) {
    if (list.empty()) {
        return "";
    }
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const ChallengeRankPlayer& player : list) {
        nlohmann::ordered_json entry;
        entry["Gender"] = player.Gender;
        entry["Nick"] = player.Nick;
        entry["AvatarID"] = player.AvatarID;
        entry["Rank"] = player.Rank;
        entry["Score"] = player.Score;
        entry["IsMe"] = player.IsMe;
        entry["Role"] = player.Role;
        array.push_back(std::move(entry));
    }
    return array.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

ReadResult Read(const std::string& text, RankListKind kind) {
    ReadResult result;
    if (text.empty()) {
        return result;
    }
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        result.fault = "not JSON";
        return result;
    }
    if (!json.is_array()) {
        result.fault = "not an array of objects";
        return result;
    }
    const size_t expected = ExpectedCount(kind);
    if (json.size() != expected) {
        result.fault = fmt::format("{} entries where {} belong", json.size(), expected);
        return result;
    }
    std::vector<ChallengeRankPlayer> list;
    std::set<std::string> nicks;
    int mine = 0;
    for (size_t i = 0; i < json.size(); ++i) {
        ChallengeRankPlayer player;
        if (std::string fault = ReadEntry(json[i], player); !fault.empty()) {
            result.fault = fmt::format("entry {}: {}", i, fault);
            return result;
        }
        if (!nicks.insert(player.Nick).second) {
            result.fault = fmt::format("entry {}: the Nick of an earlier entry", i);
            return result;
        }
        if (player.Score < 0) {
            result.fault = fmt::format("entry {}: a negative Score", i);
            return result;
        }
        mine += player.IsMe ? 1 : 0;
        list.push_back(std::move(player));
    }
    if (kind == RankListKind::Ranking && mine != 1) {
        result.fault = fmt::format("{} entries with IsMe where a ranking has one", mine);
        return result;
    }
    if (kind != RankListKind::Ranking && mine != 0) {
        result.fault = "a roster entry with IsMe";
        return result;
    }
    result.list = std::move(list);
    return result;
}

} // namespace Quenbrook::RankListText
