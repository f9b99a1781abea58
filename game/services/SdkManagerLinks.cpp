// The services facade's deep links and push token: what the backend start-up registers.
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/services/DeepLink.h"
#include "game/services/SdkManager.h"

namespace Quenbrook {

void SdkManager::RegisterLinkHandlers() {
    m_engine.GetPlatform().SetLinkReceiver([this](const std::string& link) { OnDynamicLink(link); });
}

void SdkManager::DropLinksForThisRun() {
    // The backend will not start this run: a link held now or handed over later has nowhere to go.
    m_engine.GetPlatform().SetLinkReceiver([](const std::string& link) {
        Log::Format("[SdkManager OnDynamicLink] backend off; link dropped: {}", QuoteDeepLink(link));
    });
}

void SdkManager::OnDynamicLink(const std::string& link) {
    const DeepLinkParse parse = ParseDeepLink(link);
    if (!parse.refusal.empty()) {
        Log::Format("[SdkManager OnDynamicLink] refused ({}): {}", parse.refusal, QuoteDeepLink(link));
        return;
    }
    Log::Format("[SdkManager OnDynamicLink] Received dynamic link {}", link);
    if (!parse.referrer) {
        return;
    }
    Log::Write("[SdkManager OnDynamicLink] paramStr=" + parse.referrer->paramStr);
    EventFields fields = EventFields::object();
    for (const auto& [name, value] : parse.referrer->fields) {
        fields[name] = value;
    }
    LogEvent("custom:fb:dylink", fields);
}

void SdkManager::OnTokenReceived(const std::string& token) {
    Log::Format("[FirebaseManager OnTokenReceived] Received Registration Token={}", token);
    m_fcmToken = token;
    m_engine.Store().SetString(KEY_FCM_TOKEN, token);
    m_engine.Store().Save();
}

} // namespace Quenbrook
