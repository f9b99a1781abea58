#pragma once

#include "engine/scene/Component.h"

namespace Quenbrook {

class Image;
class Node;
class Text;

// One avatar of the profile panel (or of the challenge screens, where all show open): its
// picture, the lock with the chapter and the price that open it, and the selection frames. The
// whole tile takes the tap, its lock included.
class AvatarIcon : public Component {
public:
    struct Parts {
        Image* Face = nullptr;
        Node* Lock = nullptr;
        Node* ChapterPart = nullptr;
        Text* ChapterText = nullptr;
        Node* DiamondPart = nullptr;
        Text* DiamondText = nullptr;
        Node* Cover = nullptr;
        Node* SelectFrame = nullptr;
        Node* SelectFrame2 = nullptr;
    };
    void SetParts(const Parts& parts) { m_parts = parts; }

    void InitWithData(int avatorId, bool isSelected, bool clickEnable, bool isChallenge);
    void SetSelect(bool selected);
    void SetClickEnable(bool enable) { m_clickEnable = enable; }
    void OnClickAvatorIcon();
    // Opens the avatar on confirm: free once its chapter is reached, else for its price. False
    // when the chapter is not reached yet (with a tip) or the diamonds do not suffice.
    bool UnLock();

    int AvatorId() const { return m_id; }
    bool IsUnlocked() const { return m_unlocked; }

private:
    Parts m_parts;
    int m_id = 1;
    bool m_selected = false;
    bool m_clickEnable = true;
    bool m_unlocked = false;
};

} // namespace Quenbrook
