#include "game/resources/StorageUpdate.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/resources/formats/EDTCommon.h"
#include "game/resources/formats/Manifest.h"
#include "game/resources/formats/ResourcePath.h"
#include "game/services/SdkManager.h"

namespace Quenbrook {

namespace {
std::string StorageBase(const std::string& contentBaseUrl) {
    constexpr std::string_view kProd = "/prod";
    if (contentBaseUrl.ends_with(kProd)) {
        return contentBaseUrl.substr(0, contentBaseUrl.size() - kProd.size()) + "/storage";
    }
    return contentBaseUrl.empty() ? std::string() : contentBaseUrl + "/storage";
}
} // namespace

StorageUpdate::StorageUpdate(Engine& engine, const std::string& contentBaseUrl)
    : m_engine(engine), m_storageUrl(StorageBase(contentBaseUrl)) {}

StorageUpdate::~StorageUpdate() {
    CancelOperation();
}

void StorageUpdate::InitUdp() {
    m_fileList.clear();
    m_retryCount = 0;
    SdkManager::instance->PrepareResourceUpdate();
}

void StorageUpdate::ResUpdateStatus() {
    const std::string text = SdkManager::instance->GetRemoteConfigStringValue("APP_CFG_RES_UPD");
    if (text.empty()) {
        return;
    }
    std::string why;
    auto manifest = ParseManifest(text, why);
    if (!manifest) {
        Log::Format("[SdkManager] APP_CFG_RES_UPD refused, nothing fetched: {}", why);
        return;
    }
    const std::string remote = manifest->ResVer.value_or("");
    const std::string local = m_engine.Store().GetString(kLocalResVerKey, kLocalResVerDefault);
    Log::Format("ResUpdateStatus remoteResVer={} localResVer={}", remote, local);
    // A version that is not four numbers compares with nothing, so it never starts a download.
    auto remoteNumber = SdkManager::GetVersionNum(remote, false);
    auto localNumber = SdkManager::GetVersionNum(local, false);
    if (!remoteNumber || !localNumber || *localNumber >= *remoteNumber) {
        return;
    }
    m_fileList = manifest->ResList.value_or(std::vector<std::string>{});
    if (!m_fileList.empty()) {
        m_pendingVersion = remote;
    }
}

void StorageUpdate::ResUpdateStart() {
    if (!Downloading()) {
        DownloadNext();
    }
}

void StorageUpdate::CancelOperation() {
    if (m_transfer != 0) {
        m_engine.Http().Cancel(m_transfer);
        m_transfer = 0;
    }
}

void StorageUpdate::DownloadNext() {
    if (m_fileList.empty() || m_storageUrl.empty() || !m_pendingVersion) {
        Complete();
        return;
    }
    const std::string path = m_fileList.front();
    const std::string location = "upd/v" + *m_pendingVersion + "/" + path;
    Log::Format("[SdkManager] storage download {} started", location);
    m_transfer = m_engine.Http().Get(
        m_storageUrl + "/" + location,
        [this, path](const HttpResponse& response) {
            m_transfer = 0;
            OnDownloaded(path, response);
        },
        m_life);
}

void StorageUpdate::OnDownloaded(const std::string& path, const HttpResponse& response) {
    const std::filesystem::path target = m_engine.Assets().PersistentDir() / "upd" / path;
    const bool stored =
        response.ok &&
        WriteFileAtomically(
            target, std::span(reinterpret_cast<const uint8_t*>(response.body.data()), response.body.size()));
    if (!stored) {
        Log::Format("[SdkManager] storage download of {} failed: {} (HTTP {}, {})", path,
                    response.ok ? "cannot be written" : response.error, response.status,
                    m_retryCount < kRetries ? "retrying" : "giving up");
        if (m_retryCount < kRetries) {
            ++m_retryCount;
            DownloadNext();
        } else {
            Complete();
        }
        return;
    }
    Log::Format("[SdkManager] storage download of {} done, {} bytes", path, response.body.size());
    m_fileList.erase(m_fileList.begin());
    DownloadNext();
}

std::optional<LevelPack> StorageUpdate::LoadUpdatePack(const std::string& abName,
                                                       const std::string& abPath) const {
    const std::string relative = abPath.empty() ? abName : abPath + "/" + abName;
    if (!IsSafeResourcePath(relative)) {
        Log::Write("[SdkManager] an update pack name is not a safe relative path; not opening it");
        return std::nullopt;
    }
    auto bytes = ReadWholeFile(m_engine.Assets().PersistentDir() / "upd" / relative);
    if (!bytes) {
        return std::nullopt;
    }
    std::string why;
    auto pack = LevelPack::Read(*bytes, why);
    if (!pack) {
        Log::Format("[SdkManager] the update pack {} does not open: {}", relative, why);
    }
    return pack;
}

void StorageUpdate::Complete() {
    if (m_pendingVersion && m_fileList.empty()) {
        m_engine.Store().SetString(kLocalResVerKey, *m_pendingVersion);
        m_engine.Store().Save();
        m_pendingVersion.reset();
    }
    m_fileList.clear();
}

} // namespace Quenbrook
