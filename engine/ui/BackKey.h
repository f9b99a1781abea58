#pragma once

#include <vector>

namespace Quenbrook {

class Button;
class Node;

// The back key (Escape on the desktop, the system back on a phone) goes to the topmost object of
// the draw order that answers it, as a tap goes to the topmost target under the finger. Pop-ups
// answer it while they are open; a scene's controller answers it underneath them, for the case
// that nothing is open. A component takes part by deriving from this next to Component.
class BackKeyTarget {
public:
    // Whether this object takes the key now; an enabled component on an active object is asked.
    virtual bool TakesBackKey() const { return true; }
    // What the key does here: a pop-up's close or "no" button. Doing nothing still keeps the key
    // from whatever lies below (a pop-up without such a button is not closed by it).
    virtual void OnBack() {}

protected:
    BackKeyTarget() = default;
    ~BackKeyTarget() = default;
    BackKeyTarget(const BackKeyTarget&) = default;
    BackKeyTarget& operator=(const BackKeyTarget&) = default;
};

// Presses the button as a tap would, if a tap could reach it now: shown and interactable. For
// pop-ups whose way out comes late or is switched off for a while, so the key cannot take it early.
void PressAsTap(Button* button);

// Hands the key to the topmost target below the given roots (later roots draw above earlier ones).
// Returns false when nothing took it.
bool DeliverBackKey(const std::vector<Node*>& roots);

} // namespace Quenbrook
