#include "engine/platform/Platform.h"

#include "engine/core/Log.h"
#include "engine/platform/NetworkInterfaces.h"
#include "engine/platform/ProcessLauncher.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace Quenbrook {

namespace {

// The schemes the game opens: its web pages, the feedback mail and the store page.
constexpr std::array<std::string_view, 4> kOpenableSchemes = {"http", "https", "mailto", "market"};

// The scheme as an address spells it: a letter, then letters, digits, "+", "-"
// or ".", up to the first ":". Empty when the text does not start with one.
std::string SchemeOf(const std::string& url) {
    size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) {
        return {};
    }
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') {
            return {};
        }
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

} // namespace

Platform::Platform(Launcher launcher) : m_device(DeviceInfo::Detect()) {
    SetLauncher(std::move(launcher));
}

void Platform::SetLauncher(Launcher launcher) {
    m_launcher = launcher ? std::move(launcher) : Launcher(&LaunchProcess);
}

bool Platform::IsOpenableUrl(const std::string& url) {
    // A NUL would silently cut the argument short.
    if (url.find('\0') != std::string::npos) {
        return false;
    }
    std::string scheme = SchemeOf(url);
    return std::find(kOpenableSchemes.begin(), kOpenableSchemes.end(), scheme) != kOpenableSchemes.end();
}

void Platform::ReceiveLink(const std::string& link) {
    if (!m_linkReceiver) {
        m_heldLink = link;
        return;
    }
    m_linkReceiver(link);
}

void Platform::SetLinkReceiver(LinkReceiver receiver) {
    m_linkReceiver = std::move(receiver);
    if (m_linkReceiver && m_heldLink) {
        const std::string link = std::move(*m_heldLink);
        m_heldLink.reset();
        m_linkReceiver(link);
    }
}

bool Platform::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        std::string scheme = SchemeOf(url);
        if (url.find('\0') != std::string::npos) {
            Log::Write("[Platform] refused to open an address that holds a NUL character");
        } else if (scheme.empty()) {
            Log::Write("[Platform] refused to open an address without a scheme");
        } else {
            Log::Format("[Platform] refused to open an address with the scheme '{}'", scheme);
        }
        return false;
    }
    m_lastOpenedUrl = url;
    return m_launcher({"xdg-open", url});
}

int Platform::AddPauseListener(std::function<void(bool paused)> listener, LifeToken owner) {
    return m_pauseListeners.Add(std::move(listener), std::move(owner));
}

int Platform::AddFocusListener(std::function<void(bool focused)> listener, LifeToken owner) {
    return m_focusListeners.Add(std::move(listener), std::move(owner));
}

void Platform::NotifyPause(bool paused) {
    m_paused = paused;
    m_pauseListeners.Notify(paused);
}

void Platform::NotifyFocus(bool focused) {
    m_focused = focused;
    m_focusListeners.Notify(focused);
}

bool Platform::IsNetworkReachable() const {
    return m_networkOverride ? *m_networkOverride : HasActiveNetworkInterface();
}

bool Platform::CaptureScreen(const std::filesystem::path& pngFile, std::string& error) const {
    if (!m_screenCapture) {
        error = "this run has no screen to capture";
        return false;
    }
    return m_screenCapture(pngFile, error);
}

} // namespace Quenbrook
