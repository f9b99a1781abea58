#pragma once

namespace Quenbrook {

class Node;

// The home scene until the real one lands: a picture, a rich text and a button that opens a dialog.
void BuildPlaceholderStartScene(Node& root);

} // namespace Quenbrook
