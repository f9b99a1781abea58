#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/foundation/content/LevelContentSource.h"
#include "game/resources/SpreaderLoader.h"
#include "game/resources/StorageUpdate.h"
#include "game/resources/formats/EDTCommon.h"

namespace Quenbrook {

class Engine;
struct LevelConfig;

// Level packs and question pictures from the content server: the manifest check and its downloads
// into the update folder, the opening of the downloaded or shipped level pack, and the picture
// loader with its cache. Made once by the game's world; DataManager reaches it as its
// ILevelContentSource. Every file from outside is checked before it replaces anything: a download
// goes to a temporary name and is renamed over its target only when it is whole and, for a pack,
// when it opens and holds a playable level list. Written in two files: ResourceUpdate.cpp (packs
// and the manifest) and LevelImageLoader.cpp (pictures).
class ResourceUpdate final : public ILevelContentSource {
public:
    static ResourceUpdate* instance;

    // contentServer replaces the setting ResBaseUrl for this run when not empty.
    ResourceUpdate(Engine& engine, std::string contentServer);
    ~ResourceUpdate() override;
    ResourceUpdate(const ResourceUpdate&) = delete;
    ResourceUpdate& operator=(const ResourceUpdate&) = delete;

    void CheckAssetUpd() override;
    void LoadRomateRes(const std::string& resPath);
    void LoadLevelAssetAsync() override;
    void LoadNativeLevelAssetAsync();
    void LoadLevelImage(const std::string& imageName, Image& slot, std::function<void()> succAction,
                        std::function<void()> failAction) override;
    void SetNetworkPrompt(INetworkPrompt& prompt, LifeToken life) override;
    void PreLoadLevelImages();

    // The cache file of a picture (its folders are made) and its address on the server.
    std::string GetLevelImageUdpPath(const std::string& imageName);
    std::string GetLevelImageCdnPath(const std::string& imageName) const;

    const std::string& BaseUrl() const { return m_baseUrl; }
    const std::string& ResRemoteVer() const { return m_resRemoteVer; }
    const std::vector<std::string>& RemoteResList() const { return m_remoteResList; }
    // The scrambler of the content files; none when the setting ResTable is unusable.
    const EDTCommon* Scrambler();

    // The more-games list and its pictures.
    SpreaderLoader& Spreaders() { return m_spreaders; }
    // The file-storage route the services offer.
    StorageUpdate& Storage() { return *m_storage; }

    // The pack of the active language: file name ("spainlevel") and level-list asset ("SpainLevel").
    static std::string PackAssetName();
    static std::string PackFileName();

private:
    std::filesystem::path UpdateFolder() const;
    std::filesystem::path DownloadedPackFile() const;
    std::string AppUrl() const;
    // A checked level list from scrambled pack bytes; null with why set.
    std::shared_ptr<const LevelConfig> OpenPack(const Bytes& scrambled, std::string& why);
    void UseLevelList(std::shared_ptr<const LevelConfig> list);
    void FetchPicture(const std::string& imageName, Image& slot, const std::function<void()>& succAction,
                      const std::function<void()>& failAction);
    // Decodes picture bytes into the slot's picture; false when they do not decode.
    bool ShowPicture(const std::string& imageName, const Bytes& content, Image& slot);
    bool ShowNativePicture(const std::string& imageName, Image& slot);
    bool LevelSceneLoaded() const;

    Engine& m_engine;
    std::string m_baseUrl;
    std::string m_resRemoteVer;
    std::vector<std::string> m_remoteResList;
    std::optional<EDTCommon> m_scrambler;
    bool m_scramblerRead = false;
    SpreaderLoader m_spreaders;
    std::unique_ptr<StorageUpdate> m_storage;
    INetworkPrompt* m_prompt = nullptr;
    LifeToken m_promptLife;
    // Completions of requests made by this object end with it.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace Quenbrook
