#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/services/EventFields.h"

namespace Quenbrook {

// The social network's SDK, as far as start-up and app events go.
class ISocialService {
public:
    virtual ~ISocialService() = default;
    virtual bool IsInitialized() const = 0;
    // onInitComplete hears whether initialisation succeeded.
    virtual void Init(std::function<void(bool succeeded)> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
    // valueToSum is absent for plain events.
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const EventFields& parameters) = 0;
};

} // namespace Quenbrook
