// The services facade's identity and cloud save: the anonymous sign-in, the player record, the
// mirrored values and their restore.
#include <sys/utsname.h>

#include <charconv>
#include <limits>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/MachineId.h"
#include "game/services/MirroredKeys.h"
#include "game/services/SdkManager.h"

namespace Quenbrook {

namespace {

constexpr const char* kUsers = "uc_users";

// Gives kernel name and release, such as "Linux 6.1.0", or plain "Linux" when uname fails.
std::string OperatingSystem() {
    utsname name{};
    if (uname(&name) != 0) {
        return "Linux";
    }
    return fmt::format("{} {}", name.sysname, name.release);
}

// A value of the store as the cloud record holds it.
nlohmann::json CloudValue(const ISettingsStore::Value& value) {
    if (const int* number = std::get_if<int>(&value)) {
        return *number;
    }
    if (const float* number = std::get_if<float>(&value)) {
        return *number;
    }
    // Neither an int nor a float, so text is expected here; std::get throws if the variant holds
    // anything else.
    return std::get<std::string>(value);
}

// A cloud value as an int of the store: a whole number in range, or its text form.
std::optional<int> AsInt(const nlohmann::json& value) {
    if (value.is_boolean()) {
        return value.get<bool>() ? 1 : 0;
    }
    if (value.is_number_integer()) {
        // Read as 64 bits and checked before narrowing: 3000000000 gives no value instead of a
        // wrapped int.
        const int64_t number = value.get<int64_t>();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
        return std::nullopt;
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        int number = 0;
        // The number must take up the whole text: "42" gives 42, while "42a", " 42" and an empty
        // string give nothing.
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error == std::errc() && end == text.data() + text.size() && !text.empty()) {
            return number;
        }
    }
    // Fractions, null, arrays, objects and unreadable text end here.
    return std::nullopt;
}

} // namespace

// Passes the token stored by the last sign-in; OnSignedIn then stores the one that comes back. A
// failed sign-in leaves m_uid and the stored values untouched.
void SdkManager::SignInAnonymously() {
    if (!m_bIsFirebaseInited) {
        return;
    }
    m_services->Backend().SignInAnonymously(
        m_engine.Store().GetString(KEY_FBAUTH_TOKEN), [this](const BackendSignIn& result) {
            if (!result.ok) {
                Log::Format("[FirebaseManager Login] SignInAnonymouslyAsync "
                            "encountered an error: {}",
                            result.error);
                return;
            }
            OnSignedIn(result);
        });
}

// m_uid is set first because both the login event and the player record need it. One time stamp
// serves both, so loginTime and lastLoginTime agree. The event and the record each depend on their
// own switches.
void SdkManager::OnSignedIn(const BackendSignIn& result) {
    m_uid = result.uid;
    ISettingsStore& store = m_engine.Store();
    store.SetString(KEY_FBAUTH_ID, m_uid);
    store.SetString(KEY_FBAUTH_TOKEN, result.token);
    store.Save();
    const int64_t now = GetCurTimeStamp();
    if (m_bFirebaseEventEnabled) {
        LogLoginEvent(now);
    }
    if (m_bFirebaseDbEnabled && m_bFirebaseDataEnabled) {
        UpdatePlayerRecord(now);
    }
}

void SdkManager::LogLoginEvent(int64_t now) {
    const DeviceInfo& device = m_engine.GetPlatform().Device();
    // A named object, because LogEvent takes the fields by reference and may write to them.
    EventFields fields = {{"appVersion", device.appVersion},   {"appID", device.packageId},
                          {"deviceName", device.deviceName},   {"deviceModel", device.deviceModel},
                          {"deviceType", "Desktop"},           {"deviceID", AppSpecificDeviceId()},
                          {"deviceOS", OperatingSystem()},     {"country", device.language},
                          {"deviceLanguage", device.language}, {"uid", m_uid},
                          {"appPlatform", "LinuxPlayer"},      {"loginTime", now},
                          {"androidID", GetAndroidID()}};
    LogEvent("login", fields);
}

// Reads the record before writing, since what is there decides the write: null creates a new
// record, an object is updated in part, and any other value is left alone. A failed read writes
// nothing, so it is not mistaken for a new player. The path and time are captured by value because
// the reply may come after this call has returned.
void SdkManager::UpdatePlayerRecord(int64_t now) {
    const DatabasePath record = {kUsers, m_uid};
    m_services->Backend().GetValue(record, [this, record, now](const BackendReply& reply) {
        if (!reply.ok) {
            return;
        }
        IBackendService& backend = m_services->Backend();
        if (reply.value.is_null()) {
            backend.SetValue(record,
                             {{"regTime", now}, {"lastLoginTime", now}, {"token", m_fcmToken}, {"afid", ""}},
                             nullptr);
        } else if (reply.value.is_object()) {
            // Only the changed keys are sent, so regTime is not part of an update.
            nlohmann::json changes = {{"lastLoginTime", now}};
            const auto token = reply.value.find("token");
            // A missing token and an empty one are treated alike; a token already in the record is
            // not replaced.
            const bool noToken =
                token == reply.value.end() || (token->is_string() && token->get<std::string>().empty());
            const std::string stored = m_engine.Store().GetString(KEY_FCM_TOKEN);
            if (noToken && !stored.empty()) {
                changes["token"] = stored;
            }
            backend.UpdateChildren(record, changes, nullptr);
        } else {
            Log::Format("[SdkManager] /{}/{} is not a player record; left as it is", kUsers, m_uid);
            // Returning here skips SaveAllPlayerData, which would write under a value that is no
            // player record.
            return;
        }
        // A player logged in on an earlier run gets this device's values into the record.
        SaveAllPlayerData();
    });
}

// The common gate for reading and writing cloud values. It stays false until OnSignedIn has set
// m_uid, and it also needs the social login, the started backend and both the database and data
// switches.
bool SdkManager::CanSavePlayerData() const {
    return m_services->Social().IsLoggedIn() && m_bIsFirebaseInited && !m_uid.empty() &&
           m_bFirebaseDbEnabled && m_bFirebaseDataEnabled;
}

// Writes a single value at uc_users/<uid>/<key>. No reply handler is passed, so a failed write
// goes unnoticed here.
void SdkManager::SavePlayerData(const std::string& key, const ISettingsStore::Value& value) {
    if (!CanSavePlayerData()) {
        return;
    }
    m_services->Backend().SetValue({kUsers, m_uid, key}, CloudValue(value), nullptr);
}

// Sends all mirrored values in one update. A key that the store lacks is left out; reading it
// anyway would send a default over the value in the cloud.
void SdkManager::SaveAllPlayerData() {
    if (!CanSavePlayerData()) {
        return;
    }
    const ISettingsStore& store = m_engine.Store();
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, type] : MirroredKeys::All()) {
        if (!store.HasKey(key)) {
            continue;
        }
        if (type == MirroredType::Int) {
            values[key] = store.GetInt(key);
        } else {
            values[key] = store.GetString(key);
        }
    }
    if (!values.empty()) {
        m_services->Backend().UpdateChildren({kUsers, m_uid}, values, nullptr);
    }
}

// onGotData receives an empty map both when cloud saving is not possible and when the player has
// no record yet, so the caller cannot tell these apart. onFailed is for a failed read or a value
// that is neither an object nor null. Either callback may be empty.
void SdkManager::GetPlayerData(std::function<void(const PlayerData&)> onGotData,
                               std::function<void()> onFailed) {
    if (!CanSavePlayerData()) {
        if (onGotData) {
            onGotData({});
        }
        return;
    }
    // A copy, so the log names the player who was asked for even if m_uid changes before the
    // reply.
    const std::string uid = m_uid;
    m_services->Backend().GetValue(
        {kUsers, uid},
        [uid, onGotData = std::move(onGotData), onFailed = std::move(onFailed)](const BackendReply& reply) {
            if (!reply.ok || !(reply.value.is_object() || reply.value.is_null())) {
                if (reply.ok) {
                    Log::Format("[SdkManager] /{}/{} is not a player record", kUsers, uid);
                }
                if (onFailed) {
                    onFailed();
                }
                return;
            }
            PlayerData data;
            if (reply.value.is_object()) {
                for (const auto& [key, value] : reply.value.items()) {
                    data[key] = value;
                }
            }
            if (onGotData) {
                onGotData(data);
            }
        });
}

// Stores the values whose key is mirrored and whose value fits the key's type, and returns how
// many there were. An Int key with "42" stores 42 and a Text key with 7 stores "7"; an Int key
// with "abc" is skipped and logged. Other fields of the record, which have no mirrored type, are
// skipped in the same way.
int SdkManager::RestorePlayerData(const PlayerData& data) {
    ISettingsStore& store = m_engine.Store();
    std::vector<std::string> skipped;
    int stored = 0;
    for (const auto& [key, value] : data) {
        const std::optional<MirroredType> type = MirroredKeys::TypeOf(key);
        if (type == MirroredType::Int) {
            if (std::optional<int> number = AsInt(value)) {
                store.SetInt(key, *number);
                ++stored;
                // Goes on to the next key, so that only values that were not stored reach the
                // skipped list.
                continue;
            }
        } else if (type == MirroredType::Text && (value.is_string() || value.is_number())) {
            store.SetString(key, value.is_string() ? value.get<std::string>() : value.dump());
            ++stored;
            continue;
        }
        skipped.push_back(key);
    }
    // One save after the loop covers all restored values.
    store.Save();
    if (!skipped.empty()) {
        Log::Format("[SdkManager] the restore skipped what is not a saved game value of its type: {}",
                    fmt::join(skipped, ", "));
    }
    return stored;
}

} // namespace Quenbrook
