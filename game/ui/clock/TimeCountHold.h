#pragma once

#include "engine/scene/Component.h"

namespace Quenbrook {

// For the dialogs that switch the level timer's running flag themselves rather than send
// PlayPause (the no-prop, rating, settings, theme, free-diamond and reward-video dialogs): put on
// the dialog's object, it stops the countdown while the dialog is enabled and starts it again
// when the dialog is disabled. Outside the level scene there is no timer and it does nothing.
class TimeCountHold : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Quenbrook
