#include "game/faith/panel/FaithPanel.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/faith/FaithManager.h"
#include "game/faith/panel/FaithBubbles.h"
#include "game/faith/panel/FaithPanelSounds.h"
#include "game/faith/panel/FaithTree.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/services/SdkManager.h"
#include "game/ui/base/Palette.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

namespace {

void LogEvent(const std::string& name) {
    if (SdkManager::instance) {
        SdkManager::instance->LogEvent(name);
    }
}

Random& Draws() {
    return Engine::Instance()->GetRandom();
}

constexpr float kShakeAngle = 5.0f;
constexpr std::array<float, 4> kShakeAngles = {kShakeAngle, -kShakeAngle, kShakeAngle, 0.0f};
constexpr std::array<float, 4> kShakeTimes = {0.04f, 0.08f, 0.08f, 0.04f};
constexpr float kFlourishSkipAtLevel2 = 0.11666667f;

} // namespace

void FaithPanel::SetParts(const Parts& parts) {
    RequireParts("FaithPanel", {{"FaithPart", parts.FaithPart},
                                {"FaithTree", parts.Tree},
                                {"TreeUpgradeSpine", parts.TreeUpgradeSpine},
                                {"ProgressImage", parts.ProgressImage},
                                {"LevelText", parts.LevelText},
                                {"TipText", parts.TipText},
                                {"GiftImage", parts.GiftImage},
                                {"GiftFullImage", parts.GiftFullImage},
                                {"NpcSpine", parts.NpcSpine},
                                {"NpcDialogImage", parts.NpcDialogImage},
                                {"NpcDialogText", parts.NpcDialogText},
                                {"TaskButton", parts.TaskButton},
                                {"CardButton", parts.CardButton},
                                {"BackButton", parts.BackButton},
                                {"TestButton", parts.TestButton},
                                {"FaithCardPanel", parts.CardPanel},
                                {"FaithTaskPanel", parts.TaskPanel},
                                {"FaithCardGotPanel", parts.CardGotPanel}});
    RequireParts("FaithPanel", "FaithObjectPanel", parts.FaithObjectPanelList);
    m_parts = parts;
    if (FaithManager::Instance && !FaithManager::Instance->GetFaithDataConfig()) {
        FaithManager::Instance->LoadFaithData();
    }
    m_parts.TestButton->SetActive(false);
    // Faith added while the panel exists (a sign-in, a claimed task) shows as its bubble at once.
    if (FaithManager::Instance) {
        FaithManager::Instance->SetFaithDailyListener([this] { RefreshFaith(); });
    }
}

void FaithPanel::Awake() {
    FaithBasePanel::Awake();
    instance = this;
}

void FaithPanel::OnDestroy() {
    // Ended with its scene while open: the music and the question clock go back as on leaving.
    if (FaithManager::Instance && FaithManager::Instance->InFaithPanel() && IsShown()) {
        FaithManager::Instance->StopMusic();
    }
    if (FaithManager::Instance && instance == this) {
        FaithManager::Instance->SetFaithDailyListener({});
    }
    if (instance == this) {
        instance = nullptr;
    }
}

void FaithPanel::Update(float /*deltaSeconds*/) {
    if (FaithManager::Instance && FaithManager::Instance->InFaithPanel()) {
        FaithManager::Instance->ReplayMusic();
    }
}

int FaithPanel::Band() const {
    return FaithPanelRules::BubbleBand(FaithManager::Instance->CurrentFaithLevel());
}

void FaithPanel::Show() {
    FaithManager::Instance->PlayMusic();
    m_parts.GiftFullImage->GetNode().SetActive(false);
    m_parts.NpcDialogImage->SetActive(false);
    m_parts.TreeUpgradeSpine->GetNode().SetActive(false);
    GetNode().SetActive(true);
    RefreshFaith();
    RefreshProgress(false);
    m_parts.Tree->Refresh(false);
    CheckTaskStatus();
}

void FaithPanel::RefreshFaith() {
    FaithManager& faith = *FaithManager::Instance;
    const FaithDataConfig* config = faith.GetFaithDataConfig();
    const int band = Band();
    for (int i = 0; i < static_cast<int>(m_parts.FaithObjectPanelList.size()); ++i) {
        if (i != band) {
            m_parts.FaithObjectPanelList[static_cast<size_t>(i)]->Hide();
        }
    }
    m_parts.FaithObjectPanelList[static_cast<size_t>(band)]->Show(faith.GetFaithDaily(),
                                                                  config ? config->PopNumFaith : 0, Draws());
}

void FaithPanel::RefreshProgress(bool bUpgrade) {
    FaithManager& faith = *FaithManager::Instance;
    const FaithDataConfig* config = faith.GetFaithDataConfig();
    if (!config || config->FaithLevelList.empty()) {
        return;
    }
    m_parts.TipText->GetNode().SetActive(true);
    OnClickNpc();
    const int level = faith.CurrentFaithLevel();
    const int total = faith.FaithTotal();
    const int count = static_cast<int>(config->FaithLevelList.size());
    const int shownLevel = std::min(count, level);
    const int need = config->FaithLevelList[static_cast<size_t>(std::clamp(level, 1, count) - 1)].Faith;
    const int diff = need - total;
    if (bUpgrade) {
        FaithPanelSounds::Play(FaithAudioType::BoxOpen);
        if (diff <= 0) {
            // The next level is covered already: it starts when this box is closed.
            LifeToken life = GetNode().Life();
            faith.ShowGotGiftView([this, life] {
                if (!life.expired()) {
                    EndChain();
                    if (IsShown()) {
                        RefreshProgress(false);
                    }
                }
            });
            return;
        }
        faith.ShowGotGiftView({});
        EndChain();
    }
    m_parts.LevelText->SetText(fmt::format("LV{0}", shownLevel));
    m_parts.TipText->SetText(
        level < count ? fmt::format("It's still {0} to reach level {1}.", std::max(diff, 0), shownLevel + 1)
                      : fmt::format("It's still {0} to reach full.", std::max(diff, 0)));
    m_parts.ProgressImage->SetFillAmount(need > 0 ? std::min(1.0f, static_cast<float>(total) / need) : 1.0f);
    m_parts.GiftImage->GetNode().SetActive(level < count);
    m_parts.GiftFullImage->GetNode().SetActive(false);
    if (faith.TreeStatus() == 1) {
        m_parts.TipText->GetNode().SetActive(false);
        m_parts.ProgressImage->SetFillAmount(1.0f);
    } else if (diff <= 0 && !m_bChain && IsShown()) {
        m_parts.TipText->GetNode().SetActive(false);
        m_bChain = true;
        m_parts.Tree->LevelUpgrade([this] { TreeUpgradeAnimation(); },
                                   [this] {
                                       if (FaithManager::Instance->TreeStatus() == 0) {
                                           OpenGift();
                                       } else {
                                           // Full: no box, the tree now bears its card.
                                           EndChain();
                                           RefreshProgress(false);
                                       }
                                   });
    }
}

void FaithPanel::EndChain() {
    m_bChain = false;
}

void FaithPanel::TreeUpgradeAnimation() {
    const int level = FaithManager::Instance->CurrentFaithLevel();
    ClipPlayer& flourish = *m_parts.TreeUpgradeSpine;
    flourish.GetNode().SetActive(true);
    flourish.ResetToSetupPose();
    flourish.GetNode().SetLocalScale(level <= 3 ? 0.5f : level <= 5 ? 0.75f : 1.0f);
    Node& node = flourish.GetNode();
    flourish.Play("SHU", false, [&node] { node.SetActive(false); });
    if (level == 2) {
        flourish.Update(kFlourishSkipAtLevel2);
    }
}

void FaithPanel::FaithFly(int faithValue, Vec2 position) {
    Node& part = *m_parts.FaithPart;
    Node* target = m_parts.FaithObjectPanelList[static_cast<size_t>(Band())]->GetTarget(
        FaithManager::Instance->CurrentFaithLevel(), Draws());
    Node& bubble = part.AddChild("FaithObjectFly");
    Image& picture = bubble.AddComponent<Image>("Faith/bubble");
    picture.SetRaycastTarget(false);
    bubble.SetSize({96.0f, 96.0f});
    bubble.SetWorldPosition(position);
    Text& number = bubble.AddChild("NumberText").AddComponent<Text>(std::to_string(faithValue), 34);
    number.SetColor(Palette::Ink());
    number.GetNode().SetSize({96.0f, 60.0f});
    FaithPanelSounds::Play(FaithAudioType::PopFly);
    const Vec2 landing = target ? target->WorldPosition() : part.WorldPosition();
    Sequence flight = Tweens::NewSequence();
    flight.SetLink(GetNode());
    flight.Append(Tweens::Move(bubble, landing, kFlightTime).SetEase(Ease::Linear));
    flight.Join(Tweens::Scale(bubble, kFlightScale, kFlightTime).SetEase(Ease::Linear));
    flight.Join(Tweens::Fade(bubble, 0.0f, kFlightTime).SetEase(Ease::Linear));
    flight.AppendCallback([&bubble, target] {
        if (target) {
            target->SetActive(true);
        }
        bubble.Destroy();
    });
    flight.AppendInterval(kGlowTime);
    flight.AppendCallback([this, target] {
        if (target) {
            target->SetActive(false);
        }
        RefreshProgress(false);
    });
    std::erase_if(m_flights, [](const Sequence& s) { return !s.IsActive(); });
    m_flights.push_back(flight);
}

void FaithPanel::OpenGift() {
    Image& gift = *m_parts.GiftFullImage;
    Node& node = gift.GetNode();
    node.SetWorldPosition(m_parts.GiftImage->GetNode().WorldPosition());
    node.SetLocalRotation(0.0f);
    node.SetLocalScale(1.0f);
    node.SetActive(true);
    m_giftFlight.Kill();
    m_giftFlight = Tweens::NewSequence();
    m_giftFlight.SetLink(GetNode());
    m_giftFlight.Append(
        Tweens::Move(node, m_parts.FaithPart->WorldPosition(), kGiftFlightTime).SetEase(Ease::Linear));
    m_giftFlight.Join(Tweens::Scale(node, kGiftFlightScale, kGiftFlightTime).SetEase(Ease::Linear));
    for (size_t i = 0; i < kShakeAngles.size(); ++i) {
        m_giftFlight.Append(Tweens::Rotate(node, kShakeAngles[i], kShakeTimes[i]).SetEase(Ease::Linear));
    }
    m_giftFlight.AppendCallback([this] {
        RefreshFaith();
        RefreshProgress(true);
    });
}

void FaithPanel::GotOneLuckyCard(int cardId) {
    FaithManager& faith = *FaithManager::Instance;
    // Unlocked (and saved) before the tree grows again, so a crash in between keeps the card.
    if (FaithCards::IsCollectible(cardId)) {
        faith.UnlockCard(cardId);
    }
    faith.ResetTreeStatus();
    RefreshProgress(false);
    if (FaithCards::IsCollectible(cardId)) {
        m_parts.CardGotPanel->Show(cardId);
        return;
    }
    const char* key = cardId == 6001 ? "apple_dialog" : cardId == 6002 ? "chicken_dialog" : "cross_dialog";
    ShowNpcDialog(LanguageManager::instance
                      ? LanguageManager::instance->GetTextByKey(key, LanguageManager::MissingText)
                      : std::string(LanguageManager::MissingText));
}

void FaithPanel::ShowNpcDialog(const std::string& content) {
    m_parts.NpcDialogText->SetText(content);
    m_parts.NpcDialogImage->SetActive(true);
    ClipPlayer& npc = *m_parts.NpcSpine;
    npc.ResetToSetupPose();
    Node* bubble = m_parts.NpcDialogImage;
    npc.Play("shuohua", false, [&npc, bubble] {
        npc.Play("DJ", true);
        bubble->SetActive(false);
    });
}

void FaithPanel::OnClickNpc() {
    FaithPanelSounds::Play(FaithAudioType::Tap);
    ShowNpcDialog(FaithManager::Instance->RandomNpcDialog());
    LogEvent("tree:jesus:click");
}

void FaithPanel::CheckTaskStatus() {
    FaithManager& faith = *FaithManager::Instance;
    const std::vector<FaithTaskData> rows = faith.GetFaithTaskList();
    const bool waiting =
        faith.CanSignIn() ||
        std::any_of(rows.begin(), rows.end(), [](const FaithTaskData& r) { return r.Status == 1; });
    TaskButtonBreath(!waiting);
}

void FaithPanel::TaskButtonBreath(bool bPaused) {
    Node& button = m_parts.TaskButton->GetNode();
    if (bPaused) {
        m_taskBtnBreathSeq.Pause();
        button.SetLocalScale(1.0f);
        return;
    }
    if (!m_taskBtnBreathSeq.IsActive()) {
        m_taskBtnBreathSeq = Tweens::NewSequence();
        m_taskBtnBreathSeq.SetLink(button);
        m_taskBtnBreathSeq.Append(Tweens::Scale(button, 1.1f, kBreathTime));
        m_taskBtnBreathSeq.Append(Tweens::Scale(button, 0.9f, kBreathTime));
        m_taskBtnBreathSeq.SetLoops(-1);
    }
    m_taskBtnBreathSeq.Play();
}

void FaithPanel::OnClickTaskButton() {
    TaskButtonBreath(true);
    FaithPanelSounds::Play(FaithAudioType::Tap);
    m_parts.TaskPanel->Show();
    LogEvent("tree:daily:task");
}

void FaithPanel::OnClickCardButton() {
    FaithPanelSounds::Play(FaithAudioType::Tap);
    m_parts.CardPanel->Show();
}

bool FaithPanel::IsShown() const {
    return GetNode().ActiveSelf();
}

Vec2 FaithPanel::CardButtonPosition() const {
    return m_parts.CardButton->GetNode().WorldPosition();
}

void FaithPanel::OnClickBackButton() {
    if (!IsShown()) {
        return;
    }
    FaithPanelSounds::Play(FaithAudioType::Tap);
    // Faith still in the air is already in the total: the next opening shows it in the bar.
    for (Sequence& flight : m_flights) {
        flight.Kill();
    }
    m_flights.clear();
    for (Node* child : m_parts.FaithPart->ChildrenInDrawOrder()) {
        if (child->Name() == "FaithObjectFly") {
            child->Destroy();
        }
    }
    // A paid level always gets its gift, over the scene when the panel closes before it.
    const bool giftOwed = m_parts.Tree->AbortLevelUpgrade() || m_giftFlight.IsActive();
    m_giftFlight.Kill();
    if (m_bChain) {
        EndChain();
        if (giftOwed) {
            FaithManager::Instance->ShowGotGiftView({});
        }
    }
    FaithManager::Instance->StopMusic();
    GetNode().SetActive(false);
}

} // namespace Quenbrook
