#include "game/profile/ProfileScene.h"

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/foundation/text/TextOf.h"
#include "game/profile/AchievementManager.h"
#include "game/ui/head/GameHead.h"
#include "game/ui/tips/TipsFloatDialog.h"

namespace Quenbrook::ProfileScene {

void FloatTips(const std::string& text) {
    Node* node = Engine::Instance()->Scenes().SceneRoot().FindDeep("FloatDialog");
    if (TipsFloatDialog* tip = node ? node->GetComponent<TipsFloatDialog>() : nullptr) {
        tip->FloatTip(text);
    }
}

void RefreshHead() {
    if (GameHead::instance) {
        GameHead::instance->Init();
    }
}

void RefreshAvatarHeader() {
    Node& root = Engine::Instance()->Scenes().SceneRoot();
    AchievementManager* manager = AchievementManager::Instance;
    if (!manager) {
        return;
    }
    if (Node* face = root.FindDeep("AvatarIconImage")) {
        if (Image* image = face->GetComponent<Image>()) {
            image->SetPicture(AchievementManager::AvatarPicture(manager->CurrentAvatorID()));
        }
    }
    if (Node* name = root.FindDeep("AvatarNameText")) {
        if (Text* text = name->GetComponent<Text>()) {
            text->SetText(manager->CurrentNickName());
        }
    }
}

std::string TextWithNumber(const std::string& key, int number) {
    const std::string text = LanguageManager::instance
                                 ? LanguageManager::instance->GetTextByKey(key, LanguageManager::MissingText)
                                 : LanguageManager::MissingText;
    return Quenbrook::WithNumber(text, number);
}

} // namespace Quenbrook::ProfileScene
