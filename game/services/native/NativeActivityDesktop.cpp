#include <cstdlib>
#include <fstream>

#include "engine/Engine.h"
#include "engine/core/DurableFile.h"
#include "engine/core/Log.h"
#include "game/services/SdkBridge.h"
#include "game/services/SdkManager.h"
#include "game/services/native/NativeActivity.h"

namespace Quenbrook {

namespace {

std::optional<std::string> ProcessEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value || !*value) {
        return std::nullopt;
    }
    return std::string(value);
}

// The pictures entry of a user-dirs.dirs file: XDG_PICTURES_DIR="$HOME/..." or an absolute path.
std::optional<std::filesystem::path> PicturesEntry(const std::filesystem::path& file,
                                                   const std::filesystem::path& home) {
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) {
            continue;
        }
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        if (value.rfind("$HOME", 0) == 0) {
            std::string rest = value.substr(5);
            while (!rest.empty() && rest.front() == '/') {
                rest.erase(0, 1);
            }
            return rest.empty() ? home : home / rest;
        }
        if (!value.empty() && value.front() == '/') {
            return std::filesystem::path(value);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::filesystem::path NativeActivity::AlbumFolder(const Environment& environment) {
    const std::filesystem::path home = environment("HOME").value_or("");
    std::filesystem::path pictures;
    if (auto direct = environment("XDG_PICTURES_DIR")) {
        pictures = *direct;
    } else {
        const std::filesystem::path config =
            environment("XDG_CONFIG_HOME").value_or((home / ".config").string());
        pictures = PicturesEntry(config / "user-dirs.dirs", home).value_or(home / "Pictures");
    }
    return pictures / kAlbumName;
}

std::string NativeActivity::nativeGetAlbumPath() {
    const std::filesystem::path folder = AlbumFolder(ProcessEnvironment);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        Log::Format("[NativeActivity] the album folder {} cannot be made: {}", folder.string(), ec.message());
        return "";
    }
    return folder.string();
}

int NativeActivity::nativeSaveImageToAlbum(const std::string& path, std::string_view bytes, int /*quality*/) {
    const std::string album = nativeGetAlbumPath();
    if (album.empty()) {
        return -1;
    }
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::path(path).lexically_normal();
    const std::filesystem::path folder = std::filesystem::weakly_canonical(album, ec);
    const std::filesystem::path parent = std::filesystem::weakly_canonical(target.parent_path(), ec);
    if (ec || parent != folder || !target.has_filename() || target.filename() == "..") {
        Log::Format("[NativeActivity nativeSaveImageToAlbum] {} is not inside the album; not written", path);
        return -1;
    }
    std::string why;
    if (!WriteFileDurably(folder / target.filename(), bytes, &why)) {
        Log::Format("[NativeActivity nativeSaveImageToAlbum] {} could not be written: {}", path, why);
        return -1;
    }
    return 0;
}

void NativeActivity::nativeRefreshAlbum(const std::string& path) {
    Log::Format(
        "[NativeActivity nativeRefreshAlbum] {} is listed as it is; a desktop has no gallery to refresh",
        path);
}

void NativeActivity::nativeFBShareImage(const std::string& path) {
    if (!SdkManager::instance) {
        return;
    }
    SdkManager::instance->GetServices().LocalSocial().ShareImage(path, [](int result) {
        if (SdkBridge::instance) {
            SdkBridge::instance->Receive("OnFBShareCallback", std::to_string(result));
        }
    });
}

void NativeActivity::nativeFBShareImageBinary(std::string_view bytes) {
    // The network takes a file: the bytes become one beside the screenshot.
    const std::filesystem::path file =
        Engine::Instance()->Assets().PersistentDir() / "shot" / "share_image.png";
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string why;
    if (!WriteFileDurably(file, bytes, &why)) {
        Log::Format("[NativeActivity nativeFBShareImageBinary] the picture could not be kept: {}", why);
        if (SdkBridge::instance) {
            SdkBridge::instance->Receive("OnFBShareCallback", "0");
        }
        return;
    }
    nativeFBShareImage(file.string());
}

bool NativeActivity::HasPermission(const std::string& /*permission*/) {
    return true;
}

void NativeActivity::RequestPermission(const std::string& permission) {
    Log::Format("[NativeActivity] {} is granted on a desktop; nothing to ask", permission);
}

} // namespace Quenbrook
