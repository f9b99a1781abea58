#include "game/faith/panel/FaithCardPanels.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/faith/FaithManager.h"
#include "game/faith/panel/FaithPanelRules.h"
#include "game/faith/panel/FaithPanelSounds.h"
#include "game/services/SdkManager.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

const std::string& FaithCardPictures::Face(int cardId) const {
    const int index = FaithCards::IsCollectible(cardId) ? cardId - FaithCards::kFirstCard : 0;
    return CardSpriteList[static_cast<size_t>(index)];
}

const std::string& FaithCardPictures::Back(int cardId) const {
    return LockedCardSpriteList[static_cast<size_t>(FaithPanelRules::CardSeries(cardId))];
}

void FaithCard::SetParts(Image* cardImage, Image* lockedImage, const FaithCardPictures* pictures) {
    RequireParts("FaithCard", {{"CardImage", cardImage}, {"LockedImage", lockedImage}});
    m_cardImage = cardImage;
    m_lockedImage = lockedImage;
    m_pictures = pictures;
}

void FaithCard::Init(int cardId, bool unLocked) {
    _faithCardID = cardId;
    m_cardImage->SetPicture(m_pictures->Face(cardId));
    m_cardImage->GetNode().SetActive(unLocked);
    m_lockedImage->SetPicture(m_pictures->Back(cardId));
    m_lockedImage->GetNode().SetActive(!unLocked);
}

void FaithCardPanel::Show() {
    const FaithDataConfig* config = FaithManager::Instance->GetFaithDataConfig();
    const std::vector<int> unlocked = FaithManager::Instance->GetUnlockedCardIDList();
    for (size_t i = 0; i < m_cards.size(); ++i) {
        const bool listed = config && i < config->LuckyCardList.size();
        m_cards[i]->GetNode().SetActive(listed);
        if (listed) {
            const int id = config->LuckyCardList[i].ID;
            m_cards[i]->Init(id, std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end());
        }
    }
    ShowWithAction();
}

void FaithCardPanel::OnClickCloseButton() {
    if (!IsSettled()) {
        return;
    }
    FaithPanelSounds::Play(FaithAudioType::Tap);
    OnClickBtClose();
}

void FaithCardGotPanel::SetParts(Button* cardImage, Image* cardPicture, const FaithCardPictures* pictures,
                                 std::function<Vec2()> galleryButtonPosition) {
    RequireParts("FaithCardGotPanel", {{"CardImage", cardImage}, {"CardImage picture", cardPicture}});
    m_cardButton = cardImage;
    m_cardPicture = cardPicture;
    m_pictures = pictures;
    m_galleryButtonPosition = std::move(galleryButtonPosition);
}

int FaithCardGotPanel::GetIdx(int cardId) {
    return FaithPanelRules::CardSeries(cardId);
}

void FaithCardGotPanel::Show(int cardId) {
    FaithPanelSounds::Play(FaithAudioType::CardGot);
    m_bSent = false;
    m_cardButton->SetInteractable(false);
    Node& card = m_cardButton->GetNode();
    card.SetLocalPosition({0.0f, 0.0f});
    card.SetLocalScale(Vec2{kStartWidth, kStartWidth});
    m_cardPicture->SetPicture(m_pictures->Back(cardId));
    ShowWithAction();
    m_flip.Kill();
    m_flip = Tweens::NewSequence();
    m_flip.SetLink(card);
    m_flip.Append(Tweens::Scale(card, Vec2{kStartWidth, kStartWidth}, kWidenTime));
    m_flip.Append(Tweens::Scale(card, Vec2{0.0f, kStartWidth}, kFlipHalfTime));
    m_flip.AppendCallback([this, cardId] { m_cardPicture->SetPicture(m_pictures->Face(cardId)); });
    m_flip.Append(Tweens::Scale(card, Vec2{kStartWidth, kStartWidth}, kFlipHalfTime));
    m_flip.Append(Tweens::Scale(card, Vec2{kStartWidth, kStartWidth}, kHoldTime));
    m_flip.AppendCallback([this] { m_cardButton->SetInteractable(true); });
    if (SdkManager::instance) {
        SdkManager::instance->LogEvent("tree:card:collect", "cardID", cardId);
        SdkManager::instance->LogEvent(
            "tree:card:num", "cardTotal",
            static_cast<int>(FaithManager::Instance->GetUnlockedCardIDList().size()));
    }
}

void FaithCardGotPanel::ChooseCardEvent() {
    if (!m_cardButton->Interactable() || m_bSent) {
        return;
    }
    m_bSent = true;
    m_cardButton->SetInteractable(false);
    FaithPanelSounds::Play(FaithAudioType::CardCollect);
    Node& card = m_cardButton->GetNode();
    const Vec2 target = m_galleryButtonPosition ? m_galleryButtonPosition() : card.WorldPosition();
    m_flip = Tweens::NewSequence();
    m_flip.SetLink(card);
    m_flip.Append(Tweens::Move(card, target, kFlightTime).SetEase(Ease::Linear));
    m_flip.Join(Tweens::Scale(card, kFlightScale, kFlightTime).SetEase(Ease::Linear));
    m_flip.AppendCallback([this] { GetNode().SetActive(false); });
}

void FaithCardGotPanel::OnBack() {
    ChooseCardEvent();
}

} // namespace Quenbrook
