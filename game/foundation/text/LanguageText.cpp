#include "game/foundation/text/LanguageText.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/foundation/text/LanguageManager.h"

namespace Quenbrook {

void LanguageText::Start() {
    Text* text = GetNode().GetComponent<Text>();
    if (!text) {
        Log::Format("[LanguageText] {}: no Text to fill text {}", GetNode().Path(), m_id);
        return;
    }
    text->SetText(LanguageManager::instance->GetTextById(m_id) + m_str);
}

} // namespace Quenbrook
