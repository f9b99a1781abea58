// The services facade's remote configuration and the app-update check built on it.
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/services/SdkManager.h"
#include "game/services/VersionNumber.h"

namespace Quenbrook {

namespace {
// The match is exact, so "True" and "yes" read as false.
bool ReadsTrue(const std::string& text) {
    return text == "true" || text == "1";
}

// Brings a default into the text form that fetched values have, so both are read alike: true gives
// "true", 5 gives "5" and null gives an empty string.
std::string DefaultText(const nlohmann::json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_boolean()) {
        return value.get<bool>() ? "true" : "false";
    }
    return value.is_null() ? std::string() : value.dump();
}
} // namespace

// The package id is appended directly to the configured text, so that setting has to end where the
// id belongs. A missing or non-text setting gives an empty string.
std::string SdkManager::StorePage() const {
    // The app's store page, from the same setting the rating prompt uses; read when first asked.
    const nlohmann::json* links = m_engine.Assets().LoadConfig("RateLinks");
    if (!links || !links->is_object() || !links->contains("StoreDetailsUrl") ||
        !(*links)["StoreDetailsUrl"].is_string()) {
        return "";
    }
    return (*links)["StoreDetailsUrl"].get<std::string>() + m_engine.GetPlatform().Device().packageId;
}

// Must run before a fetch is answered, as OnRemoteConfigFetched writes into m_remoteConfig.
// Defaults under other keys are kept. Without m_config the three switches default to off.
void SdkManager::InitializeRemoteConfig() {
    if (!m_defaultRemoteConfig.is_object()) {
        m_defaultRemoteConfig = nlohmann::json::object();
    }
    // Tested first in each line below, so m_config is not read when it is empty.
    const bool fromConfig = m_config.has_value();
    m_defaultRemoteConfig["APP_CFG_UPDATE"] = "";
    m_defaultRemoteConfig["APP_CFG_RES_UPD"] = "";
    m_defaultRemoteConfig["APP_CFG_DB_OPEN"] = fromConfig && m_config->FirebaseDbEnabled;
    m_defaultRemoteConfig["APP_CFG_DATA_SAVE"] = fromConfig && m_config->FirebaseDataEnabled;
    m_defaultRemoteConfig["APP_CFG_EVENT_OPEN"] = fromConfig && m_config->FirebaseEventEnabled;
    m_remoteConfig = std::make_unique<LocalRemoteConfig>(m_engine.Assets().PersistentDir());
}

void SdkManager::FetchRemoteConfig() {
    m_services->Backend().FetchRemoteConfig(
        [this](bool ok, const std::map<std::string, std::string>& values) {
            OnRemoteConfigFetched(ok, values);
        });
    // The share pages are fixed for the run by the first read that finds them; a cached value from
    // the last run serves already.
    GetShareLink("101");
}

// A failed fetch changes nothing: the earlier values and switches stay in force.
void SdkManager::OnRemoteConfigFetched(bool ok, const std::map<std::string, std::string>& values) {
    if (!ok) {
        Log::Write("[FirebaseManager FetchComplete] Fetch encountered an error.");
        return;
    }
    Log::Write("[FirebaseManager FetchComplete] Fetch completed successfully!");
    // The new values go in before the switches are read, since those reads look in m_remoteConfig
    // first.
    m_remoteConfig->Replace(values);
    m_bRemoteConfigInitialized = true;
    m_bFirebaseDbEnabled = GetRemoteConfigBooleanValue("APP_CFG_DB_OPEN");
    m_bFirebaseDataEnabled = GetRemoteConfigBooleanValue("APP_CFG_DATA_SAVE");
    m_bFirebaseEventEnabled = GetRemoteConfigBooleanValue("APP_CFG_EVENT_OPEN");
    Log::Format("[FirebaseManager FetchComplete] Remote data loaded and ready (last fetch time {}).",
                m_engine.GetClock().Now().ToString());
}

// Looks in the fetched values first, then in the defaults; the store page serves only as a last
// resort for the download link. A fetched empty text still wins over a default, except for
// SpreadConf, where empty also leads to m_defaultMoreGames. Before the backend is up the answer is
// always empty.
std::string SdkManager::GetRemoteConfigStringValue(const std::string& key) const {
    if (!m_bIsFirebaseInited || !m_remoteConfig) {
        return "";
    }
    std::string value;
    if (auto stored = m_remoteConfig->Value(key)) {
        value = *stored;
    } else if (auto it = m_defaultRemoteConfig.find(key); it != m_defaultRemoteConfig.end()) {
        value = DefaultText(*it);
    } else if (key == "APP_CFG_LINK_DOWNLOAD") {
        value = StorePage();
    }
    if (key == "SpreadConf" && value.empty()) {
        value = m_defaultMoreGames;
    }
    Log::Format("[FirebaseManager GetStringValue] key={} value={}", key, value);
    return value;
}

// Follows the same order as the string getter; a key found nowhere is false.
bool SdkManager::GetRemoteConfigBooleanValue(const std::string& key) const {
    if (!m_bIsFirebaseInited || !m_remoteConfig) {
        return false;
    }
    if (auto stored = m_remoteConfig->Value(key)) {
        return ReadsTrue(*stored);
    }
    auto it = m_defaultRemoteConfig.find(key);
    return it != m_defaultRemoteConfig.end() && ReadsTrue(DefaultText(*it));
}

std::optional<int64_t> SdkManager::GetVersionNum(const std::string& resVer, bool useShort) {
    return VersionNumber(resVer, useShort);
}

// Returns 0 for no prompt, 1 for an optional one and 2 for a forced one. Returning 1 under a daily
// limit also counts that prompt in the store, so call this once for each prompt and not just to
// look.
int SdkManager::AppUpdateStatus() {
    const std::string text = GetRemoteConfigStringValue("APP_CFG_UPDATE");
    if (text.empty()) {
        return 0;
    }
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        Log::Write("[SdkManager] APP_CFG_UPDATE is not a JSON object; no update prompt");
        return 0;
    }
    // A field of the wrong type makes the whole value unusable rather than half read.
    auto wrong = [&json](const char* name, nlohmann::json::value_t type) {
        auto it = json.find(name);
        // The JSON library gives a parsed 3 an unsigned type and -1 a signed one. Comparing types
        // directly would reject 3, so integers are tested with is_number_integer, which accepts
        // both.
        const bool integer = type == nlohmann::json::value_t::number_integer;
        return it != json.end() && (integer ? !it->is_number_integer() : it->type() != type);
    };
    using Type = nlohmann::json::value_t;
    if (wrong("NeedUpdate", Type::boolean) || wrong("IsForced", Type::boolean) ||
        wrong("ForcedVer", Type::string) || wrong("DayLimited", Type::number_integer)) {
        Log::Write("[SdkManager] APP_CFG_UPDATE has a field of the wrong type; no update prompt");
        return 0;
    }
    // The types were checked above, so get<bool> cannot throw here; a missing field counts as
    // false.
    auto flag = [&json](const char* name) {
        auto it = json.find(name);
        return it != json.end() && it->get<bool>();
    };
    if (!flag("NeedUpdate")) {
        return 0;
    }
    // Forced when ForcedVer is at least the app's own version, and then the daily limit plays no
    // part. If either version cannot be read, or the app is newer, the optional prompt is
    // considered instead.
    if (flag("IsForced")) {
        auto it = json.find("ForcedVer");
        auto forced =
            it != json.end() && it->is_string() ? GetVersionNum(it->get<std::string>(), false) : std::nullopt;
        auto own = GetVersionNum(m_engine.GetPlatform().Device().appVersion, false);
        if (forced && own && *forced >= *own) {
            return 2;
        }
    }
    int dayLimited = 0;
    if (auto it = json.find("DayLimited"); it != json.end() && it->is_number_integer()) {
        // Clamped as 64 bits before the cast, so a huge number cannot wrap; -5 becomes -1.
        dayLimited = static_cast<int>(std::clamp<int64_t>(it->get<int64_t>(), -1, 1000000));
    }
    // A negative limit means no limit, and nothing is counted.
    if (dayLimited < 0) {
        return 1;
    }
    const LocalDateTime now = m_engine.GetClock().Now();
    // Zero padding gives each day one fixed form, such as 20240305.
    const std::string today = fmt::format("{:04}{:02}{:02}", now.year, now.month, now.day);
    ISettingsStore& store = m_engine.Store();
    if (store.GetString(KEY_APP_UPDATE_TIP) == today) {
        const int shown = store.GetInt(KEY_APP_UPDATE_TIP_NUM, 1);
        // With DayLimited 3 the first three calls of a day return 1 and the fourth returns 0. A
        // limit of 0, or none at all, still allows one prompt a day.
        if (shown >= std::max(dayLimited, 1)) {
            return 0;
        }
        store.SetInt(KEY_APP_UPDATE_TIP_NUM, shown + 1);
    } else {
        // On a new day the count starts at 1, which already includes this prompt.
        store.SetString(KEY_APP_UPDATE_TIP, today);
        store.SetInt(KEY_APP_UPDATE_TIP_NUM, 1);
    }
    store.Save();
    return 1;
}

} // namespace Quenbrook
