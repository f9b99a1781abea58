#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Quenbrook {

enum class FontStyle { Regular, Bold };

// The shipped folder (content/: configuration assets, pictures, sounds, fonts)
// and the persistent folder (what the game stored or downloaded). A missing or
// broken asset is reported once, with one log line that names it, and reads as
// absent; nothing here throws.
class AssetStore {
public:
    AssetStore(std::filesystem::path shippedDir, std::filesystem::path persistentDir);
    ~AssetStore();
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    const std::filesystem::path& ShippedDir() const { return m_shippedDir; }
    const std::filesystem::path& PersistentDir() const { return m_persistentDir; }

    // content/config/NAME.json, parsed on first use and kept (a miss is kept too).
    // NAME may hold subfolders: "Assets/PlayerIconConfig". The pointer stays valid
    // for the store's life.
    const nlohmann::json* LoadConfig(const std::string& name);
    // The same file's text, read afresh and not kept, for a reader that parses it itself (a long
    // list read a record at a time); false, with the reason logged, when it is not there.
    bool ReadConfigText(const std::string& name, std::string& text);

    // NAME.svg, then NAME.png, in the persistent pictures folder and then in the
    // shipped one: a downloaded picture replaces the shipped one of its name.
    std::optional<std::filesystem::path> FindPicture(const std::string& name);
    // content/sounds/NAME.ogg, then NAME.wav.
    std::optional<std::filesystem::path> FindSound(const std::string& name);
    // content/fonts/Regular.ttf or Bold.ttf, else the first system font that exists.
    std::optional<std::filesystem::path> FindFont(FontStyle style);
    // Every one of those that exists, in the same order: a font file that turns out damaged gives
    // way to the next. Empty (with one error line) when there is none.
    std::vector<std::filesystem::path> FontCandidates(FontStyle style);
    // The font drawn for the characters the regular or bold font has no glyph for:
    // content/fonts/Fallback.ttf, else the system's Droid Sans Fallback (wide coverage: CJK and
    // fullwidth forms).
    std::optional<std::filesystem::path> FindFallbackFont();
    // The system fonts FindFont falls back to, in order (Open Sans, then DejaVu).
    void SetSystemFonts(FontStyle style, std::vector<std::filesystem::path> candidates);

    // QUENBROOK_CONTENT when set, else the content/ folder of the source tree.
    static std::filesystem::path DefaultShippedDir();
    // $XDG_DATA_HOME/quenbrook, else ~/.local/share/quenbrook.
    static std::filesystem::path DefaultPersistentDir();

private:
    bool CheckName(const char* kind, const std::string& name);
    std::optional<std::filesystem::path> FindFile(const char* kind, const std::string& name,
                                                  const std::vector<std::filesystem::path>& folders,
                                                  const std::vector<const char*>& extensions);
    std::unique_ptr<nlohmann::json> ReadConfig(const std::string& name);
    // True the first time a message key is seen, so each problem is logged once.
    bool FirstReport(const std::string& key);

    std::filesystem::path m_shippedDir;
    std::filesystem::path m_persistentDir;
    std::unordered_map<std::string, std::unique_ptr<nlohmann::json>> m_configs;
    std::set<std::string> m_reported;
    std::array<std::vector<std::filesystem::path>, 2> m_systemFonts;
};

} // namespace Quenbrook
