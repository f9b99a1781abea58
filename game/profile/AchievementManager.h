#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/foundation/profile/PlayerIdentity.h"
#include "game/foundation/store/StoredValue.h"
#include "game/profile/Achievements.h"
#include "game/profile/PlayerIconConfig.h"

namespace Quenbrook {

// The player's profile and achievements for the whole run: nickname, avatar and the avatars
// unlocked, the achievements shared, and the progress score the achievement dialog shows. It owns
// the player's identity as the rankings and the home header read it. Made once by the game on a
// persistent node; everything runs on the main loop.
class AchievementManager : public Component, public IPlayerIdentity {
public:
    static inline AchievementManager* Instance = nullptr;

    AchievementManager();
    ~AchievementManager() override;

    void Init();
    const std::vector<Achievement>& GetList() const { return m_achievements; }
    Achievement Get(int id) const;
    int GetCurrentScore() const;
    int GetCurrentID(int score) const { return Achievements::CurrentID(score); }
    // What the last opening of the achievement dialog computed.
    int CurrentScore() const { return m_currentScore; }
    int CurrentID() const { return m_currentId; }
    void SetCurrent(int score, int id) {
        m_currentScore = score;
        m_currentId = id;
    }

    std::optional<PlayerIconInfo> GetAvatorIconInfo(int id);
    bool GetAvatorIconUnlock(int id) const;
    void SetAvatorIconUnlock(int id);

    std::string CurrentNickName() const override;
    // Stores the name as NickName::Normalise leaves it; false (nothing stored) when that is empty.
    bool SetCurrentNickName(const std::string& name);
    // 1..12; anything else stored reads 1.
    int CurrentAvatorID() const override;
    void SetCurrentAvatorID(int id);
    std::string CurrentShareData() const;
    bool IsShared(int achievementId) const;
    void AddShared(int achievementId);

    // The picture of avatar n, of an achievement reached or still locked (empty when the game
    // settings list none).
    static std::string AvatarPicture(int avatar);
    static std::string AchievementPicture(int id, bool reached);

    // The store's chapter, as the avatars and the collection count it.
    int CurrentChapter() const;

private:
    StoredValues m_values;
    std::vector<Achievement> m_achievements;
    std::optional<PlayerIconConfig> m_iconConfig;
    int m_currentScore = 0;
    int m_currentId = 0;
};

} // namespace Quenbrook
