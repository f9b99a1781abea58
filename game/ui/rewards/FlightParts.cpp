#include "game/ui/rewards/FlightParts.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/ui/head/GameHead.h"
#include "game/ui/head/GoldFly.h"

namespace Quenbrook::Flight {

void Hide(GoldFly& fly) {
    for (Node* gold : fly.GetParts().Golds) {
        gold->SetActive(false);
    }
}

void RefreshCounters(Text* counter) {
    if (GameHead::instance) {
        GameHead::instance->Init();
    }
    if (counter) {
        counter->SetText(std::to_string(DataManager::instance->Diamond()));
    }
}

} // namespace Quenbrook::Flight
