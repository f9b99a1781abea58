// The services facade's analytics: events to every analytics service, attribution and social events.
#include <algorithm>

#include "game/services/SdkManager.h"

namespace Quenbrook {

// Builds an object of its own because the main overload needs one it can write to.
void SdkManager::LogEvent(const std::string& eventName) {
    EventFields fields = EventFields::object();
    LogEvent(eventName, fields);
}

void SdkManager::LogEvent(const std::string& eventName, const std::string& fieldKey, EventFields fieldVal) {
    EventFields fields = EventFields::object();
    fields[fieldKey] = std::move(fieldVal);
    LogEvent(eventName, fields);
}

// The other overloads end here. The caller's fields are changed: anything that is not an object is
// replaced by an empty one, and uid is set once a player is signed in, over any uid already there.
void SdkManager::LogEvent(const std::string& eventName, EventFields& fields) {
    if (!fields.is_object()) {
        fields = EventFields::object();
    }
    if (!m_uid.empty()) {
        fields["uid"] = m_uid;
    }
    if (m_services->Social().IsInitialized()) {
        m_services->Social().LogAppEvent(eventName, std::nullopt, fields);
    }
    // Made after uid is added, so the text form carries it too.
    TextPairs pairs = ToTextPairs(fields);
    m_services->EventAnalytics().LogEvent(eventName, pairs);
    if (m_bIsFirebaseInited && m_bFirebaseEventEnabled) {
        std::string backendName = eventName;
        // Only the backend gets the changed name: "custom:fb:dylink" becomes "custom_fb_dylink"
        // there and stays as it is for the other services.
        std::replace(backendName.begin(), backendName.end(), ':', '_');
        m_services->Backend().LogAnalyticsEvent(backendName, pairs);
    }
}

// m_adjustEvents is JSON text that maps event names to tokens. Parsing without exceptions turns
// bad text into a value that is not an object, so bad text, like an unknown name, sends nothing.
void SdkManager::AdjustTrackEvent(const std::string& eventName) {
    if (m_adjustEvents.empty()) {
        return;
    }
    nlohmann::json events = nlohmann::json::parse(m_adjustEvents, nullptr, false);
    if (!events.is_object()) {
        return;
    }
    auto it = events.find(eventName);
    if (it == events.end()) {
        return;
    }
    // A token written as a number is sent in its text form; null becomes empty and is not sent.
    std::string token = it->is_string() ? it->get<std::string>() : it->is_null() ? std::string() : it->dump();
    if (token.empty()) {
        return;
    }
    m_services->Attribution().TrackEvent(token);
}

// Goes to the social service alone, with the level as the event's value and success as 1 or 0.
void SdkManager::LogAchieveLevel(int level, const std::string& levelStr, bool success) {
    m_services->Social().LogAppEvent("fb_mobile_level_achieved", static_cast<float>(level),
                                     {{"fb_level", levelStr}, {"fb_success", success ? 1 : 0}});
}

void SdkManager::LogCompleteTutorial(const std::string& contentId, bool success) {
    m_services->Social().LogAppEvent("fb_mobile_level_achieved", 1.0f,
                                     {{"fb_content_id", contentId}, {"fb_success", success ? 1 : 0}});
}

} // namespace Quenbrook
