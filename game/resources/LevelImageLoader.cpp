// The question pictures: built in, cached in the update folder, or fetched from the content server.
#include <system_error>

#include "engine/Engine.h"
#include "engine/assets/PictureDecode.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/foundation/DataManager.h"
#include "game/resources/ResourceUpdate.h"
#include "game/resources/formats/ResourcePath.h"
#include "game/services/SdkManager.h"

namespace Quenbrook {

namespace fs = std::filesystem;

namespace {
// Downloaded pictures are shown from this folder of the persistent pictures, decoded.
constexpr const char* kShownFolder = "CpImages/";

void Call(const std::function<void()>& action) {
    if (action) {
        action();
    }
}
} // namespace

std::string ResourceUpdate::GetLevelImageUdpPath(const std::string& imageName) {
    const fs::path folder = UpdateFolder() / "CpImages";
    std::error_code ec;
    fs::create_directories(folder, ec);
    return (folder / imageName).string();
}

std::string ResourceUpdate::GetLevelImageCdnPath(const std::string& imageName) const {
    return AppUrl() + "/CpImages/Spain/" + imageName;
}

void ResourceUpdate::SetNetworkPrompt(INetworkPrompt& prompt, LifeToken life) {
    m_prompt = &prompt;
    m_promptLife = std::move(life);
}

bool ResourceUpdate::LevelSceneLoaded() const {
    return m_prompt && !m_promptLife.expired();
}

bool ResourceUpdate::ShowNativePicture(const std::string& imageName, Image& slot) {
    const std::string picture = "LevelImages/" + imageName;
    if (!m_engine.Assets().FindPicture(picture)) {
        return false;
    }
    slot.SetPicture(picture);
    slot.GetNode().SetActive(true);
    return true;
}

bool ResourceUpdate::ShowPicture(const std::string& imageName, const Bytes& content, Image& slot) {
    auto picture = DecodePicture(content);
    if (!picture) {
        return false;
    }
    const fs::path shown =
        m_engine.Assets().PersistentDir() / "pictures" / kShownFolder / (imageName + ".png");
    std::error_code ec;
    fs::create_directories(shown.parent_path(), ec);
    if (!WritePng(shown, *picture)) {
        Log::Format("[DataManager] cannot write the picture {}", shown.string());
        return false;
    }
    slot.SetPicture(kShownFolder + imageName);
    slot.GetNode().SetActive(true);
    return true;
}

void ResourceUpdate::LoadLevelImage(const std::string& imageName, Image& slot,
                                    std::function<void()> succAction, std::function<void()> failAction) {
    DataManager* data = DataManager::instance;
    if (data && data->Catalogue().IsNativeImage(imageName)) {
        // A built-in picture that is missing is a build fault, not a player's problem: the board
        // keeps its placeholder and no callback runs.
        if (ShowNativePicture(imageName, slot)) {
            Call(succAction);
        }
        return;
    }
    if (!IsSafeNamePart(imageName)) {
        Log::Write("[DataManager] a question picture name is not a plain file name; not loading it");
        Call(failAction);
        return;
    }
    if (m_engine.Assets().PersistentDir().empty()) {
        // No folder to cache or show a download from (a test world): only built-in pictures.
        Call(failAction);
        return;
    }
    // The cache is read before the network is asked: a picture fetched once shows offline too.
    const fs::path cache = GetLevelImageUdpPath(imageName);
    std::error_code ec;
    if (fs::exists(cache, ec)) {
        const EDTCommon* scrambler = Scrambler();
        auto raw = ReadWholeFile(cache);
        auto content = raw && scrambler ? scrambler->DecryptionFile(*raw) : std::nullopt;
        if (content && ShowPicture(imageName, *content, slot)) {
            Call(succAction);
            return;
        }
        Log::Format("[DataManager] the cached picture {} does not decode; fetching it again", cache.string());
        fs::remove(cache, ec);
    }
    if (SdkManager::instance->NetworkAvailable() || !LevelSceneLoaded()) {
        FetchPicture(imageName, slot, succAction, failAction);
        return;
    }
    Call(failAction);
    LifeToken slotLife = slot.GetNode().Life();
    m_prompt->InitNetworkPanel([this, imageName, &slot, slotLife, succAction, failAction] {
        if (!slotLife.expired()) {
            FetchPicture(imageName, slot, succAction, failAction);
        }
    });
}

void ResourceUpdate::FetchPicture(const std::string& imageName, Image& slot,
                                  const std::function<void()>& succAction,
                                  const std::function<void()>& failAction) {
    auto fallBack = [this, imageName, &slot, succAction, failAction] {
        SdkManager::instance->LogEvent("upd:image:loadfail", "image", imageName);
        if (ShowNativePicture(imageName, slot)) {
            Call(succAction);
        } else {
            Call(failAction);
        }
    };
    if (m_baseUrl.empty() || !Scrambler()) {
        fallBack();
        return;
    }
    // The slot's object owns the request: a completion after its scene has gone does nothing.
    m_engine.Http().Get(
        GetLevelImageCdnPath(imageName),
        [this, imageName, &slot, succAction, fallBack](const HttpResponse& response) {
            if (!response.ok) {
                Log::Format("[DataManager] picture {} failed: {}", imageName, response.error);
                fallBack();
                return;
            }
            const Bytes raw(response.body.begin(), response.body.end());
            auto content = Scrambler()->DecryptionFile(raw);
            if (!content || !ShowPicture(imageName, *content, slot)) {
                Log::Format("[DataManager] picture {} arrived but does not decode", imageName);
                fallBack();
                return;
            }
            if (!WriteFileAtomically(GetLevelImageUdpPath(imageName), raw)) {
                Log::Format("[DataManager] cannot cache the picture {}", imageName);
            }
            Call(succAction);
        },
        slot.GetNode().Life());
}

void ResourceUpdate::PreLoadLevelImages() {
    DataManager* data = DataManager::instance;
    if (!data || !data->LevelAsset() || m_baseUrl.empty()) {
        return;
    }
    const int chapter = data->CurrentChapter();
    const int level = data->CurrentLevel();
    if (chapter < 2 || (chapter == 2 && level <= 3)) {
        return;
    }
    for (int order = 1; const LevelItem* item = data->GetLevelData(chapter, level, order); ++order) {
        const std::string& name = item->ImageTips;
        std::error_code ec;
        if (name.empty() || data->Catalogue().IsNativeImage(name) || !IsSafeNamePart(name) ||
            fs::exists(GetLevelImageUdpPath(name), ec)) {
            continue;
        }
        m_engine.Http().Get(
            GetLevelImageCdnPath(name),
            [this, name](const HttpResponse& response) {
                if (!response.ok || !WriteFileAtomically(GetLevelImageUdpPath(name),
                                                         Bytes(response.body.begin(), response.body.end()))) {
                    SdkManager::instance->LogEvent("upd:image:preloadfail", "image", name);
                }
            },
            m_life);
    }
}

} // namespace Quenbrook
