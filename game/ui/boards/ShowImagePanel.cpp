#include "game/ui/boards/ShowImagePanel.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/foundation/audio/AudioManager.h"

namespace Quenbrook {

void ShowImagePanel::Show(const std::string& picture, const Node& from) {
    if (!ShowImage) {
        return;
    }
    isClick = false;
    m_flight.Kill();
    Node& image = ShowImage->GetNode();
    ShowImage->SetPicture(picture);
    image.SetLocalScale(1.0f);
    GetNode().SetActive(true);
    Affine world = from.WorldTransform();
    image.SetSize({from.Size().x * world.ScaleX(), from.Size().y * world.ScaleY()});
    image.SetWorldPosition(from.WorldPosition());
    StartPoint = image.WorldPosition();

    m_flight = Tweens::NewSequence();
    m_flight.Append(Tweens::Scale(image, kZoomScale, time).SetEase(Ease::Linear))
        .Join(Tweens::Move(image, GetNode().WorldPosition(), time).SetEase(Ease::Linear))
        .OnComplete([this] { isClick = true; })
        .SetLink(GetNode());
}

void ShowImagePanel::OnClickCloseButton() {
    if (!isClick || !ShowImage) {
        return;
    }
    isClick = false;
    if (AudioManager::instance) {
        AudioManager::instance->PlayAudioEffect(AudioEffect::Click);
    }
    Node& image = ShowImage->GetNode();
    m_flight = Tweens::NewSequence();
    m_flight.Append(Tweens::Scale(image, 1.0f, time).SetEase(Ease::Linear))
        .Join(Tweens::Move(image, StartPoint, time).SetEase(Ease::Linear))
        .OnComplete([this] { GetNode().SetActive(false); })
        .SetLink(GetNode());
}

void ShowImagePanel::Hide() {
    m_flight.Kill();
    isClick = false;
    GetNode().SetActive(false);
}

} // namespace Quenbrook
