#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "game/faith/panel/FaithBasePanel.h"
#include "game/faith/panel/FaithCardPanels.h"
#include "game/faith/panel/FaithPanelRules.h"
#include "game/faith/panel/FaithTaskPanel.h"

namespace Quenbrook {

class Button;
class ClipPlayer;
class FaithObjectPanel;
class FaithTree;
class Image;
class Text;

// The faith panel over the whole canvas: the tree and its progress, the day's bubbles round it,
// the guide figure, the next level's gift and the buttons of the faith tasks, the card gallery and
// the way back. Made on the first opening under the scene's dialog layer and then hidden and shown.
class FaithPanel : public FaithBasePanel {
public:
    static inline FaithPanel* instance = nullptr;

    struct Parts {
        Node* FaithPart = nullptr;
        FaithTree* Tree = nullptr;
        ClipPlayer* TreeUpgradeSpine = nullptr;
        std::array<FaithObjectPanel*, FaithPanelRules::kBandCount> FaithObjectPanelList{};
        Image* ProgressImage = nullptr;
        Text* LevelText = nullptr;
        Text* TipText = nullptr;
        Image* GiftImage = nullptr;
        Image* GiftFullImage = nullptr;
        ClipPlayer* NpcSpine = nullptr;
        Node* NpcDialogImage = nullptr;
        Text* NpcDialogText = nullptr;
        Button* TaskButton = nullptr;
        Button* CardButton = nullptr;
        Button* BackButton = nullptr;
        Node* TestButton = nullptr;
        FaithCardPanel* CardPanel = nullptr;
        FaithTaskPanel* TaskPanel = nullptr;
        FaithCardGotPanel* CardGotPanel = nullptr;
    };
    void SetParts(const Parts& parts);

    void Show();
    void RefreshFaith();
    void RefreshProgress(bool bUpgrade);
    // Flies collected faith from a canvas position into the tree; its faith is already in the total.
    void FaithFly(int faithValue, Vec2 position);
    void OpenGift();
    void GotOneLuckyCard(int cardId);
    void ShowNpcDialog(const std::string& content);
    void CheckTaskStatus();
    void TaskButtonBreath(bool bPaused);
    void OnClickNpc();
    void OnClickTaskButton();
    void OnClickCardButton();
    void OnClickBackButton();
    void OnBack() override { OnClickBackButton(); }
    bool IsShown() const;
    // Where a won card flies to: the gallery button.
    Vec2 CardButtonPosition() const;

    static constexpr float kFlightTime = 0.3f;
    static constexpr float kFlightScale = 0.5f;
    static constexpr float kGlowTime = 0.5f;
    static constexpr float kGiftFlightTime = 0.3f;
    static constexpr float kGiftFlightScale = 2.0f;
    static constexpr float kBreathTime = 0.8f;

    void Awake() override;
    void OnDestroy() override;
    void Update(float deltaSeconds) override;

private:
    int Band() const;
    void TreeUpgradeAnimation();
    // The chain of a level-up has ended in its box; the next level-up may start.
    void EndChain();

    Parts m_parts;
    Sequence m_taskBtnBreathSeq;
    Sequence m_giftFlight;
    std::vector<Sequence> m_flights;
    // From a level-up's start to its gift box, so that faith landing meanwhile starts no second one.
    bool m_bChain = false;
};

} // namespace Quenbrook
