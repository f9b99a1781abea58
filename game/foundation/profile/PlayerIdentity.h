#pragma once

#include <string>

#include "game/foundation/store/StoredValue.h"

namespace Quenbrook {

// The player's nickname and avatar as the rest of the game reads them (rankings, the home's
// avatar). The profile keeps them; until a profile registers itself, the stored values are read.
class IPlayerIdentity {
public:
    virtual ~IPlayerIdentity() = default;
    virtual std::string CurrentNickName() const = 0;
    virtual int CurrentAvatorID() const = 0;
};

namespace PlayerIdentityValues {
inline const StoredValue<std::string> CurrentNickName{"CurrentNickName", "You", SaveMode::SaveAndMirror};
inline const StoredValue<int> CurrentAvatorID{"CurrentAmAvatorID", 1, SaveMode::SaveAndMirror};
} // namespace PlayerIdentityValues

// The one way to the player's identity.
class PlayerIdentity {
public:
    // The registered profile, or the reader of the stored values.
    static const IPlayerIdentity& Current();
    // A profile that owns the identity; it unregisters itself (Register(nullptr)) when it goes.
    static void Register(const IPlayerIdentity* profile) { s_profile = profile; }

private:
    static inline const IPlayerIdentity* s_profile = nullptr;
};

// The simulated rankings as the profile meets them: whether a nickname is free, and renaming the
// player's own entries after a change. The challenge mode registers it; without one every name is
// free and there is nothing to rename.
class IPlayerRankings {
public:
    virtual ~IPlayerRankings() = default;
    // False when a ranking player already bears the name.
    virtual bool CheckNick(const std::string& nick) const = 0;
    virtual void ResetMinePlayer(const std::string& oldNick) = 0;
};

class PlayerRankings {
public:
    // The registered rankings, or null.
    static IPlayerRankings* Current() { return s_rankings; }
    static void Register(IPlayerRankings* rankings) { s_rankings = rankings; }

private:
    static inline IPlayerRankings* s_rankings = nullptr;
};

} // namespace Quenbrook
