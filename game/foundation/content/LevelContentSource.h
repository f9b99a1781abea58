#pragma once

#include <functional>
#include <string>

#include "engine/core/Scheduler.h"

namespace Quenbrook {

class Image;

// The no-network panel of the level scene, as the picture loader sees it: opened with the action
// that retries the load once the player has the network back.
class INetworkPrompt {
public:
    virtual ~INetworkPrompt() = default;
    virtual void InitNetworkPanel(std::function<void()> retry) = 0;
};

// Where level lists and question pictures come from beyond the shipped list: the level packs and
// the content server. The resource update registers the one source for the run; DataManager
// forwards to it and plays the shipped list without one.
class ILevelContentSource {
public:
    static inline ILevelContentSource* instance = nullptr;

    virtual ~ILevelContentSource() = default;
    // Checks the content server for a newer content set; DataManager starts it when it is made.
    virtual void CheckAssetUpd() = 0;
    // Sets DataManager's level list from the downloaded pack, else the shipped one, and sends
    // LevelAsset.
    virtual void LoadLevelAssetAsync() = 0;
    // Puts a question picture into slot and calls succ, or calls fail (see DataManager).
    virtual void LoadLevelImage(const std::string& name, Image& slot, std::function<void()> succ,
                                std::function<void()> fail) = 0;
    // The level scene's panel while that scene lives (life is its object's token).
    virtual void SetNetworkPrompt(INetworkPrompt& prompt, LifeToken life) = 0;
};

} // namespace Quenbrook
