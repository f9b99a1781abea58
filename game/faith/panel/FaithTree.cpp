#include "game/faith/panel/FaithTree.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/faith/FaithManager.h"
#include "game/faith/panel/FaithPanelSounds.h"
#include "game/services/SdkManager.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

namespace {

void ShowClip(ClipPlayer* player, bool shown) {
    if (player) {
        player->GetNode().SetActive(shown);
    }
}

std::string IdleClip(int spine) {
    return std::string(FaithPanelRules::kTreeClips[static_cast<size_t>(spine)].Idle);
}

} // namespace

void FaithTree::SetParts(Parts parts, CardPicked picked) {
    RequireParts("FaithTree", {{"TreeImage", parts.TreeImage}});
    RequireParts("FaithTree", "TreeSpine", parts.TreeSpines);
    RequireParts("FaithTree", "CardSpine", parts.CardSpines);
    m_parts = std::move(parts);
    m_picked = std::move(picked);
}

void FaithTree::HideAllTreeSpine() {
    for (ClipPlayer* spine : m_parts.TreeSpines) {
        ShowClip(spine, false);
    }
}

void FaithTree::Refresh(bool bUpgrade) {
    FaithManager& faith = *FaithManager::Instance;
    for (ClipPlayer* reveal : m_parts.CardSpines) {
        ShowClip(reveal, false);
    }
    const int level = faith.CurrentFaithLevel();
    const bool full = faith.TreeStatus() == 1;
    const bool bearsCard = level > 8 || (level == 8 && full);
    const FaithPanelRules::TreeView view =
        FaithPanelRules::TreeViewFor(level, full, bearsCard ? faith.GetWillGotLuckyCardID() : 0);
    Node& treeImage = m_parts.TreeImage->GetNode();
    if (view.Picture >= 0) {
        HideAllTreeSpine();
        m_parts.TreeImage->SetPicture(m_parts.TreeSpriteList[static_cast<size_t>(view.Picture)]);
        treeImage.SetActive(true);
        m_spineIdx = -1;
        m_cardSpine = -1;
        return;
    }
    treeImage.SetActive(false);
    if (bUpgrade) {
        HideAllTreeSpine();
    }
    m_cardSpine = view.Reveal;
    ClipPlayer& spine = *m_parts.TreeSpines[static_cast<size_t>(view.Spine)];
    const FaithPanelRules::TreeClipNames& clips =
        FaithPanelRules::kTreeClips[static_cast<size_t>(view.Spine)];
    if (!spine.GetNode().ActiveSelf()) {
        HideAllTreeSpine();
        ShowClip(&spine, true);
        spine.Play(IdleClip(view.Spine), true);
    }
    if (bUpgrade && !clips.Grow.empty()) {
        m_spineIdx = view.Spine;
        const int index = view.Spine;
        spine.Play(std::string(clips.Grow), false, [this, &spine, index] {
            spine.Play(IdleClip(index), true);
            m_spineIdx = -1;
        });
    }
}

void FaithTree::LevelUpgrade(std::function<void()> action, std::function<void()> done) {
    Node& tree = GetNode();
    m_levelUp.Kill();
    m_bPaid = false;
    m_levelUp = Tweens::NewSequence();
    m_levelUp.SetLink(tree);
    m_levelUp.Append(Tweens::Scale(tree, Vec2{1.0f, kSquashScale}, kSquashTime).SetEase(Ease::Linear));
    m_levelUp.AppendCallback([this, action = std::move(action)] {
        FaithManager::Instance->FaithLevelUp(true);
        m_bPaid = FaithManager::Instance->TreeStatus() == 0;
        FaithPanelSounds::Play(FaithAudioType::TreeLevelUp);
        Refresh(true);
        if (action) {
            action();
        }
    });
    m_levelUp.Append(Tweens::Scale(tree, Vec2{1.0f, 1.0f}, kStretchTime).SetEase(Ease::Linear));
    m_levelUp.AppendInterval(kGiftWait);
    m_levelUp.AppendCallback([this, done = std::move(done)] {
        m_bPaid = false;
        if (SdkManager::instance) {
            SdkManager::instance->LogEvent("tree:level", "lv", FaithManager::Instance->CurrentFaithLevel());
        }
        if (done) {
            done();
        }
    });
}

bool FaithTree::AbortLevelUpgrade() {
    if (!m_levelUp.IsActive()) {
        return false;
    }
    m_levelUp.Kill();
    GetNode().SetLocalScale(1.0f);
    const bool owed = m_bPaid;
    m_bPaid = false;
    return owed;
}

void FaithTree::OnClickTreeImage() {
    FaithPanelSounds::Play(FaithAudioType::TreeClick);
    Node& tree = GetNode();
    if (!m_levelUp.IsActive()) {
        m_bounce.Kill();
        tree.SetLocalScale(1.0f);
        m_bounce = Tweens::NewSequence();
        m_bounce.SetLink(tree);
        m_bounce.Append(Tweens::Scale(tree, Vec2{1.0f, kBounceScale}, kBounceTime).SetEase(Ease::Linear));
        m_bounce.Append(Tweens::Scale(tree, Vec2{1.0f, 1.0f}, kBounceTime).SetEase(Ease::Linear));
    }
    FaithManager& faith = *FaithManager::Instance;
    if (!m_bRevealing && faith.TreeStatus() == 1) {
        const int cardId = faith.GetWillGotLuckyCardID();
        if (cardId != 0) {
            ClipPlayer* reveal =
                m_cardSpine >= 0 ? m_parts.CardSpines[static_cast<size_t>(m_cardSpine)] : nullptr;
            if (!FaithCards::IsCollectible(cardId) || !reveal) {
                PickCard(cardId);
            } else {
                m_bRevealing = true;
                reveal->GetNode().SetActive(true);
                reveal->ResetToSetupPose();
                reveal->Play("FK", false, [this, cardId] {
                    m_bRevealing = false;
                    PickCard(cardId);
                });
            }
        }
    }
    if (SdkManager::instance) {
        SdkManager::instance->LogEvent("tree:click");
    }
}

void FaithTree::PickCard(int cardId) {
    if (FaithManager::Instance->TreeStatus() != 1) {
        return;
    }
    Log::Format("[FaithTree OnClickTreeImage] got card id={}", cardId);
    if (m_picked) {
        m_picked(cardId);
    }
    HideAllTreeSpine();
    Refresh(false);
}

} // namespace Quenbrook
