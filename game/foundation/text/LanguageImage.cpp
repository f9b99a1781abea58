#include "game/foundation/text/LanguageImage.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/foundation/text/PictureSize.h"

namespace Quenbrook {

void LanguageImage::Start() {
    Image* image = GetNode().GetComponent<Image>();
    if (!image) {
        Log::Format("[LanguageImage] {}: no Image to fill picture {}", GetNode().Path(), m_id);
        return;
    }
    std::string picture = LanguageManager::instance->GetImageByID(m_id);
    if (picture.empty()) {
        return; // the manager has said why; the node keeps what the scene gave it
    }
    image->SetPicture(picture);
    if (std::optional<std::filesystem::path> file = Engine::Instance()->Assets().FindPicture(picture)) {
        if (std::optional<Vec2> size = ReadPictureSize(*file)) {
            GetNode().SetSize(*size);
        }
    }
}

} // namespace Quenbrook
