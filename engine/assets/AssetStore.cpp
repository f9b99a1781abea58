#include "engine/assets/AssetStore.h"

#include "engine/assets/AssetName.h"
#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include <nlohmann/json.hpp>

#ifndef QUEN_SOURCE_DIR
#define QUEN_SOURCE_DIR "."
#endif

namespace Quenbrook {

namespace fs = std::filesystem;

namespace {

bool IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::string Join(const std::vector<fs::path>& paths) {
    std::string text;
    for (const fs::path& path : paths) {
        text += (text.empty() ? "" : ", ") + path.string();
    }
    return text;
}

size_t StyleIndex(FontStyle style) {
    return style == FontStyle::Bold ? 1 : 0;
}

const char* StyleName(FontStyle style) {
    return style == FontStyle::Bold ? "Bold" : "Regular";
}

const char* EnvOrNull(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

} // namespace

AssetStore::AssetStore(fs::path shippedDir, fs::path persistentDir)
    : m_shippedDir(std::move(shippedDir)), m_persistentDir(std::move(persistentDir)) {
    m_systemFonts[StyleIndex(FontStyle::Regular)] = {
        "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    m_systemFonts[StyleIndex(FontStyle::Bold)] = {
        "/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    };
}

AssetStore::~AssetStore() = default;

bool AssetStore::FirstReport(const std::string& key) {
    return m_reported.insert(key).second;
}

bool AssetStore::CheckName(const char* kind, const std::string& name) {
    if (IsSafeAssetName(name)) {
        return true;
    }
    if (FirstReport(std::string("unsafe:") + kind + ":" + name)) {
        // The name may hold anything, a NUL included: show it as JSON does.
        Log::Format("[Assets] refused the {} name {}: not a plain relative name inside its folder", kind,
                    nlohmann::json(name).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    return false;
}

const nlohmann::json* AssetStore::LoadConfig(const std::string& name) {
    auto it = m_configs.find(name);
    if (it == m_configs.end()) {
        it = m_configs.emplace(name, ReadConfig(name)).first; // ReadConfigText checks the name
    }
    return it->second.get();
}

bool AssetStore::ReadConfigText(const std::string& name, std::string& text) {
    if (!CheckName("configuration asset", name)) {
        return false;
    }
    fs::path path = m_shippedDir / "config" / (name + ".json");
    if (!IsFile(path)) {
        Log::Format("[Assets] configuration asset '{}' is missing ({})", name, path.string());
        return false;
    }
    if (!ReadFileBytes(path, text)) {
        Log::Format("[Assets] configuration asset '{}' could not be read ({})", name, path.string());
        return false;
    }
    return true;
}

std::unique_ptr<nlohmann::json> AssetStore::ReadConfig(const std::string& name) {
    std::string text;
    if (!ReadConfigText(name, text)) {
        return nullptr;
    }
    const fs::path path = m_shippedDir / "config" / (name + ".json");
    // Parsing without exceptions escaping: a broken asset reads as missing.
    try {
        return std::make_unique<nlohmann::json>(nlohmann::json::parse(text));
    } catch (const nlohmann::json::parse_error& error) {
        // what() reads "[json.exception.parse_error.101] parse error at line 3, column 1: ...".
        std::string reason = error.what();
        if (size_t tag = reason.find("] "); reason.starts_with("[") && tag != std::string::npos) {
            reason.erase(0, tag + 2);
        }
        Log::Format("[Assets] configuration asset '{}' is malformed ({}): {}", name, path.string(), reason);
        return nullptr;
    }
}

std::optional<fs::path> AssetStore::FindFile(const char* kind, const std::string& name,
                                             const std::vector<fs::path>& folders,
                                             const std::vector<const char*>& extensions) {
    if (!CheckName(kind, name)) {
        return std::nullopt;
    }
    for (const fs::path& folder : folders) {
        for (const char* extension : extensions) {
            fs::path candidate = folder / (name + extension);
            if (IsFile(candidate)) {
                return candidate;
            }
        }
    }
    if (FirstReport(std::string("missing:") + kind + ":" + name)) {
        Log::Format("[Assets] {} '{}' not found (looked in {})", kind, name, Join(folders));
    }
    return std::nullopt;
}

std::optional<fs::path> AssetStore::FindPicture(const std::string& name) {
    return FindFile("picture", name, {m_persistentDir / "pictures", m_shippedDir / "pictures"},
                    {".svg", ".png"});
}

std::optional<fs::path> AssetStore::FindSound(const std::string& name) {
    return FindFile("sound", name, {m_shippedDir / "sounds"}, {".ogg", ".wav"});
}

std::optional<fs::path> AssetStore::FindFont(FontStyle style) {
    std::vector<fs::path> found = FontCandidates(style);
    if (found.empty()) {
        return std::nullopt;
    }
    return found.front();
}

std::vector<fs::path> AssetStore::FontCandidates(FontStyle style) {
    std::vector<fs::path> candidates = {m_shippedDir / "fonts" / (std::string(StyleName(style)) + ".ttf")};
    const auto& system = m_systemFonts[StyleIndex(style)];
    candidates.insert(candidates.end(), system.begin(), system.end());
    std::vector<fs::path> found;
    std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(found), IsFile);
    if (found.empty() && FirstReport(std::string("font:") + StyleName(style))) {
        Log::Format("[Assets] error: no {} font found; looked for {} (install the fonts-open-sans package)",
                    StyleName(style), Join(candidates));
    }
    return found;
}

std::optional<fs::path> AssetStore::FindFallbackFont() {
    const std::vector<fs::path> candidates = {m_shippedDir / "fonts" / "Fallback.ttf",
                                              "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"};
    for (const fs::path& candidate : candidates) {
        if (IsFile(candidate)) {
            return candidate;
        }
    }
    if (FirstReport("font:Fallback")) {
        Log::Format(
            "[Assets] no fallback font found; looked for {} (install the fonts-droid-fallback package)",
            Join(candidates));
    }
    return std::nullopt;
}

void AssetStore::SetSystemFonts(FontStyle style, std::vector<fs::path> candidates) {
    m_systemFonts[StyleIndex(style)] = std::move(candidates);
}

fs::path AssetStore::DefaultShippedDir() {
    if (const char* content = EnvOrNull("QUENBROOK_CONTENT")) {
        return content;
    }
    return fs::path(QUEN_SOURCE_DIR) / "content";
}

fs::path AssetStore::DefaultPersistentDir() {
    // XDG says a relative XDG_DATA_HOME is to be ignored.
    if (const char* dataHome = EnvOrNull("XDG_DATA_HOME"); dataHome && fs::path(dataHome).is_absolute()) {
        return fs::path(dataHome) / "quenbrook";
    }
    fs::path home;
    if (const char* homeEnv = EnvOrNull("HOME")) {
        home = homeEnv;
    } else if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) {
        home = user->pw_dir;
    } else {
        home = fs::temp_directory_path();
    }
    return home / ".local" / "share" / "quenbrook";
}

} // namespace Quenbrook
