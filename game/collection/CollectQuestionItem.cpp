#include "game/collection/CollectQuestionItem.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/ui/base/RequireParts.h"
#include "game/ui/boards/BoardPictures.h"

namespace Quenbrook {

void CollectQuestionItem::SetParts(const Parts& parts) {
    RequireParts("CollectQuestionItem", {{"LevelText", parts.LevelText},
                                         {"QuestionText", parts.QuestionText},
                                         {"RightText", parts.RightText},
                                         {"RefText", parts.RefText},
                                         {"WrongText", parts.WrongText},
                                         {"QuestionImage", parts.QuestionImage}});
    m_parts = parts;
}

bool CollectQuestionItem::InitWithData(int chapter, int level, int order) {
    DataManager& data = *DataManager::instance;
    const LevelItem* record = data.GetLevelData(chapter, level, order);
    if (!record || record->Answer.empty()) {
        return false;
    }
    m_parts.LevelText->SetText(std::to_string(level) + "_" + std::to_string(order));
    Image& picture = *m_parts.QuestionImage;
    if (record->ImageTips.empty()) {
        picture.GetNode().SetActive(false);
        m_parts.QuestionText->SetText(record->Tips);
    } else {
        m_parts.QuestionText->SetText("");
        // The placeholder stands until the picture is there, and stays when it cannot load.
        picture.SetPicture(BoardPictures::SpriteNet);
        picture.GetNode().SetActive(true);
        data.LoadLevelImage(record->ImageTips, picture, {}, [&picture] {
            picture.SetPicture(BoardPictures::SpriteNet);
            picture.GetNode().SetActive(true);
        });
    }
    m_parts.RightText->SetText(record->Answer.front());
    m_parts.RefText->SetText(record->Ref);
    std::string wrong;
    for (size_t i = 1; i < record->Answer.size(); ++i) {
        wrong += (i > 1 ? ";" : "") + record->Answer[i];
    }
    m_parts.WrongText->SetText(wrong);
    return true;
}

} // namespace Quenbrook
