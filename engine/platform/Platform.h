#pragma once

#include "engine/core/Scheduler.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/ListenerList.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Quenbrook {

// The services the system gives the game: device facts, opening addresses,
// quitting, focus and pause, network reachability.
class Platform {
public:
    // Starts a program from a complete argv; returns whether it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // The real launcher and the detected device unless told otherwise.
    explicit Platform(Launcher launcher = {});

    // Opens http, https, mailto and market addresses with xdg-open, the address
    // being one argument that no shell ever reads. Anything else is refused with
    // a log line. Returns whether the opener was started.
    bool OpenUrl(const std::string& url);
    static bool IsOpenableUrl(const std::string& url);
    // The last address handed to the opener, for the automation driver.
    const std::string& LastOpenedUrl() const { return m_lastOpenedUrl; }
    void SetLauncher(Launcher launcher);

    // Links the system hands to the game (an opened deep link, the window's last argument). One
    // that comes while no receiver is set is held, the latest only, and goes to the next receiver
    // set; an empty receiver holds links again.
    using LinkReceiver = std::function<void(const std::string& link)>;
    void ReceiveLink(const std::string& link);
    void SetLinkReceiver(LinkReceiver receiver);

    void RequestQuit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }

    // The window layer reports focus and pause here; listeners hear it in the
    // order they were added, and die with their owner.
    int AddPauseListener(std::function<void(bool paused)> listener, LifeToken owner = {});
    void RemovePauseListener(int id) { m_pauseListeners.Remove(id); }
    int AddFocusListener(std::function<void(bool focused)> listener, LifeToken owner = {});
    void RemoveFocusListener(int id) { m_focusListeners.Remove(id); }
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    bool IsPaused() const { return m_paused; }
    bool HasFocus() const { return m_focused; }

    // The automation driver decides reachability when it sets an override.
    bool IsNetworkReachable() const;
    void SetNetworkOverride(std::optional<bool> reachable) { m_networkOverride = reachable; }
    // The driver switched the network off.
    bool IsNetworkForcedOff() const { return m_networkOverride.has_value() && !*m_networkOverride; }

    // Writes what the screen shows now as a PNG file. The window sets it to read its renderer and
    // the driver to draw its offscreen frame; without one nothing is captured.
    using ScreenCapture = std::function<bool(const std::filesystem::path& pngFile, std::string& error)>;
    void SetScreenCapture(ScreenCapture capture) { m_screenCapture = std::move(capture); }
    bool CaptureScreen(const std::filesystem::path& pngFile, std::string& error) const;

    const DeviceInfo& Device() const { return m_device; }
    void SetDevice(DeviceInfo device) { m_device = std::move(device); }

private:
    Launcher m_launcher;
    std::string m_lastOpenedUrl;
    LinkReceiver m_linkReceiver;
    std::optional<std::string> m_heldLink;
    bool m_quitRequested = false;
    bool m_paused = false;
    bool m_focused = true;
    ListenerList<bool> m_pauseListeners;
    ListenerList<bool> m_focusListeners;
    std::optional<bool> m_networkOverride;
    DeviceInfo m_device;
    ScreenCapture m_screenCapture;
};

} // namespace Quenbrook
