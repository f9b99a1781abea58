#pragma once

#include "engine/scene/Component.h"

namespace Quenbrook {

class Button;
class Image;
class Node;
class Text;
struct Task;

// One row of the task dialog: a tier's description, its progress bar, its diamonds and stars,
// and its collect or go button (or the claimed mark).
class TaskView : public Component {
public:
    struct Parts {
        Text* DescText = nullptr;
        Image* FillImage = nullptr;
        Text* FillText = nullptr;
        Text* Text2001 = nullptr;
        Node* Image2001 = nullptr;
        Text* Text4001 = nullptr;
        Node* Image4001 = nullptr;
        Node* XzImage = nullptr;
        Button* CollectButton = nullptr;
        Button* GoButton = nullptr;
        Text* CollectText = nullptr;
        Text* GetText = nullptr;
    };
    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }
    void BindButtons();

    void SetOwnID(int ownID, bool isExtra, int idx);
    void Refresh();
    void OnClickBtCollect();
    void OnClickBtGO();

    int OwnID() const { return m_OwnID; }
    bool IsCollected() const { return m_collect; }

private:
    Task* Tier() const;

    Parts m_parts;
    int m_OwnID = 0;
    bool m_isExtra = false;
    bool m_collect = false;
    int m_idx = 0;
};

} // namespace Quenbrook
