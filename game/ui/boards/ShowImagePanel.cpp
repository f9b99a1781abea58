#include "game/ui/boards/ShowImagePanel.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

void ShowImagePanel::SetParts(const Parts& parts) {
    RequireParts("ShowImagePanel", {{"PanelImage", parts.PanelImage}, {"ShowImage", parts.ShowImage}});
    m_parts = parts;
}

void ShowImagePanel::Show(const std::string& picture, const Node& from) {
    m_isClick = false;
    m_flight.Kill();
    Node& image = m_parts.ShowImage->GetNode();
    m_parts.ShowImage->SetPicture(picture);
    image.SetLocalScale(1.0f);
    GetNode().SetActive(true);
    Affine world = from.WorldTransform();
    image.SetSize({from.Size().x * world.ScaleX(), from.Size().y * world.ScaleY()});
    image.SetWorldPosition(from.WorldPosition());
    m_startPoint = image.WorldPosition();

    const float time = m_parts.time;
    m_flight = Tweens::NewSequence();
    m_flight.Append(Tweens::Scale(image, kZoomScale, time).SetEase(Ease::Linear))
        .Join(Tweens::Move(image, GetNode().WorldPosition(), time).SetEase(Ease::Linear))
        .OnComplete([this] { m_isClick = true; })
        .SetLink(GetNode());
}

void ShowImagePanel::OnClickCloseButton() {
    if (!m_isClick) {
        return;
    }
    m_isClick = false;
    AudioManager::instance->PlayAudioEffect(AudioEffect::Click);
    Node& image = m_parts.ShowImage->GetNode();
    const float time = m_parts.time;
    m_flight = Tweens::NewSequence();
    m_flight.Append(Tweens::Scale(image, 1.0f, time).SetEase(Ease::Linear))
        .Join(Tweens::Move(image, m_startPoint, time).SetEase(Ease::Linear))
        .OnComplete([this] { GetNode().SetActive(false); })
        .SetLink(GetNode());
}

void ShowImagePanel::Hide() {
    m_flight.Kill();
    m_isClick = false;
    GetNode().SetActive(false);
}

void ShowImagePanel::OnBack() {
    OnClickCloseButton();
}

} // namespace Quenbrook
