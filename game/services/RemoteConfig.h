#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace Quenbrook {

// The values of remote configuration by key, as texts. Until the backend fetches them, the source
// is a local file; the fetch then keeps that file as its cache, behind this same interface.
class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;
    // None when the source holds no value for the key.
    virtual std::optional<std::string> Value(const std::string& key) const = 0;
};

// The fetched values, kept in remote_config.json of the persistent folder (a JSON object of key to
// text) so that the next start reads them until its own fetch completes. No file reads as no
// values; a malformed one too, with one log line. A value that is not a text (a number, a flag, an
// object) is kept as its JSON text.
class LocalRemoteConfig final : public RemoteConfig {
public:
    explicit LocalRemoteConfig(const std::filesystem::path& persistentDir);
    std::optional<std::string> Value(const std::string& key) const override;
    // A fetch's values replace the ones held, and the file as a whole (a crash leaves the old file
    // or the new one). A file that cannot be written is logged; the values serve this run anyway.
    void Replace(std::map<std::string, std::string> values);

    static constexpr const char* kFileName = "remote_config.json";

private:
    std::filesystem::path m_file;
    std::map<std::string, std::string> m_values;
};

} // namespace Quenbrook
