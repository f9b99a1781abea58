/*
 * Connects a built App to the automation protocol: hooks for screenshots, keys, events, ads and
 * sound go to a Driver that runs on standard input and output. The hooks reach into the app and
 * its engine without owning them, so the app must outlive the Driver. The store is saved once the
 * run has ended.
 */
#include "app/DriverRunner.h"

#include <iostream>

#include "app/App.h"
#include "app/RenderAssetsFor.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/LogBacklog.h"
#include "engine/driver/Driver.h"
#include "engine/render/sdl/OffscreenShot.h"
#include "game/services/SdkManager.h"

namespace Quenbrook {

int RunDriver(App& app, int fps, LogBacklog& startup) {
    Engine& engine = app.GetEngine();
    DriverHooks hooks;
    hooks.shot = [&engine](const std::filesystem::path& file, int& w, int& h, std::string& error) {
        w = 720;
        h = 1280;
        return RenderToPng(engine.Scenes().Roots(), RenderAssetsFor(engine.Assets()), file, w, h, &error);
    };
    engine.GetPlatform().SetScreenCapture([&engine](const std::filesystem::path& file, std::string& error) {
        return RenderToPng(engine.Scenes().Roots(), RenderAssetsFor(engine.Assets()), file, 720, 1280,
                           &error);
    });
    hooks.key = [&app](const std::string& name) {
        // Both names lead to the game's back action; false reports a name not handled here.
        if (name == "Escape" || name == "Back") {
            app.GetGame().OnBackPressed();
            return true;
        }
        return false;
    };
    // The recorder belongs to the facade of the world that runs now.
    hooks.takeEvents = [] { return SdkManager::instance->Recorder().Take(); };
    // The facade is looked up at each call here too, not captured once.
    hooks.ads = [](const std::string& kind, bool ready) -> std::optional<std::string> {
        AdFormat format = kind == "rewarded" ? AdFormat::Rewarded : AdFormat::Interstitial;
        SdkManager::instance->GetServices().LocalAds().SetReady(format, ready);
        return std::nullopt;
    };
    // Without a recorder these two hooks stay unset.
    if (RecordingAudioDevice* recorder = app.Recorder()) {
        hooks.takeEffects = [recorder] { return recorder->TakeEffects(); };
        hooks.currentMusic = [recorder] { return recorder->CurrentMusic(); };
    }
    // A driven game opens no programs on the machine it runs on: addresses are logged instead.
    engine.GetPlatform().SetLauncher([](const std::vector<std::string>& argv) {
        // The address is the second element, after the program; a shorter list logs an empty one.
        Log::Format("[Platform] driver: would open {}", argv.size() > 1 ? argv[1] : "");
        return true;
    });
    // The hooks are moved away here, so they must all be set before this.
    Driver driver(engine, std::move(hooks), fps, startup.Take());
    int status = driver.Run(std::cin, std::cout);
    app.Shutdown();
    return status;
}

} // namespace Quenbrook
