#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "game/resources/formats/LevelPack.h"

namespace Quenbrook {

class Engine;

// The second update route: the files that the remote value "APP_CFG_RES_UPD" lists, fetched one
// after the other from the backend's file storage (storage/upd/v{version}/{path} beside prod/ on
// the content server) into the update folder, each retried while the run has retries left. Offered
// to the services; nothing starts it on its own.
class StorageUpdate {
public:
    // contentBaseUrl is the content server's base ending in "/prod"; storage/ stands beside it.
    StorageUpdate(Engine& engine, const std::string& contentBaseUrl);
    ~StorageUpdate();
    StorageUpdate(const StorageUpdate&) = delete;
    StorageUpdate& operator=(const StorageUpdate&) = delete;

    // Empties the file list and the retries, makes the update folder and the install id.
    void InitUdp();
    // Reads "APP_CFG_RES_UPD": a newer version than "LocalResVer" fills the file list.
    void ResUpdateStatus();
    void ResUpdateStart();
    void CancelOperation();

    // A pack the route stored: upd/{abPath}/{abName} (or upd/{abName}), read as it is stored, without
    // unscrambling. None when it is missing, does not read, or a name is not a safe path.
    std::optional<LevelPack> LoadUpdatePack(const std::string& abName, const std::string& abPath = "") const;

    const std::vector<std::string>& FileList() const { return m_fileList; }
    const std::optional<std::string>& PendingVersion() const { return m_pendingVersion; }
    bool Downloading() const { return m_transfer != 0; }

    static constexpr const char* kLocalResVerKey = "LocalResVer";
    static constexpr const char* kLocalResVerDefault = "1.0.0.0";
    static constexpr int kRetries = 3;

private:
    void DownloadNext();
    void OnDownloaded(const std::string& path, const HttpResponse& response);
    void Complete();

    Engine& m_engine;
    std::string m_storageUrl;
    std::vector<std::string> m_fileList;
    std::optional<std::string> m_pendingVersion;
    int m_retryCount = 0;
    HttpClient::Handle m_transfer = 0;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace Quenbrook
