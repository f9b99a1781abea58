#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/BackKey.h"

namespace Quenbrook {

class Node;

// The social network's own link-share dialog, "SocialShare": the link as it will be posted,
// "BtSocialPost" and "BtSocialCancel". It owns the screen and takes the back key, which cancels,
// and removes itself once the player has answered.
class SocialShareOverlay : public Component, public BackKeyTarget {
public:
    // 1 when the link was posted, 0 when cancelled.
    using Answered = std::function<void(int result)>;

    void OnBack() override { Answer(0); }
    void Answer(int result);

private:
    friend SocialShareOverlay& BuildSocialShareOverlay(Node& parent, const std::string& url,
                                                       Answered answered);
    Answered m_answered;
};

SocialShareOverlay& BuildSocialShareOverlay(Node& parent, const std::string& url,
                                            SocialShareOverlay::Answered answered);

} // namespace Quenbrook
