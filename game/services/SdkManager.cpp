// The start-up half of the services facade: the configuration and the order services start in.
#include "game/services/SdkManager.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace Quenbrook {

SdkManager* SdkManager::instance = nullptr;

namespace {

constexpr const char* kConfigName = "sdk_config";

// A new random 128-bit id as 32 lowercase hex digits, drawn from the one Random service so that a
// seeded session makes the same id.
std::string NewInstallId(Random& random) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) {
        // The index has to stay within 0 to 15: kDigits[16] is the terminating null, which would
        // end up inside the id. Each digit carries 4 bits, and 32 of them make the 128.
        id += kDigits[random.Range(0, 16)];
    }
    return id;
}

} // namespace

SdkManager& SdkManager::CreateIfMissing() {
    if (!instance) {
        instance = new SdkManager();
    }
    return *instance;
}

// The pointer is cleared after the destructor has run, so code reached from there still finds the
// old facade. References handed out by CreateIfMissing end here; with no facade the call does
// nothing.
void SdkManager::DestroyInstance() {
    delete instance;
    instance = nullptr;
}

SdkManager::SdkManager()
    : m_engine(*Engine::Instance()),
      m_services(std::make_unique<Services>(m_engine.Assets().PersistentDir(), m_engine.GetScheduler(),
                                            m_engine.Scenes(), m_engine.Http())) {
    // m_config is still empty here, so the ad settings have values even if no configuration is
    // ever read; ReadConfig runs this again once it has one.
    ReadAdSettings();
}

SdkManager::~SdkManager() {
    // Links that come after this facade wait for the next one.
    m_engine.GetPlatform().SetLinkReceiver({});
}

// The order matters: the install id and the configuration come before the services, whose start
// methods read the members that ReadConfig fills. Each service is then gated by its own key or
// flag, so one left out does not stop the next.
void SdkManager::InitSdk(const std::optional<nlohmann::json>& defaults) {
    if (m_bIsInited) {
        return;
    }
    // Set before any work, so a start that stops at a missing configuration counts as done and a
    // later call does not try again.
    m_bIsInited = true;
    m_bIsDebug = false;

    MakeBridge();

    m_defaultRemoteConfig = defaults.value_or(nlohmann::json());
    PrepareResourceUpdate();

    ReadConfig();
    InitializeRemoteConfig();
    if (!m_config) {
        // Without the configuration no service has its keys: the game runs on its own.
        DropLinksForThisRun();
        return;
    }
    // Has to precede StartAttribution, which takes its sandbox and log settings from this flag.
    m_bIsDebug = m_config->IsDebug;

    StartAttribution();
    StartSocial();
    if (!m_keyFlurry.empty()) {
        StartEventAnalytics();
    }
    InitAdSDK();
    if (m_bFirebaseEnabled) {
        StartBackend();
    } else {
        DropLinksForThisRun();
    }
}

void SdkManager::PrepareResourceUpdate() {
    const std::filesystem::path& persistent = m_engine.Assets().PersistentDir();
    // With an empty folder the path would be just "upd", made relative to the working directory.
    if (!persistent.empty()) {
        // With the error code a failure is logged instead of thrown, and start-up goes on; a
        // folder that already exists is no error.
        std::error_code ec;
        std::filesystem::create_directories(persistent / "upd", ec);
        if (ec) {
            Log::Format("[SdkManager] could not create the update folder {}: {}",
                        (persistent / "upd").string(), ec.message());
        }
    }
    ISettingsStore& store = m_engine.Store();
    // Drawn only while none is stored, so later starts keep the same id; it is saved at once
    // rather than left to a later save.
    if (store.GetString(KEY_UUID).empty()) {
        store.SetString(KEY_UUID, NewInstallId(m_engine.GetRandom()));
        store.Save();
    }
}

void SdkManager::ReadConfig() {
    // Read here rather than through the asset store: its parse errors quote the text, and this
    // text holds service keys.
    std::filesystem::path path =
        m_engine.Assets().ShippedDir() / "config" / (std::string(kConfigName) + ".json");
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Format("[SdkManager] service configuration '{}' is missing; online services are off",
                    kConfigName);
        return;
    }
    std::stringstream text;
    text << file.rdbuf();
    // The false turns exceptions off: broken text gives a discarded value, which FromJson answers
    // with nothing, so it takes the same branch as valid JSON that is not an object.
    nlohmann::json value = nlohmann::json::parse(text.str(), nullptr, false);
    m_config = SdkConfig::FromJson(value);
    if (!m_config) {
        Log::Format(
            "[SdkManager] service configuration '{}' is malformed (not a JSON object); online services "
            "are off",
            kConfigName);
        return;
    }
    // Copied because the database, event and data flags can be changed later through their
    // setters, while m_config keeps what was read. Until this point the database and event flags
    // are true from their initialisers; a configuration that lacks those fields turns them false.
    m_keyFlurry = m_config->KEY_Flurry;
    m_adjustKey = m_config->Adjust_Key;
    m_adjustEvents = m_config->Adjust_Events;
    m_firebaseHost = m_config->FirebaseHost;
    m_defaultShareLink = m_config->DefaultShareLink;
    m_defaultMoreGames = m_config->DefaultMoreGames;
    m_appTxt = m_config->AppTxt;
    m_bFirebaseEnabled = m_config->FirebaseEnabled;
    m_bFirebaseDbEnabled = m_config->FirebaseDbEnabled;
    m_bFirebaseEventEnabled = m_config->FirebaseEventEnabled;
    m_bFirebaseDataEnabled = m_config->FirebaseDataEnabled;
    // Needs m_config filled, so that the configured values can take the place of those read in the
    // constructor.
    ReadAdSettings();
}

void SdkManager::StartAttribution() {
    if (m_adjustKey.empty()) {
        return;
    }
    AttributionSettings settings;
    settings.appToken = m_adjustKey;
    settings.sandbox = m_bIsDebug;
    settings.allowSuppressLogLevel = true;
    settings.verboseLog = m_bIsDebug;
    m_services->Attribution().Start(settings);
}

void SdkManager::StartSocial() {
    ISocialService& social = m_services->Social();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    // The answer may come after this method has returned, so activation waits in the callback. The
    // captured reference is to the service itself, not to a local object.
    social.Init([&social](bool succeeded) {
        if (succeeded) {
            social.ActivateApp();
        } else {
            Log::Write("Failed to Initialize the Facebook SDK");
        }
    });
}

void SdkManager::StartEventAnalytics() {
    EventAnalyticsSettings settings;
    settings.apiKey = m_keyFlurry;
    m_services->EventAnalytics().Start(settings);
}

// Requires m_config, which InitSdk has checked by now. An address given through SetBackendAddress
// wins over BackendUrl; both empty leaves the address empty. It is set before the dependency
// check, the first backend request made here.
void SdkManager::StartBackend() {
    m_backendUrl = !m_backendOverride.empty() ? m_backendOverride : m_config->BackendUrl;
    m_services->HttpBackend().SetAddress(m_backendUrl);
    m_services->Backend().CheckAndFixDependencies(
        [this](DependencyStatus status) { OnDependencyResult(status); });
}

// Nothing of the backend is used before this answer. On any status but Available,
// m_bIsFirebaseInited stays false and links are dropped, just as when the configuration turns the
// backend off.
void SdkManager::OnDependencyResult(DependencyStatus status) {
    if (status != DependencyStatus::Available) {
        Log::Format("[FirebaseManager Start] Could not resolve all Firebase dependencies: {}",
                    DependencyStatusName(status));
        DropLinksForThisRun();
        return;
    }
    m_bIsFirebaseInited = true;
    RegisterLinkHandlers();
    // Sign-in is handed over as the continuation, so it runs after the push registration. The
    // fetch below is not part of that chain: it starts once RegisterPush returns, whether or not
    // sign-in has happened.
    RegisterPush([this] { SignInAnonymously(); });
    FetchRemoteConfig();
}

} // namespace Quenbrook
