#include "game/ui/base/DialogBase.h"

#include "engine/scene/Node.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

void DialogBase::SetFrameParts(const FrameParts& parts) {
    RequireParts("DialogBase", {{"PanelImage", parts.PanelImage}, {"BackImage", parts.BackImage}});
    m_frame = parts;
}

void DialogBase::ShowPanelEvent(std::function<void()> ShowEvent) {
    // Opening an open dialog runs the animation again from the start.
    m_backdropFade.Kill();
    m_popIn.Kill();

    Node& backdrop = *m_frame.PanelImage;
    Node* back = m_frame.BackImage;
    backdrop.SetAlpha(kBackdropStartAlpha);
    GetNode().SetActive(true);
    // Opened again while open (after it let play go on): it covers the question again.
    m_clockHold.Take();
    GetNode().SetAsLastSibling();
    back->SetActive(false);
    m_backdropFade = Tweens::Fade(backdrop, 1.0f, kBackdropFade);
    m_popIn = Tweens::NewSequence();
    m_popIn.SetLink(GetNode());
    m_popIn.Append(Tweens::Scale(*back, 0.0f, 0.12f));
    m_popIn.AppendCallback([back] { back->SetActive(true); });
    m_popIn.Append(Tweens::Scale(*back, 1.01f, 0.24f).SetEase(Ease::InOutCubic));
    m_popIn.Append(Tweens::Scale(*back, 0.98f, 0.15f).SetEase(Ease::InOutCubic));
    m_popIn.Append(Tweens::Scale(*back, 1.0f, 0.12f).SetEase(Ease::InOutCubic));
    if (ShowEvent) {
        m_popIn.AppendCallback(std::move(ShowEvent));
    }
}

void DialogBase::Close() {
    GetNode().SetActive(false);
}

bool DialogBase::IsOpen() const {
    return GetNode().IsActiveInHierarchy();
}

void DialogBase::OnEnable() {
    m_clockHold.SetOwner(GetNode().Name());
    m_clockHold.Take();
}

void DialogBase::OnDisable() {
    // A closed dialog does not finish an opening it was still playing.
    m_backdropFade.Kill();
    m_popIn.Kill();
    m_clockHold.GiveIfHeld();
}

} // namespace Quenbrook
