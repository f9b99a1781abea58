/*
 * Routes named native messages to the services facade and runs the system share of a screenshot as
 * a chain of scheduled steps. Receive matches the method name exactly, and the handlers reach
 * SdkManager through its static pointer. The share passes through a drawn frame, the capture, two
 * waits and a focus poll, with m_isProcessing set from the first step to the last. Every step is
 * scheduled with the life of the bridge's node, since the callbacks hold this.
 */
#include "game/services/SdkBridge.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/services/SdkManager.h"

namespace Quenbrook {

SdkBridge* SdkBridge::instance = nullptr;

namespace {
// The system share sheet takes this long to come up, and the capture this long to settle.
constexpr float kCaptureSettleSeconds = 0.3f;
constexpr float kShareSheetSeconds = 1.0f;
constexpr float kFocusPollSeconds = 0.1f;
} // namespace

SdkBridge::SdkBridge() {
    instance = this;
}

// Clears the pointer only if it still names this bridge: when a second one was constructed first,
// the pointer is already its own and must stay.
SdkBridge::~SdkBridge() {
    if (instance == this) {
        instance = nullptr;
    }
}

bool SdkBridge::Receive(const std::string& method, const std::string& message) {
    if (method == "OnFBShareCallback") {
        OnFBShareCallback(message);
    } else if (method == "GetTrackingAuthStatus") {
        GetTrackingAuthStatus(message);
    } else if (method == "ShareScreenshotWithSys") {
        ShareScreenshotWithSys();
    } else {
        Log::Format("[SdkBridge] no method '{}' for a native message", method);
        return false;
    }
    // True means that the name was known, not that anything was started: GetTrackingAuthStatus
    // with a status other than "auth" also ends here.
    return true;
}

void SdkBridge::OnFBShareCallback(const std::string& message) {
    if (SdkManager::instance) {
        SdkManager::instance->OnFBShareCallback(message);
    }
}

void SdkBridge::GetTrackingAuthStatus(const std::string& status) {
    if (status == "auth") {
        if (SdkManager::instance) {
            SdkManager::instance->InitAdSDK();
        }
        return;
    }
    Log::Write("[SdkBridge GetTrackingAuthStatus] status is " + status);
}

void SdkBridge::ShareScreenshotWithSys() {
    if (m_isProcessing || !SdkManager::instance) {
        return;
    }
    m_isProcessing = true;
    Scheduler& scheduler = Engine::Instance()->GetScheduler();
    // The frame is drawn whole before it is read.
    scheduler.Schedule(
        0.0f,
        [this, &scheduler] {
            SdkManager::instance->CaptureScreenshotFile();
            scheduler.Schedule(
                kCaptureSettleSeconds,
                [this, &scheduler] {
                    // Every desktop build is a development host: there is no send intent to start.
                    Log::Write("[SdkBridge ShareScreenshotWithSys] no system share on this platform");
                    // From the capture, the share stays busy for at least 0.3 + 1.0 = 1.3 seconds
                    // before focus is first checked.
                    scheduler.Schedule(
                        kShareSheetSeconds, [this] { EndShareWhenFocused(); }, GetNode().Life());
                },
                GetNode().Life());
        },
        GetNode().Life());
}

// Reschedules itself until the app has focus, with no limit on the tries. m_isProcessing stays set
// meanwhile, so new share requests are dropped; with the 0.1 second poll the end is noticed
// shortly after focus returns.
void SdkBridge::EndShareWhenFocused() {
    if (Engine::Instance()->GetPlatform().HasFocus()) {
        m_isProcessing = false;
        return;
    }
    Engine::Instance()->GetScheduler().Schedule(
        kFocusPollSeconds, [this] { EndShareWhenFocused(); }, GetNode().Life());
}

} // namespace Quenbrook
