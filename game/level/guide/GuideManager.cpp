/*
 * Runs the tutorial overlay. ShowNormal picks the step to resume at, ShowNormalStep swaps what is
 * visible and saves the step, and a tap on the dark sends the saved step as a GuideStep event for
 * a listener to act on. Steps that point at an element inside a group raise and dim that group
 * with LiftGroupOf, and DropGroup restores it from the saved sort order and alphas. The two
 * animations are kept in members so that they can be stopped or checked later.
 */
#include "game/level/guide/GuideManager.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/events/EnumEvent.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/level/props/BtProp.h"
#include "game/level/props/PropButtons.h"
#include "game/services/SdkManager.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

GuideManager* GuideManager::Instance = nullptr;

namespace {

constexpr int kStepHintLesson = 5;
constexpr int kStepHintShown = 8;
constexpr int kStepRightAnswer = 4;

void SetActive(Node* node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

} // namespace

void GuideManager::SetParts(const Parts& parts) {
    RequireParts("GuideManager", {{"Hand", parts.Hand},
                                  {"Normal", parts.Normal},
                                  {"Step1", parts.Step1},
                                  {"Step2", parts.Step2},
                                  {"Step3", parts.Step3},
                                  {"Step4", parts.Step4},
                                  {"Step6", parts.Step6},
                                  {"Step8", parts.Step8},
                                  {"Step5", parts.Step5},
                                  {"Step7", parts.Step7}});
    m_parts = parts;
}

GuideManager::GuideManager() {
    Instance = this;
}

GuideManager::~GuideManager() {
    // Both sequences move nodes owned elsewhere, so they are stopped before the guide goes.
    m_step7.Kill();
    m_handBounce.Kill();
    // A newer guide may have taken over Instance; only the current holder clears it.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void GuideManager::ShowNormal() {
    DataManager* data = DataManager::instance;
    int step = data->GuideNormalStep();
    // A saved step below 5 starts over, so a player who left at step 3 sees step 1 again. Steps 5
    // to 8 replay the hint lesson from 7, and from 9 on nothing is shown.
    if (step < kStepHintLesson) {
        ShowNormalStep(1);
    } else if (step <= kStepHintShown) {
        ShowNormalStep(7);
    }
}

void GuideManager::ShowNormalStep(int step) {
    // Step 5 leaves before anything changes, so the current card, hand and saved step all stay as
    // they are.
    if (step == kStepHintLesson) {
        return;
    }
    m_bNormalGuide = true;
    GetNode().SetActive(true);
    SetActive(m_parts.Normal, true);
    HideNormalSteps();
    HideHand();
    // Undoes the previous step's lift before the switch, which may raise another group.
    DropGroup();
    switch (step) {
    case 2:
        SetActive(m_parts.Step2, true);
        break;
    case 3:
        SetActive(m_parts.Step3, true);
        break;
    case 4:
        SetActive(m_parts.Step4, true);
        break;
    case 6:
        SetActive(m_parts.Step6, true);
        break;
    case 7:
        PlayStep7();
        break;
    case kStepHintShown:
        SetActive(m_parts.Step8, true);
        // Without a prop bar or its hint button the card is shown alone, with no hand.
        if (PropButtons::instance && PropButtons::instance->GetParts().BtPropHint) {
            Node& hint = PropButtons::instance->GetParts().BtPropHint->GetNode();
            LiftGroupOf(hint);
            ShowHand(hint.WorldPosition() + kHintTouch, false, kHintHandTurn);
        }
        break;
    default:
        SetActive(m_parts.Step1, true);
        break;
    }
    if (DataManager* data = DataManager::instance) {
        // Saved when the step appears, not when it is finished; ShowNormal and OnClickBackground
        // both read this value.
        data->SetGuideNormalStep(step);
    }
    SdkManager::instance->LogCompleteTutorial(std::to_string(step), true);
}

// Waits 0.5 s, grows the icon for 0.5 s and fades it for 0.5 s, then asks for step 8 by event,
// about 1.5 s after the start.
void GuideManager::PlayStep7() {
    if (!m_parts.Step7) {
        return;
    }
    Node& picture = m_parts.Step7->GetNode();
    picture.SetActive(true);
    // An earlier run ends with the icon faded out, so alpha is reset; the zero scale keeps it
    // unseen during the wait.
    picture.SetAlpha(1.0f);
    picture.SetLocalScale(0.0f);
    m_step7.Kill();
    m_step7 = Tweens::NewSequence();
    m_step7.AppendInterval(kStep7Wait)
        .Append(Tweens::Scale(picture, kStep7Scale, kStep7Grow))
        .Append(Tweens::Fade(picture, 0.0f, kStep7Fade))
        .AppendCallback([&picture] {
            picture.SetActive(false);
            EnumEventSystem::SendEvent(EnumEvent::GuideStep, kStepHintShown);
        });
}

// Leaves m_bNormalGuide set, so IsNormalGuide still answers true after the overlay has gone.
void GuideManager::HideSelf() {
    HideHand();
    DropGroup();
    GetNode().SetActive(false);
}

void GuideManager::ShowHand(Vec2 position, bool isFlipX, float degrees) {
    if (!m_parts.Hand) {
        return;
    }
    float side = isFlipX ? -1.0f : 1.0f;
    m_parts.Hand->SetActive(true);
    m_parts.Hand->SetLocalScale({side, 1.0f});
    m_parts.Hand->SetLocalRotation(degrees);
    // Turns the vector from fingertip to picture centre along with the hand. Unturned it is (24,
    // -53), flipped (-24, -53), and at -90 degrees (-53, -24), which puts the hand to the left of
    // its target. Adding it keeps the fingertip on position.
    const Vec2 toCentre =
        Affine::Make({}, degrees, {1.0f, 1.0f}).Apply({side * kHandOffset.x, kHandOffset.y});
    m_parts.Hand->SetWorldPosition(position + toCentre);
    // A small tap towards the target, over and over, says where to press.
    m_handBounce.Kill();
    if (m_parts.Hand->ChildCount() > 0) {
        Node& figure = *m_parts.Hand->Children().front();
        // A killed bounce can leave the figure partway, so it goes back to the hand's origin
        // before the next one starts.
        figure.SetLocalPosition({});
        m_handBounce = Tweens::NewSequence();
        m_handBounce.Append(Tweens::LocalMove(figure, {-12.0f, 12.0f}, 0.4f))
            .Append(Tweens::LocalMove(figure, {0.0f, 0.0f}, 0.4f))
            .SetLoops(-1);
    }
}

void GuideManager::HideHand() {
    m_handBounce.Kill();
    SetActive(m_parts.Hand, false);
}

void GuideManager::HideNormal() {
    SetActive(m_parts.Normal, false);
}

void GuideManager::HideNormalSteps() {
    for (Node* panel :
         {m_parts.Step1, m_parts.Step2, m_parts.Step3, m_parts.Step4, m_parts.Step6, m_parts.Step8}) {
        SetActive(panel, false);
    }
    SetActive(&m_parts.Step5->GetNode(), false);
    // The step-7 animation keeps running behind a tap: its end still brings step 8.
    if (!m_step7.IsActive()) {
        m_parts.Step7->GetNode().SetActive(false);
    }
}

void GuideManager::OnClickBackground() {
    DataManager* data = DataManager::instance;
    // Step 4 ignores taps on the dark: the lesson there is to press the right answer, so a stray
    // tap must not move it on.
    if (!m_bNormalGuide || !data || data->GuideNormalStep() == kStepRightAnswer) {
        return;
    }
    EnumEventSystem::SendEvent(EnumEvent::GuideStep, data->GuideNormalStep());
}

void GuideManager::PointAt(Node& target) {
    LiftGroupOf(target);
    ShowHand(target.WorldPosition() + kAnswerTouch, false);
}

// Raises the target's parent, not the target alone, and remembers what DropGroup needs to restore
// it. A target whose parent is missing or is the root is left alone.
void GuideManager::LiftGroupOf(Node& target) {
    // Restores any earlier lift first. Otherwise a second lift would record the dimmed alphas as
    // the originals and darken the same nodes again, from 0.3 to 0.09.
    DropGroup();
    Node* group = target.Parent();
    if (!group || !group->Parent()) {
        return;
    }
    m_liftedGroup = group;
    m_groupSortOrder = group->SortOrder();
    group->SetSortOrder(kLiftedGroupSortOrder);
    for (auto& owned : group->Children()) {
        Node* child = owned.get();
        if (child != &target && child != m_shield) {
            m_dimmed.push_back({child, child->Alpha()});
            // Scales the node's own alpha, so 0.5 becomes 0.15 while m_dimmed keeps 0.5 for the
            // way back.
            child->SetAlpha(child->Alpha() * kDimmedAlpha);
        }
    }
    // The raised group would take taps meant for the mask; a clear shield over all of it but
    // the lifted element passes them to the mask instead.
    if (!m_shield || m_shield->Parent() != group) {
        Node& shield = group->AddChild("GuideShield");
        shield.SetSize({10000.0f, 10000.0f});
        Image& image = shield.AddComponent<Image>();
        image.SetColor(Color::Rgb(0x000000, 0.0f));
        shield.AddComponent<Button>().AddListener([this] { OnClickBackground(); });
        m_shield = &shield;
    }
    m_shield->SetSortOrder(kShieldSortOrder);
    m_shield->SetActive(true);
    m_shield->SetWorldPosition({0.0f, 0.0f});
}

// Does nothing when no group is raised, so callers need not check first. The node pointers in
// m_dimmed must still be valid here.
void GuideManager::DropGroup() {
    for (auto& [node, alpha] : m_dimmed) {
        node->SetAlpha(alpha);
    }
    m_dimmed.clear();
    if (m_shield) {
        m_shield->SetActive(false);
    }
    if (m_liftedGroup) {
        m_liftedGroup->SetSortOrder(m_groupSortOrder);
        m_liftedGroup = nullptr;
    }
}

} // namespace Quenbrook
