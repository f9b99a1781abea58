// The thirty generated rivals: made once per install from the language's names, kept in the store.
#include <algorithm>

#include "engine/Engine.h"
#include "game/challenge/ChallengeManager.h"
#include "game/challenge/ChallengeValues.h"
#include "game/foundation/profile/PlayerIdentity.h"

namespace Quenbrook {

namespace V = ChallengeValues;

namespace {
// Avatars 1 to 11 are the rivals' faces.
constexpr int kFirstAvatar = 1;
constexpr int kAvatarEnd = 12;
} // namespace

void ChallengeManager::FillNameList(const std::vector<std::string>& names) {
    if (m_nameList.empty()) {
        m_nameList = names;
    }
}

void ChallengeManager::RemoveNames(const std::vector<ChallengeRankPlayer>& taken) {
    const std::string mine = PlayerIdentity::Current().CurrentNickName();
    std::erase_if(m_nameList, [&](const std::string& name) {
        return name == mine || std::any_of(taken.begin(), taken.end(), [&](const ChallengeRankPlayer& rival) {
                   return rival.Nick == name;
               });
    });
}

ChallengeRankPlayer ChallengeManager::DrawRival(int role) {
    Random& random = Engine::Instance()->GetRandom();
    ChallengeRankPlayer rival;
    if (!m_nameList.empty()) {
        const int at = random.Range(0, static_cast<int>(m_nameList.size()));
        rival.Nick = m_nameList[static_cast<size_t>(at)];
        m_nameList.erase(m_nameList.begin() + at);
    }
    rival.AvatarID = random.Range(kFirstAvatar, kAvatarEnd);
    rival.IsMe = false;
    rival.Role = role;
    return rival;
}

void ChallengeManager::LoadOrCreateRegulars() {
    m_tenPlayers = ReadList(V::ConstPlayers, RankListKind::Regulars);
    if (!m_tenPlayers.empty()) {
        return;
    }
    // A roster made again must not take a name the others (or the player) already carry.
    RemoveNames(ReadList(V::RandomPlayers, RankListKind::Others));
    for (size_t i = 0; i < kRegulars; ++i) {
        m_tenPlayers.push_back(DrawRival(kRoleRegular));
    }
    WriteList(V::ConstPlayers, m_tenPlayers);
}

void ChallengeManager::LoadOrCreateOthers() {
    m_otherPlayers = ReadList(V::RandomPlayers, RankListKind::Others);
    if (m_otherPlayers.empty()) {
        CreateRandomPlayers();
    }
}

void ChallengeManager::CreateRandomPlayers() {
    // A regular read back from the store still has its name in the list.
    RemoveNames(m_tenPlayers);
    m_otherPlayers.clear();
    for (size_t i = 0; i < kOthers; ++i) {
        m_otherPlayers.push_back(DrawRival(kRoleOther));
    }
    WriteList(V::RandomPlayers, m_otherPlayers);
}

const ChallengeRankPlayer& ChallengeManager::GetMinePlayer() {
    const IPlayerIdentity& profile = PlayerIdentity::Current();
    m_minePlayer.Nick = profile.CurrentNickName();
    m_minePlayer.AvatarID = profile.CurrentAvatorID();
    return m_minePlayer;
}

bool ChallengeManager::CheckNick(const std::string& nick) const {
    const auto carries = [&](const ChallengeRankPlayer& rival) { return rival.Nick == nick; };
    return std::none_of(m_tenPlayers.begin(), m_tenPlayers.end(), carries) &&
           std::none_of(m_otherPlayers.begin(), m_otherPlayers.end(), carries);
}

void ChallengeManager::ResetMinePlayer(const std::string& oldNick) {
    const ChallengeRankPlayer& mine = GetMinePlayer();
    for (const StoredValue<std::string>* key :
         {&V::DayRank, &V::WeekRank, &V::WeekDayRankNext, &V::WeekDayRankFirst}) {
        std::vector<ChallengeRankPlayer> list = ReadList(*key, RankListKind::Ranking);
        if (list.empty()) {
            continue;
        }
        auto entry = std::find_if(list.begin(), list.end(),
                                  [&](const ChallengeRankPlayer& player) { return player.Nick == oldNick; });
        if (entry != list.end()) {
            entry->Nick = mine.Nick;
            entry->AvatarID = mine.AvatarID;
        }
        WriteList(*key, list);
    }
}

} // namespace Quenbrook
