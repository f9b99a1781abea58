#pragma once

#include "engine/scene/Component.h"

namespace Quenbrook {

class Image;
class Text;

// One passed question in a chapter's review: its level and order, the question (its picture or
// its text), the right answer with the Bible passage it comes from, and the wrong answers.
class CollectQuestionItem : public Component {
public:
    struct Parts {
        Text* LevelText = nullptr;
        Text* QuestionText = nullptr;
        Text* RightText = nullptr;
        Text* RefText = nullptr;
        Text* WrongText = nullptr;
        Image* QuestionImage = nullptr;
    };
    void SetParts(const Parts& parts);

    // False, and nothing drawn, when the question bank has no such question.
    bool InitWithData(int chapter, int level, int order);

private:
    Parts m_parts;
};

} // namespace Quenbrook
