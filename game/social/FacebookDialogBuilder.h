#pragma once

namespace Quenbrook {

class FacebookDialog;
class Node;

namespace SocialUi {

// The social dialog with both of its forms and its own loading spinner, held inactive on the
// scene's dialog layer.
FacebookDialog& BuildFacebookDialog(Node& layer);

} // namespace SocialUi
} // namespace Quenbrook
