// The services facade's photo album.
#include "game/services/SdkManager.h"
#include "game/services/native/NativeActivity.h"

namespace Quenbrook {

std::string SdkManager::GetAlbumPath() const {
    return NativeActivity::nativeGetAlbumPath();
}

// Path, image data and quality go to the native call unchanged, and its result code comes back as
// it is.
int SdkManager::SaveImageToAlbum(const std::string& filePath, std::string_view data, int quality) {
    return NativeActivity::nativeSaveImageToAlbum(filePath, data, quality);
}

// Makes the same native call as SaveImageToAlbum, so a change to one of them has to be made in
// both.
int SdkManager::SaveImageToAlbum2(const std::string& filePath, std::string_view data, int quality) {
    return NativeActivity::nativeSaveImageToAlbum(filePath, data, quality);
}

void SdkManager::RefreshAlbum(const std::string& filePath) {
    NativeActivity::nativeRefreshAlbum(filePath);
}

} // namespace Quenbrook
