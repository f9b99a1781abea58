#include "game/faith/panel/FaithBasePanel.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"

namespace Quenbrook {

void FaithBasePanel::ShowWithAction(std::function<void()> overAction) {
    m_pop.Kill();
    GetNode().SetActive(true);
    GetNode().SetAsLastSibling();
    Node& bg = Bg();
    bg.SetLocalScale(kPopStartScale);
    m_pop = Tweens::NewSequence();
    m_pop.SetLink(GetNode());
    m_pop.Append(Tweens::Scale(bg, kPopOverScale, kPopOverTime));
    m_pop.Append(Tweens::Scale(bg, 1.0f, kPopSettleTime));
    if (overAction) {
        m_pop.AppendCallback(std::move(overAction));
    }
}

void FaithBasePanel::OnClickBtClose() {
    if (!IsSettled() || !IsOpen()) {
        return;
    }
    m_pop = Tweens::NewSequence();
    m_pop.SetLink(GetNode());
    m_pop.Append(Tweens::Scale(Bg(), kPopStartScale, kPopOutTime));
    m_pop.AppendCallback([this] { GetNode().SetActive(false); });
}

void FaithBasePanel::OnDisable() {
    m_pop.Kill();
    Bg().SetLocalScale(1.0f);
    DialogBase::OnDisable();
}

} // namespace Quenbrook
