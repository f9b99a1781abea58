#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/resources/Spreader.h"

namespace Quenbrook {

class Engine;

// The more-games list: its configuration from remote configuration, its pictures fetched once per
// configuration version and cached on the device.
class SpreaderLoader {
public:
    explicit SpreaderLoader(Engine& engine);
    ~SpreaderLoader();
    SpreaderLoader(const SpreaderLoader&) = delete;
    SpreaderLoader& operator=(const SpreaderLoader&) = delete;

    // Once per run, once something is loaded: reads "SpreadConf" and loads each item's picture
    // from the cache or the network.
    void LoadSpreader();
    // Fetches one item's picture; on success it is cached and the item joins the loaded ones.
    void DownSprite(const Spreader& spreader);

    const std::vector<Spreader>& SpreaderList() const { return m_config.spreaders; }
    // Loaded items in configuration order, each once.
    std::vector<SpreaderData> SpreaderDataList() const;
    // The cache folder of the pictures, inside the persistent pictures so that they draw by name.
    std::filesystem::path SpreadPath() const;

private:
    bool AddFromFile(const Spreader& spreader);
    // The item joins the loaded ones, its picture named by its cached file.
    void Add(const Spreader& spreader);
    std::filesystem::path CachedFile(const Spreader& spreader) const;

    Engine& m_engine;
    SpreaderCfg m_config;
    std::map<int, SpreaderData> m_loaded;
    std::set<int> m_downloading;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace Quenbrook
