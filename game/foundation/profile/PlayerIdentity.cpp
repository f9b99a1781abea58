#include "game/foundation/profile/PlayerIdentity.h"

#include "engine/Engine.h"

namespace Quenbrook {

namespace {
// Reads the two keys straight from the store of the world that runs now.
class StoredPlayerIdentity : public IPlayerIdentity {
public:
    std::string CurrentNickName() const override {
        return Values().Read(PlayerIdentityValues::CurrentNickName);
    }
    int CurrentAvatorID() const override { return Values().Read(PlayerIdentityValues::CurrentAvatorID); }

private:
    static StoredValues Values() { return StoredValues(Engine::Instance()->Store(), nullptr); }
};
} // namespace

const IPlayerIdentity& PlayerIdentity::Current() {
    static const StoredPlayerIdentity stored;
    return s_profile ? *s_profile : stored;
}

} // namespace Quenbrook
