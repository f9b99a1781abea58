// The services facade's deep links and push messages: what the backend start-up registers.
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/services/DeepLink.h"
#include <optional>

#include "game/services/SdkManager.h"

namespace Quenbrook {

// DropLinksForThisRun sets its receiver through the same call, so start-up picks one of the two.
void SdkManager::RegisterLinkHandlers() {
    m_engine.GetPlatform().SetLinkReceiver([this](const std::string& link) { OnDynamicLink(link); });
}

void SdkManager::DropLinksForThisRun() {
    // The backend will not start this run: a link held now or handed over later has nowhere to go.
    m_engine.GetPlatform().SetLinkReceiver([](const std::string& link) {
        Log::Format("[SdkManager OnDynamicLink] backend off; link dropped: {}", QuoteDeepLink(link));
    });
}

// A refused link is logged in quoted form and goes no further. An accepted link without a referrer
// is only logged; with one, its fields become the fields of an analytics event.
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

// Hands the stored token and key to the backend, which answers with the pair to use. The then
// callback runs with or without a token, so whatever waits on it goes on even when push is not
// available. It must not be empty, as it is called without a test.
void SdkManager::RegisterPush(std::function<void()> then) {
    Log::Write("[FirebaseManager InitializeFirebase] messaging request perminssion async.");
    ISettingsStore& store = m_engine.Store();
    m_services->Backend().RegisterPush(
        store.GetString(KEY_FCM_TOKEN), store.GetString(KEY_FCM_KEY),
        [this, then = std::move(then)](const std::string& token, const std::string& key) {
            if (!token.empty()) {
                // The key is set before OnTokenReceived, whose save then covers both values, and
                // before the first fetch, which sends both.
                m_fcmKey = key;
                m_engine.Store().SetString(KEY_FCM_KEY, key);
                OnTokenReceived(token);
                FetchPushMessages();
                m_engine.GetScheduler().ScheduleRepeating(
                    kPushFetchSeconds, [this] { FetchPushMessages(); }, m_life);
            }
            then();
        });
}

// A failed fetch is dropped without a log; the repeating schedule set by RegisterPush tries again.
void SdkManager::FetchPushMessages() {
    m_services->Backend().FetchPushMessages(m_fcmToken, m_fcmKey,
                                            [this](bool ok, const nlohmann::json& messages) {
                                                if (!ok) {
                                                    return;
                                                }
                                                for (const nlohmann::json& message : messages) {
                                                    OnMessageReceived(message);
                                                }
                                            });
}

// Messages are only written to the log. Every part is optional, and a part of an unexpected type
// is passed over or logged as JSON text, so one odd message does not stop the rest of the batch.
void SdkManager::OnMessageReceived(const nlohmann::json& message) {
    static constexpr const char* kPrefix = "[FirebaseManager OnMessageReceived] ";
    if (!message.is_object()) {
        Log::Format("{}skipped a message that is not a JSON object", kPrefix);
        return;
    }
    // Gives no value when the key is missing, which lets callers tell that from an empty text. A
    // value that is not a string comes back as JSON text, so 5 reads as "5".
    const auto text = [](const nlohmann::json& object, const char* key) -> std::optional<std::string> {
        if (!object.is_object() || !object.contains(key)) {
            return std::nullopt;
        }
        const nlohmann::json& value = object[key];
        return value.is_string() ? value.get<std::string>() : value.dump();
    };
    // A missing key gives null, which then fails the object test below.
    const nlohmann::json notification = message.value("notification", nlohmann::json());
    if (notification.is_object()) {
        Log::Format("{}notification title={} body={}", kPrefix, text(notification, "title").value_or(""),
                    text(notification, "body").value_or(""));
        if (auto channel = text(notification, "channel_id")) {
            Log::Format("{}notification android channel_id={}", kPrefix, *channel);
        }
        if (auto link = text(notification, "link")) {
            Log::Format("{}notification link={}", kPrefix, *link);
        }
    }
    // An empty sender is treated like a missing one.
    if (auto from = text(message, "from"); from && !from->empty()) {
        Log::Format("{}notification from={}", kPrefix, *from);
    }
    const nlohmann::json data = message.value("data", nlohmann::json());
    if (data.is_object()) {
        for (const auto& [key, value] : data.items()) {
            Log::Write(std::string(kPrefix) + "data: " + key + ": " +
                       (value.is_string() ? value.get<std::string>() : value.dump()));
        }
    }
}

// Kept in two places: the member serves message fetches and new player records in this run, while
// the stored copy goes into the next registration and fills a record that has no token.
void SdkManager::OnTokenReceived(const std::string& token) {
    Log::Format("[FirebaseManager OnTokenReceived] Received Registration Token={}", token);
    m_fcmToken = token;
    m_engine.Store().SetString(KEY_FCM_TOKEN, token);
    m_engine.Store().Save();
}

} // namespace Quenbrook
