#pragma once

#include <string>

namespace Quenbrook {

class Node;

// The frame of the social network's own screens: a dimmed backdrop over the game and a white
// sheet with the network's blue title bar.
struct SocialScreen {
    Node& screen;
    Node& body;
    // Half the sheet's height: the y of its top edge inside the body.
    float top;
};

SocialScreen BuildSocialScreen(Node& parent, const std::string& name, float sheetHeight,
                               const std::string& title);

} // namespace Quenbrook
