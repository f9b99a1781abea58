// The services facade's bridge: the object that the outside services' callbacks are sent to. It
// survives scene loads, as those callbacks may arrive in any scene. Also the image shares, which
// native code answers through it.
#include <filesystem>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/services/SdkBridge.h"
#include "game/services/SdkManager.h"
#include "game/services/native/NativeActivity.h"

namespace Quenbrook {

// The node is marked to survive scene loads as soon as it exists. m_bridge keeps its address for
// later use.
void SdkManager::MakeBridge() {
    SceneManager& scenes = m_engine.Scenes();
    m_bridge = &scenes.SceneRoot().AddChild(kBridgeName);
    scenes.DontDestroyOnLoad(*m_bridge);
    m_bridge->AddComponent<SdkBridge>().IsDebug = false;
}

// There is one callback slot for all image shares: a share started before the last one was
// answered replaces its callback. The slot is filled before the native call, so even an immediate
// answer finds it.
void SdkManager::FBShareImage(const std::string& imagePath, std::function<void(int)> cb) {
    m_shareImageCallback = std::move(cb);
    NativeActivity::nativeFBShareImage(imagePath);
}

void SdkManager::FBShareImageBinary(std::string_view data, std::function<void(int)> cb) {
    m_shareImageCallback = std::move(cb);
    NativeActivity::nativeFBShareImageBinary(data);
}

void SdkManager::FBShareImageSBinary(std::string_view data, std::function<void(int)> cb) {
    FBShareImageBinary(data, std::move(cb));
}

// A failed capture is reported to cb as 0, the same value a failed share gives.
void SdkManager::FBShareScreenShot(std::function<void(int)> cb) {
    const std::string path = CaptureScreenshotFile();
    if (path.empty()) {
        if (cb) {
            cb(0);
        }
        return;
    }
    FBShareImage(path, std::move(cb));
}

// The callback is taken out of the slot before it runs, so it may start another share without
// losing that one's callback. Only the text "1" gives 1; anything else gives 0.
void SdkManager::OnFBShareCallback(const std::string& message) {
    std::function<void(int)> cb = std::move(m_shareImageCallback);
    // A moved-from std::function has no specified content, so the slot is emptied explicitly.
    m_shareImageCallback = nullptr;
    if (cb) {
        cb(message == "1" ? 1 : 0);
    }
}

void SdkManager::SysShareScreenshot() {
    if (SdkBridge::instance) {
        SdkBridge::instance->ShareScreenshotWithSys();
    }
}

// Returns an empty string on failure. The old picture is deleted first, so a failed capture cannot
// leave an earlier one to be shared.
std::string SdkManager::CaptureScreenshotFile() {
    const std::filesystem::path file = m_engine.Assets().PersistentDir() / kScreenshotFile;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::remove(file, ec);
    std::string error;
    if (!m_engine.GetPlatform().CaptureScreen(file, error)) {
        Log::Format("[SdkManager CaptureScreenshot] the screen was not captured: {}", error);
        return "";
    }
    return file.string();
}

} // namespace Quenbrook
