/*
 * Runs the level scene's prop bar once the builder has handed over its parts. EnsureStarted
 * records where the sliding buttons belong, and Show slides them in to those places, refreshes the
 * online gift and may book the rating prompt. Taps arrive in the OnClick methods, which log, play
 * the click and go on to a connected dialog, a reward video or the online rewards. Won diamonds
 * can travel by DiamondFly, in which case the head and the Prop event wait for the landing.
 * Delayed work is held in scheduler handles, where 0 means that nothing is booked.
 */
#include "game/level/props/PropButtons.h"

#include <cstdio>

#include "engine/Engine.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/ads/VideoType.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/foundation/text/PlayerTips.h"
#include "game/level/MainManager.h"
#include "game/level/props/BtProp.h"
#include "game/services/SdkManager.h"
#include "game/ui/base/RequireParts.h"
#include "game/ui/head/GoldFly.h"
#include "game/ui/seams/Features.h"
#include "game/ui/seams/OnlineRewardSource.h"

namespace Quenbrook {

PropButtons* PropButtons::instance = nullptr;

namespace {
constexpr int kDiamondGoods = 2001;
constexpr float kAdParticleTime = 0.35f;

void Click() {
    AudioManager::instance->PlayAudioEffect(AudioEffect::Click);
}

Scheduler* SchedulerOf() {
    Engine* engine = Engine::Instance();
    return engine ? &engine->GetScheduler() : nullptr;
}

// Zeroes the handle even when the engine is already gone, so the caller can book anew or test for
// 0 afterwards. Calling it with nothing booked does nothing.
void CancelScheduled(Scheduler::Handle& handle) {
    if (handle != 0) {
        if (Scheduler* scheduler = SchedulerOf()) {
            scheduler->Cancel(handle);
        }
        handle = 0;
    }
}

void SetActive(Node* node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}
} // namespace

void PropButtons::SetParts(const Parts& parts) {
    // Checked before the copy, because the methods below use most parts without testing them.
    // SetParts must therefore run before Start or the first Show.
    RequireParts("PropButtons", {{"BtOnline", parts.BtOnline},
                                 {"DiamondFly", parts.DiamondFly},
                                 {"OnlineTime", parts.OnlineTime},
                                 {"OnlineGiftImage", parts.OnlineGiftImage},
                                 {"OnlineGiftAnim", parts.OnlineGiftAnim},
                                 {"OnlineGiftClip", parts.OnlineGiftClip},
                                 {"BtPropTime", parts.BtPropTime},
                                 {"BtPropHint", parts.BtPropHint},
                                 {"BtPropDelete", parts.BtPropDelete},
                                 {"BtAd", parts.BtAd},
                                 {"AdFreeText", parts.AdFreeText},
                                 {"AdParticle", parts.AdParticle},
                                 {"BtTheme", parts.BtTheme},
                                 {"BtCollect", parts.BtCollect}});
    m_parts = parts;
}

PropButtons::PropButtons() {
    instance = this;
}

PropButtons::~PropButtons() {
    // A newer bar may have taken over the pointer before this one is destroyed; clearing it then
    // would lose the live bar.
    if (instance == this) {
        instance = nullptr;
    }
}

void PropButtons::Start() {
    EnsureStarted();
}

// Called from both Start and Show, whichever comes first; the flag makes the second call return at
// once. A repeat would add the buttons to m_layout again, at places a slide may have moved.
void PropButtons::EnsureStarted() {
    if (m_bStarted) {
        return;
    }
    m_bStarted = true;
    m_online = Features::instance ? Features::instance->OnlineRewards() : nullptr;
    m_parts.AdFreeText->SetText(LanguageManager::instance ? LanguageManager::instance->GetTextByKey(
                                                                "wheel_1", LanguageManager::MissingText)
                                                          : LanguageManager::MissingText);
    m_parts.DiamondFly->GetNode().SetActive(false);
    // The level scene offers the hint and the delete; extra time is a reward elsewhere.
    m_parts.BtPropTime->GetNode().SetActive(false);
    // Whether a dialog is connected is read just this once, so SetOpenTheme and SetOpenCollect
    // have to be called before the first Start or Show for their buttons to appear.
    SetActive(m_parts.BtTheme, static_cast<bool>(m_openTheme));
    SetActive(m_parts.BtCollect, static_cast<bool>(m_openCollect));
    for (Node* button : {m_parts.BtTheme, &m_parts.BtPropTime->GetNode(), m_parts.BtOnline,
                         &m_parts.BtPropHint->GetNode(), &m_parts.BtPropDelete->GetNode(), m_parts.BtAd}) {
        if (button) {
            // The place is taken before Show shifts anything. Read during a slide, it would be up
            // to 100 units too far right and would stay so for later questions.
            m_layout.emplace_back(button, button->LocalPosition());
        }
    }
}

void PropButtons::SlideWithBar(Node& button) {
    // Stores the position at the moment of the call, so the button must already stand in its final
    // place. Registering it twice would give it two slides at once.
    m_layout.emplace_back(&button, button.LocalPosition());
}

void PropButtons::AddExtraButton(IPlayBarButton& feature, Node& button) {
    m_extras.emplace_back(&feature, &button);
}

void PropButtons::Update(float /*deltaSeconds*/) {
    for (auto& [feature, button] : m_extras) {
        button->SetActive(feature->IsShown());
        // Refresh runs just for buttons that are switched on, so a hidden feature costs one
        // IsShown call a frame.
        if (button->ActiveSelf()) {
            feature->Refresh(*button);
        }
    }
}

void PropButtons::Show(float fDelay) {
    EnsureStarted();
    MainManager* main = MainManager::instance;
    DataManager* data = DataManager::instance;
    if (main && main->IsGuide()) {
        int step = data->GuideNormalStep();
        // Before step 5 the guide hides the hint as well as the extra time; at step 5 it hides the
        // time alone. Nothing here switches the hint back on: SetHitInGuide does that.
        if (step < kGuideTimeStep) {
            SetActive(&m_parts.BtPropHint->GetNode(), false);
            SetActive(&m_parts.BtPropTime->GetNode(), false);
        } else if (step == kGuideTimeStep) {
            SetActive(&m_parts.BtPropTime->GetNode(), false);
        }
    }

    RefreshOnlineTime();

    // Slides of the previous question may still be running. Left alive, they would move the same
    // buttons as the new ones.
    for (auto& slide : m_slides) {
        slide.Kill();
    }
    m_slides.clear();
    for (auto& [button, place] : m_layout) {
        PlaceBackAndSlide(button, place, fDelay);
    }

    // A prompt booked for the previous question must not appear over this one.
    CancelScheduled(m_rating);
    if (m_showRating) {
        std::optional<int> level =
            data->Catalogue().DisplayedLevelNumber(data->CurrentChapter(), data->CurrentLevel());
        if (level && RatingPromptDue(*level, data->CurrentOrder(), data->GuideRateGame())) {
            if (Scheduler* scheduler = SchedulerOf()) {
                // Comes 0.3 s after the delay, just behind the slide, which takes 0.25 s. Passing
                // the node's life ties the task to the bar.
                m_rating = scheduler->Schedule(
                    fDelay + kRatingAfter,
                    [this] {
                        // Cleared before the prompt opens, so the handle no longer names a task
                        // that has already run.
                        m_rating = 0;
                        m_showRating();
                    },
                    GetNode().Life());
            }
        }
    }
}

void PropButtons::PlaceBackAndSlide(Node* button, Vec2 place, float fDelay) {
    // Starts from the stored place, not the present one, so a slide cut short leaves no drift. A
    // button at x -80 jumps to 20, waits out the delay and returns to -80 in 0.25 s.
    button->SetLocalPosition({place.x + kSlideDistance, place.y});
    Sequence slide = Tweens::NewSequence();
    slide.AppendInterval(fDelay).Append(Tweens::LocalMove(*button, place, kSlideTime)).SetLink(*button);
    m_slides.push_back(slide);
}

bool PropButtons::RatingPromptDue(int displayedLevel, int currentOrder, bool rated) {
    // Level 20 at order 0 is due, level 25 is not. The test for above 0 is needed because 0 also
    // divides by 10.
    return displayedLevel > 0 && displayedLevel % 10 == 0 && currentOrder == 0 && !rated;
}

std::string PropButtons::CountdownText(int remainingSeconds) {
    if (remainingSeconds < 0) {
        remainingSeconds = 0;
    }
    char text[16];
    // 225 seconds give "03:45". Minutes do not roll over into hours, so 3600 gives "60:00"; even
    // the largest int needs just 11 characters and fits the buffer.
    std::snprintf(text, sizeof text, "%02d:%02d", remainingSeconds / 60, remainingSeconds % 60);
    return text;
}

void PropButtons::RefreshOnlineTime() {
    // Show and a collected reward call this method directly while a tick may be pending. Without
    // the cancel, each such call would start another chain of ticks.
    CancelScheduled(m_onlineRefresh);
    if (!m_online || m_online->LastRewardCollected()) {
        SetActive(m_parts.BtOnline, false);
        return;
    }
    SetActive(m_parts.BtOnline, true);
    // While a reward waits there is no countdown and no new tick; the next call comes from Show or
    // from collecting the reward.
    if (m_online->CurrentCanReward()) {
        SetActive(&m_parts.OnlineTime->GetNode(), false);
        SetActive(m_parts.OnlineGiftImage, false);
        SetActive(m_parts.OnlineGiftAnim, true);
        // Both tests are needed: the handle covers the 0.85 s before the clip starts, and
        // IsPlaying covers the time after. A repeated refresh then neither books a second start
        // nor restarts the rocking.
        if (m_giftLoop == 0 && !m_parts.OnlineGiftClip->IsPlaying()) {
            if (Scheduler* scheduler = SchedulerOf()) {
                m_giftLoop = scheduler->Schedule(
                    kGiftLoopAfter,
                    [this] {
                        m_giftLoop = 0;
                        m_parts.OnlineGiftClip->Play("BX", true);
                    },
                    GetNode().Life());
            }
        }
        return;
    }
    // Stops a start that is still booked as well as a running clip, or the hidden gift would begin
    // to rock during the countdown.
    CancelScheduled(m_giftLoop);
    m_parts.OnlineGiftClip->Stop();
    SetActive(&m_parts.OnlineTime->GetNode(), true);
    SetActive(m_parts.OnlineGiftImage, true);
    SetActive(m_parts.OnlineGiftAnim, false);
    int played = m_online->OnlineTime();
    // Takes the first tier beyond the time played, which relies on tiers in rising order. With
    // tiers at 60 and 300 and 75 seconds played, 225 remain. If no tier is left, the old text
    // stays.
    for (int threshold : m_online->RewardTimes()) {
        if (threshold > played) {
            m_parts.OnlineTime->SetText(CountdownText(threshold - played));
            break;
        }
    }
    if (Scheduler* scheduler = SchedulerOf()) {
        // Each tick books the next one through RefreshOnlineTime, so the chain ends by itself once
        // a reward waits or the last one is collected.
        m_onlineRefresh = scheduler->Schedule(
            1.0f,
            [this] {
                m_onlineRefresh = 0;
                RefreshOnlineTime();
            },
            GetNode().Life());
    }
}

void PropButtons::OnClickBtOnlineReward() {
    SdkManager::instance->LogEvent("level:click:online_reward");
    Click();
    if (!m_online) {
        return;
    }
    if (!m_online->CurrentCanReward()) {
        // A tier already reached and nothing to collect: the player has taken it. Before the
        // first tier the button's countdown says enough.
        const std::vector<int> times = m_online->RewardTimes();
        if (!times.empty() && m_online->OnlineTime() >= times.front()) {
            PlayerTips::Float(PlayerTips::kRewardTaken);
        }
        return;
    }
    bool diamonds = false;
    // The rewards are collected once, whatever they are; the flag merely decides whether diamonds
    // fly and the head is redrawn.
    for (const OnlineRewardGoods& goods : m_online->Collect()) {
        diamonds = diamonds || goods.GoodsId == kDiamondGoods;
    }
    // No target, whether unconnected or not available now, means no flight; the refresh then
    // happens at once.
    std::optional<Vec2> target = m_diamondTarget ? m_diamondTarget() : std::nullopt;
    if (diamonds && m_parts.BtOnline && target) {
        m_parts.DiamondFly->GetNode().SetActive(true);
        m_parts.DiamondFly->InitFlyGoldShow(m_parts.BtOnline->WorldPosition(), *target, [this] {
            m_parts.DiamondFly->GetNode().SetActive(false);
            if (m_refreshHead) {
                m_refreshHead();
            }
            EnumEventSystem::SendEvent(EnumEvent::Prop);
        });
    } else {
        if (diamonds && m_refreshHead) {
            m_refreshHead();
        }
        EnumEventSystem::SendEvent(EnumEvent::Prop);
    }
    // Does not wait for the flight: the button goes straight on to the next countdown, or
    // disappears after the last reward.
    RefreshOnlineTime();
}

void PropButtons::OnClickBtAd() {
    SdkManager::instance->LogEvent("level:word:video");
    Click();
    // A finished burst is left inactive, transparent and at scale 1.3, so all three are set back
    // before it plays again.
    m_parts.AdParticle->SetActive(true);
    m_parts.AdParticle->SetAlpha(1.0f);
    m_parts.AdParticle->SetLocalScale(0.7f);
    Node* particle = m_parts.AdParticle;
    Tweens::NewSequence()
        .Append(Tweens::Scale(*particle, 1.3f, kAdParticleTime))
        .Join(Tweens::Fade(*particle, 0.0f, kAdParticleTime))
        .AppendCallback([particle] { particle->SetActive(false); })
        .SetLink(*particle);
    DataManager* data = DataManager::instance;
    // Until the player has confirmed the explanation, it opens in place of the video. If none is
    // connected, the video plays directly.
    if (!data->IsShowVideoDialog() && m_openFreeDiamond) {
        m_openFreeDiamond();
        return;
    }
    ShowVideo();
}

void PropButtons::ShowVideo() {
    // The video holds the question clock while it is on screen, and the reward dialog after it.
    DataManager::instance->ShowRewardVideo(VideoType::Changzhu, [this, life = GetNode().Life()] {
        // The video can end after the scene has gone, so the life is tested before anything of
        // this object is touched.
        if (life.expired()) {
            return;
        }
        // Exactly one side pays the 50 diamonds: the reward dialog if connected, otherwise this
        // bar.
        if (m_openReward) {
            m_openReward(kVideoDiamonds);
        } else {
            PayVideoDiamonds();
        }
    });
}

void PropButtons::PayVideoDiamonds() {
    // Paid before the flight starts, so the balance does not depend on the animation finishing.
    // The landing just updates what the player sees.
    DataManager::instance->AddDiamond(kVideoDiamonds);
    auto landed = [this] {
        m_parts.DiamondFly->GetNode().SetActive(false);
        if (m_refreshHead) {
            m_refreshHead();
        }
        EnumEventSystem::SendEvent(EnumEvent::Prop);
    };
    std::optional<Vec2> target = m_diamondTarget ? m_diamondTarget() : std::nullopt;
    if (m_parts.BtAd && target) {
        m_parts.DiamondFly->GetNode().SetActive(true);
        m_parts.DiamondFly->InitFlyGoldShow(m_parts.BtAd->WorldPosition(), *target, landed);
    } else {
        // Without a flight the same landing step runs at once; switching off the already hidden
        // DiamondFly changes nothing.
        landed();
    }
}

void PropButtons::OnClickBtCollect() {
    SdkManager::instance->LogEvent("level:click:collect");
    Click();
    if (m_openCollect) {
        m_openCollect();
    }
}

void PropButtons::OnClickBtTheme() {
    SdkManager::instance->LogEvent("level:click:skin");
    Click();
    if (m_openTheme) {
        m_openTheme();
    }
}

void PropButtons::SetHitInGuide(bool isInGuide) {
    if (!m_parts.BtPropHint) {
        return;
    }
    Node& hint = m_parts.BtPropHint->GetNode();
    // Show may have hidden the hint in the early guide steps, so entering the guide switches it
    // on. Leaving lowers the order from 20 to 1 but keeps the button visible.
    if (isInGuide) {
        hint.SetActive(true);
    }
    hint.SetSortOrder(isInGuide ? kGuideSortOrder : kSortOrder);
}

} // namespace Quenbrook
