#include "game/level/props/NoPropDialog.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/ads/VideoType.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/text/TextOf.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

namespace {
void Click() {
    AudioManager::instance->PlayAudioEffect(AudioEffect::Click);
}
} // namespace

void NoPropDialog::SetParts(const Parts& parts) {
    RequireParts("NoPropDialog",
                 {{"TipsText", parts.TipsText}, {"FreeText", parts.FreeText}, {"ImgProp", parts.ImgProp}});
    m_parts = parts;
}

void NoPropDialog::Show(PropType type, std::function<void()> VideoEvent) {
    m_type = type;
    VideoSuccessEvent = std::move(VideoEvent);
    m_parts.TipsText->SetText(TextOf(type == PropType::Hint ? "item_1" : "item_2"));
    m_parts.FreeText->SetText(TextOf("wheel_1"));
    m_parts.ImgProp->SetPicture(type == PropType::Hint ? "Props/hint" : "Props/delete");
    AudioManager::instance->PlayAudioEffect(AudioEffect::DialogIn);
    ShowPanelEvent();
}

void NoPropDialog::OnClickBtClose() {
    Click();
    Close();
}

void NoPropDialog::OnClickBtVideo() {
    Click();
    // No failure action: a video that does not finish leaves the dialog open and changes nothing.
    DataManager::instance->ShowRewardVideo(VideoType::NoDrop, [this, life = GetNode().Life()] {
        // A reward that lands after the level scene has gone has nothing left to pay for.
        if (life.expired()) {
            return;
        }
        // The prop lands on the question, which the dialog must no longer cover.
        std::function<void()> success = VideoSuccessEvent;
        Close();
        if (success) {
            success();
        }
    });
}

void NoPropDialog::OnBack() {
    OnClickBtClose();
}

} // namespace Quenbrook
