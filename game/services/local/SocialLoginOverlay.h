#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/BackKey.h"

namespace Quenbrook {

class Node;

// The social network's own login screen, "SocialLogin": one button per account of this machine
// ("BtAccount0".. in order) and "BtCancel". Like a network's own activity it owns the screen and
// takes the back key, which cancels. It removes itself once the player has chosen.
class SocialLoginOverlay : public Component, public BackKeyTarget {
public:
    // index of the account chosen, or -1 for a cancel.
    using Chosen = std::function<void(int index)>;

    void OnBack() override { Choose(-1); }
    void Choose(int index);

private:
    friend SocialLoginOverlay& BuildSocialLoginOverlay(Node& parent, const std::vector<std::string>& names,
                                                       Chosen chosen);
    Chosen m_chosen;
};

SocialLoginOverlay& BuildSocialLoginOverlay(Node& parent, const std::vector<std::string>& names,
                                            SocialLoginOverlay::Chosen chosen);

} // namespace Quenbrook
