#include "game/resources/SpreaderLoader.h"

#include <system_error>

#include "engine/Engine.h"
#include "engine/assets/PictureDecode.h"
#include "engine/core/Log.h"
#include "game/resources/ResourceValues.h"
#include "game/resources/formats/EDTCommon.h"
#include "game/services/SdkManager.h"

namespace Quenbrook {

namespace fs = std::filesystem;

namespace {
constexpr const char* kPictureFolder = "spread";
}

SpreaderLoader::SpreaderLoader(Engine& engine) : m_engine(engine) {}

SpreaderLoader::~SpreaderLoader() = default;

fs::path SpreaderLoader::SpreadPath() const {
    return m_engine.Assets().PersistentDir() / "pictures" / kPictureFolder;
}

fs::path SpreaderLoader::CachedFile(const Spreader& spreader) const {
    return SpreadPath() / (std::to_string(spreader.ID) + ".png");
}

std::vector<SpreaderData> SpreaderLoader::SpreaderDataList() const {
    std::vector<SpreaderData> list;
    for (const Spreader& spreader : m_config.spreaders) {
        if (auto it = m_loaded.find(spreader.ID); it != m_loaded.end()) {
            list.push_back(it->second);
        }
    }
    return list;
}

bool SpreaderLoader::AddFromFile(const Spreader& spreader) {
    auto bytes = ReadWholeFile(CachedFile(spreader));
    if (!bytes || !DecodePicture(*bytes)) {
        return false;
    }
    Add(spreader);
    return true;
}

void SpreaderLoader::Add(const Spreader& spreader) {
    m_loaded[spreader.ID] = {spreader, std::string(kPictureFolder) + "/" + std::to_string(spreader.ID)};
}

void SpreaderLoader::LoadSpreader() {
    // Without a persistent folder (a test world) there is nowhere to cache pictures.
    if (!m_loaded.empty() || m_engine.Assets().PersistentDir().empty()) {
        return;
    }
    std::error_code ec;
    fs::create_directories(SpreadPath(), ec);
    const std::string text = SdkManager::instance->GetRemoteConfigStringValue("SpreadConf");
    if (text.empty()) {
        return;
    }
    std::string why;
    auto config = ParseSpreaderCfg(text, why);
    if (!config) {
        Log::Format("[DataManager] SpreadConf is malformed ({}); no more games", why);
        m_config = {};
        return;
    }
    m_config = std::move(*config);
    ISettingsStore& store = m_engine.Store();
    const std::string& versionKey = ResourceValues::SpreaderCfgVer.key;
    if (store.GetInt(versionKey, ResourceValues::SpreaderCfgVer.def) != m_config.version) {
        store.SetInt(versionKey, m_config.version);
        store.Save();
        for (const Spreader& spreader : m_config.spreaders) {
            DownSprite(spreader);
        }
        return;
    }
    for (const Spreader& spreader : m_config.spreaders) {
        if (!AddFromFile(spreader)) {
            DownSprite(spreader);
        }
    }
}

void SpreaderLoader::DownSprite(const Spreader& spreader) {
    if (!IsWebAddress(spreader.pngAddress) || !m_downloading.insert(spreader.ID).second) {
        return;
    }
    m_engine.Http().Get(
        spreader.pngAddress,
        [this, spreader](const HttpResponse& response) {
            m_downloading.erase(spreader.ID);
            if (!response.ok) {
                return;
            }
            auto picture = DecodePicture(
                std::span(reinterpret_cast<const uint8_t*>(response.body.data()), response.body.size()));
            if (!picture) {
                Log::Format("[DataManager] the picture of more-games item {} does not decode", spreader.ID);
                return;
            }
            std::error_code ec;
            fs::create_directories(SpreadPath(), ec);
            if (!WritePng(CachedFile(spreader), *picture)) {
                Log::Format("[DataManager] cannot write {}", CachedFile(spreader).string());
                return;
            }
            Add(spreader);
        },
        m_life);
}

} // namespace Quenbrook
