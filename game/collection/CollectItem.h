#pragma once

#include "engine/scene/Component.h"

namespace Quenbrook {

class Image;
class Node;
class Text;

// One chapter of the collection: finished (with its mark), the current one (with its progress),
// or still locked. A finished or current chapter opens its review on a tap.
class CollectItem : public Component {
public:
    struct Parts {
        Text* DescText = nullptr;
        Node* DoneImage = nullptr;
        Node* DoingImage = nullptr;
        Node* BgImage = nullptr;
        Image* FillImage = nullptr;
        Image* ChapterImage = nullptr;
        Node* LockImage = nullptr;
    };
    void SetParts(const Parts& parts);

    void InitWithData(int chapterId, bool isDone, bool isLock);
    void OnClickItem();

    int ChapterId() const { return m_chapterId; }
    bool IsClick() const { return m_isClick; }

private:
    Parts m_parts;
    int m_chapterId = 0;
    bool m_isClick = false;
};

} // namespace Quenbrook
