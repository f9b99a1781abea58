/*
 * Keeps the rating prompt's star count and acts on its buttons. A star sets the count and redraws
 * the row; the rate button then uses the count to choose between feedback mail and the store page.
 * Both addresses leave through Open, which checks them before handing them to the platform.
 */
#include "game/level/guide/GuideRate.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/services/SdkManager.h"

namespace Quenbrook {

GuideRate* GuideRate::instance = nullptr;

void GuideRate::SetParts(const Parts& parts) {
    m_parts = parts;
}

GuideRate::GuideRate() {
    instance = this;
}

GuideRate::~GuideRate() {
    if (instance == this) {
        instance = nullptr;
    }
}

void GuideRate::Show() {
    ShowPanelEvent();
}

void GuideRate::OnStarButtonClick(int count) {
    AudioManager::PlayClick();
    // A count outside 1 to 5 keeps the earlier choice.
    if (count < 1 || count > kStars) {
        return;
    }
    m_starCount = count;
    LightStars();
}

void GuideRate::OnRateButtonClick() {
    AudioManager::PlayClick();
    SdkManager::instance->LogEvent("level:click:rate_open");
    Engine* engine = Engine::Instance();
    if (!engine) {
        return;
    }
    const DeviceInfo& device = engine->GetPlatform().Device();
    // One to three stars open the mail and return early: the prompt stays open, and the flag that
    // marks the game as rated is not set.
    if (m_starCount < kStoreStars) {
        Open(m_parts.Links.FeedbackMailUrl(device, PlatformName()));
        return;
    }
    DataManager::instance->SetGuideRateGame(true);
    Open(m_parts.Links.StoreUrl(device));
    Close();
}

void GuideRate::OnCloseButtonClick() {
    AudioManager::PlayClick();
    Close();
    ResetStars();
}

void GuideRate::ResetStars() {
    m_starCount = kStars;
    LightStars();
}

void GuideRate::LightStars() {
    for (size_t i = 0; i < m_parts.StarImages.size(); ++i) {
        if (m_parts.StarImages[i]) {
            // Stars count from 1 and indexes from 0, so a count of 3 lights indexes 0 to 2 and
            // darkens 3 and 4.
            m_parts.StarImages[i]->SetPicture(static_cast<int>(i) < m_starCount ? m_parts.StarLight
                                                                                : m_parts.StarDark);
        }
    }
}

void GuideRate::Open(const std::string& url) {
    if (url.empty()) {
        Log::Write("[GuideRate] no address configured; nothing opened");
        return;
    }
    // Links can be replaced through SetLinks, so the address is checked here, just before it is
    // opened.
    if (!RateLinks::IsAllowedUrl(url)) {
        Log::Write("[GuideRate] refused to open an address that is neither mail nor a web page");
        return;
    }
    Log::Format("[GuideRate] opening {}", url);
    if (Engine* engine = Engine::Instance()) {
        engine->GetPlatform().OpenUrl(url);
    }
}

void GuideRate::OnBack() {
    OnCloseButtonClick();
}

} // namespace Quenbrook
