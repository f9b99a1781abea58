#pragma once

#include "game/ui/base/DialogBase.h"

namespace Quenbrook {

class Image;

// A spinner over everything while the game waits on something it cannot play without (the
// cloud-save take-over, a download the player asked for).
class LoadingDialog : public DialogBase {
public:
    struct Parts {
        Image* ImgLoad = nullptr;
    };
    void SetParts(const Parts& parts);

    void Show();
    void Hide();
    void Update(float deltaSeconds) override;

    // Degrees a second about the axis facing the viewer: clockwise.
    static constexpr float kSpinSpeed = -150.0f;

private:
    Parts m_parts;
};

} // namespace Quenbrook
