#include "game/resources/ResourceUpdate.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/content/ContentParse.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/resources/formats/LevelPack.h"
#include "game/resources/formats/Manifest.h"
#include "game/resources/formats/PlayableLevelList.h"
#include "game/resources/formats/ResTableSetting.h"
#include "game/services/SdkManager.h"

namespace Quenbrook {

namespace fs = std::filesystem;

ResourceUpdate* ResourceUpdate::instance = nullptr;

namespace {
const char* CountryMemberName() {
    // The one language this build plays; the pack and picture names are the member's name.
    return "Spain";
}
} // namespace

ResourceUpdate::ResourceUpdate(Engine& engine, std::string contentServer)
    : m_engine(engine), m_baseUrl(std::move(contentServer)), m_spreaders(engine) {
    const GameSettings settings = GameSettings::Load(engine.Assets());
    if (m_baseUrl.empty()) {
        m_baseUrl = settings.ResBaseUrl;
    }
    // Every request of the game waits at most this long; the content requests are most of them.
    engine.Http().SetTimeoutSeconds(settings.NetTimeout);
    while (!m_baseUrl.empty() && m_baseUrl.back() == '/') {
        m_baseUrl.pop_back();
    }
    m_storage = std::make_unique<StorageUpdate>(engine, m_baseUrl);
    instance = this;
    ILevelContentSource::instance = this;
}

ResourceUpdate::~ResourceUpdate() {
    if (instance == this) {
        instance = nullptr;
    }
    if (ILevelContentSource::instance == this) {
        ILevelContentSource::instance = nullptr;
    }
}

std::string ResourceUpdate::PackAssetName() {
    return std::string(CountryMemberName()) + "Level";
}

std::string ResourceUpdate::PackFileName() {
    std::string name = PackAssetName();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

const EDTCommon* ResourceUpdate::Scrambler() {
    if (!m_scramblerRead) {
        m_scramblerRead = true;
        if (auto table = ResTableFrom(SdkManager::instance ? SdkManager::instance->Config() : nullptr)) {
            Random& random = m_engine.GetRandom();
            m_scrambler.emplace(*table, [&random] { return static_cast<uint8_t>(random.Range(0, 255)); });
        }
    }
    return m_scrambler ? &*m_scrambler : nullptr;
}

fs::path ResourceUpdate::UpdateFolder() const {
    return m_engine.Assets().PersistentDir() / "upd";
}

fs::path ResourceUpdate::DownloadedPackFile() const {
    return UpdateFolder() / "LvAssets" / PackFileName();
}

std::string ResourceUpdate::AppUrl() const {
    return m_baseUrl + "/" + m_engine.GetPlatform().Device().packageId;
}

std::shared_ptr<const LevelConfig> ResourceUpdate::OpenPack(const Bytes& scrambled, std::string& why) {
    const EDTCommon* scrambler = Scrambler();
    if (!scrambler) {
        why = "no scrambling table";
        return nullptr;
    }
    auto content = scrambler->DecryptionFile(scrambled);
    if (!content) {
        why = "empty file";
        return nullptr;
    }
    auto pack = LevelPack::Read(*content, why);
    if (!pack) {
        return nullptr;
    }
    const PackAsset* list = pack->Find(PackAssetName());
    if (!list) {
        why = "no level list " + PackAssetName() + " inside";
        return nullptr;
    }
    return ReadPlayableLevelList(list->bytes, PackAssetName(), why);
}

void ResourceUpdate::UseLevelList(std::shared_ptr<const LevelConfig> list) {
    DataManager::instance->Catalogue().SetLevelAsset(std::move(list));
    EnumEventSystem::SendEvent(EnumEvent::LevelAsset);
}

void ResourceUpdate::LoadLevelAssetAsync() {
    if (!DataManager::instance) {
        return;
    }
    const fs::path file = DownloadedPackFile();
    std::error_code ec;
    if (m_engine.Assets().PersistentDir().empty() || !fs::exists(file, ec)) {
        LoadNativeLevelAssetAsync();
        return;
    }
    std::string why = "cannot be read";
    auto bytes = ReadWholeFile(file);
    if (auto list = bytes ? OpenPack(*bytes, why) : nullptr) {
        UseLevelList(std::move(list));
        return;
    }
    // A damaged download must not cost the player the game: it goes, and with it the version it
    // claimed, so that the next manifest check fetches the content again.
    Log::Format("[DataManager] the downloaded level pack {} is damaged ({}); deleting it", file.string(),
                why);
    fs::remove(file, ec);
    DataManager::instance->SetNativeResVer(DataManager::instance->ResNativeVer());
    LoadNativeLevelAssetAsync();
}

void ResourceUpdate::LoadNativeLevelAssetAsync() {
    DataManager* data = DataManager::instance;
    if (!data) {
        return;
    }
    const fs::path file = m_engine.Assets().ShippedDir() / "LvAssets" / PackFileName();
    std::string why = "cannot be read";
    auto bytes = ReadWholeFile(file);
    if (auto list = bytes ? OpenPack(*bytes, why) : nullptr) {
        UseLevelList(std::move(list));
        return;
    }
    Log::Format("[DataManager] the shipped level pack {} does not open ({}); playing the shipped level list",
                file.string(), why);
    const Country* country =
        LanguageManager::instance ? LanguageManager::instance->GetCountryData() : nullptr;
    if (auto list = country ? LoadLevelConfig(m_engine.Assets(), country->LevelWordData) : nullptr) {
        UseLevelList(std::move(list));
    }
}

void ResourceUpdate::CheckAssetUpd() {
    // Downloads need the update folder of a persistent folder.
    if (m_baseUrl.empty() || m_engine.Assets().PersistentDir().empty()) {
        return;
    }
    m_engine.Http().Get(
        AppUrl() + "/manifest.json",
        [this](const HttpResponse& response) {
            if (!response.ok || !DataManager::instance) {
                Log::Format("[DataManager] manifest request failed: {}", response.error);
                return;
            }
            std::string why;
            auto manifest = ParseManifest(response.body, why);
            if (!manifest) {
                Log::Format("[DataManager] manifest refused, nothing fetched: {}", why);
                return;
            }
            if (!manifest->ResVer || *manifest->ResVer == DataManager::instance->NativeResVer()) {
                return;
            }
            m_resRemoteVer = *manifest->ResVer;
            if (!manifest->ResList) {
                return;
            }
            m_remoteResList = *manifest->ResList;
            for (const std::string& path : std::vector<std::string>(m_remoteResList)) {
                LoadRomateRes(path);
            }
        },
        m_life);
}

void ResourceUpdate::LoadRomateRes(const std::string& resPath) {
    m_engine.Http().Get(
        AppUrl() + "/" + resPath,
        [this, resPath](const HttpResponse& response) {
            std::string why = response.error;
            bool stored = false;
            if (response.ok) {
                const Bytes bytes(response.body.begin(), response.body.end());
                const bool isPack = resPath.starts_with("LvAssets/");
                if (isPack && !OpenPack(bytes, why)) {
                    why = "the pack does not open: " + why;
                } else if (!WriteFileAtomically(UpdateFolder() / resPath, bytes)) {
                    why = "cannot be written";
                } else {
                    stored = true;
                }
            }
            if (!stored) {
                Log::Format("[DataManager] download of {} failed: {}", resPath, why);
                SdkManager::instance->LogEvent("upd:level:loadfail", "level", resPath);
                return;
            }
            auto it = std::find(m_remoteResList.begin(), m_remoteResList.end(), resPath);
            if (it == m_remoteResList.end()) {
                return;
            }
            m_remoteResList.erase(it);
            if (m_remoteResList.empty() && DataManager::instance) {
                if (!m_resRemoteVer.empty()) {
                    DataManager::instance->SetNativeResVer(m_resRemoteVer);
                }
                LoadLevelAssetAsync();
            }
        },
        m_life);
}

} // namespace Quenbrook
