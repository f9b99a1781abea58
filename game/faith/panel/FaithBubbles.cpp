#include "game/faith/panel/FaithBubbles.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/faith/FaithManager.h"
#include "game/faith/panel/FaithPanelRules.h"
#include "game/faith/panel/FaithPanelSounds.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

void FaithObject::SetParts(const Parts& parts, Collected collected) {
    RequireParts(
        "FaithObject",
        {{"FaithImage", parts.FaithImage}, {"NumberText", parts.NumberText}, {"FaithText", parts.FaithText}});
    m_parts = parts;
    m_collected = std::move(collected);
}

void FaithObject::Awake() {
    m_localPosition = GetNode().LocalPosition();
}

void FaithObject::OnEnable() {
    PlayShowEffect(false);
}

void FaithObject::Show(int num, FaithType faithType) {
    _faithNumber = num;
    _faithType = faithType;
    m_parts.NumberText->SetText(std::to_string(num));
    m_parts.NumberText->GetNode().SetActive(true);
    m_parts.FaithText->GetNode().SetActive(true);
    GetNode().SetActive(true);
}

void FaithObject::Hide() {
    GetNode().SetActive(false);
}

void FaithObject::PlayShowEffect(bool bPaused) {
    if (bPaused) {
        m_floatSequence.Pause();
        GetNode().SetLocalPosition(m_localPosition);
        return;
    }
    if (m_floatSequence.IsActive()) {
        m_floatSequence.Play();
        return;
    }
    Node& node = GetNode();
    node.SetLocalPosition(m_localPosition);
    m_floatSequence = Tweens::NewSequence();
    m_floatSequence.SetLink(node);
    m_floatSequence.Append(
        Tweens::LocalMoveY(node, m_localPosition.y - kFloatDepth, kFloatHalfPeriod).SetEase(Ease::Linear));
    m_floatSequence.Append(
        Tweens::LocalMoveY(node, m_localPosition.y, kFloatHalfPeriod).SetEase(Ease::Linear));
    m_floatSequence.SetLoops(-1);
}

void FaithObject::OnClick() {
    if (!GetNode().IsActiveInHierarchy() || !FaithManager::Instance) {
        return;
    }
    Log::Write("FaithObject be clicked");
    FaithPanelSounds::Play(FaithAudioType::PopClick);
    PlayShowEffect(true);
    const Vec2 position = GetNode().WorldPosition();
    Hide();
    // Taken and added to the total in one save, so a kill in between loses nothing.
    if (FaithManager::Instance->CollectFaithDaily(_faithNumber, _faithType) && m_collected) {
        m_collected(_faithNumber, _faithType, position);
    }
}

void FaithObjectPanel::SetParts(std::vector<FaithObject*> bubbles, std::vector<Node*> targets) {
    m_bubbles = std::move(bubbles);
    m_targets = std::move(targets);
}

void FaithObjectPanel::Show(const std::vector<int>& slots, int popNumFaith, Random& random) {
    for (size_t i = 0; i < m_bubbles.size(); ++i) {
        if (i < slots.size() && slots[i] != 0) {
            m_bubbles[i]->Show(slots[i],
                               static_cast<int>(i) >= popNumFaith ? FaithType::Task : FaithType::Level);
        } else {
            m_bubbles[i]->Hide();
        }
    }
    GetNode().SetActive(true);
    m_targetIdx = m_targets.empty() ? 0 : random.Range(0, static_cast<int>(m_targets.size()));
}

void FaithObjectPanel::Hide() {
    GetNode().SetActive(false);
}

Node* FaithObjectPanel::GetTarget(int treeLevel, Random& random) {
    const int spot =
        FaithPanelRules::PickTarget(treeLevel, static_cast<int>(m_targets.size()), m_targetIdx, random);
    return spot < 0 ? nullptr : m_targets[static_cast<size_t>(spot)];
}

} // namespace Quenbrook
