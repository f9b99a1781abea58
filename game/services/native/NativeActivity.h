#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Quenbrook {

// The app's main activity as the game reaches it: static calls under the names the native side
// exports. This build runs on the desktop, where the album is a folder of the user's pictures.
class NativeActivity {
public:
    // The album folder, created when missing; "" when it cannot be made.
    static std::string nativeGetAlbumPath();
    // Writes bytes as the file path, which must lie directly inside the album folder: 0 once the
    // whole file is there, −1 otherwise (no partial file is ever left under the name).
    static int nativeSaveImageToAlbum(const std::string& path, std::string_view bytes, int quality);
    // Lets the gallery list a new file; a desktop lists folders as they are.
    static void nativeRefreshAlbum(const std::string& path);
    // The social network's image share; the answer comes back through the bridge's
    // OnFBShareCallback, as native code sends it.
    static void nativeFBShareImage(const std::string& path);
    static void nativeFBShareImageBinary(std::string_view bytes);
    // Storage permissions: a desktop grants them, so a request has nothing to ask.
    static bool HasPermission(const std::string& permission);
    static void RequestPermission(const std::string& permission);

    // Reads an environment variable; nothing when unset.
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;
    // Where the album lies: $XDG_PICTURES_DIR, else its entry in user-dirs.dirs of
    // $XDG_CONFIG_HOME (~/.config when unset), else ~/Pictures; then "Quenbrook" inside it.
    static std::filesystem::path AlbumFolder(const Environment& environment);
    static constexpr const char* kAlbumName = "Quenbrook";
};

} // namespace Quenbrook
