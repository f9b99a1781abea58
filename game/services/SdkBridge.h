#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Quenbrook {

// The object native code sends its callbacks to, by method name; it lives on the bridge node that
// survives scene loads. Also runs the system share of a screenshot.
class SdkBridge : public Component {
public:
    static SdkBridge* instance;

    SdkBridge();
    ~SdkBridge() override;

    // A message as native code sends it: false, with one log line, for a method the bridge lacks.
    bool Receive(const std::string& method, const std::string& message);

    // "1" is a finished share; anything else a cancelled or failed one.
    void OnFBShareCallback(const std::string& message);
    // "auth" starts the ads; any other status is only logged.
    void GetTrackingAuthStatus(const std::string& status);
    // Captures the screen into the screenshot file and hands it to the system share; a second
    // request while one runs is ignored until the first has come back and the app has focus.
    void ShareScreenshotWithSys();

    bool IsDebug = false;
    bool IsProcessing() const { return m_isProcessing; }

    static constexpr const char* kConsoleName = "Quenbrook.Console";

private:
    void EndShareWhenFocused();

    bool m_isProcessing = false;
};

} // namespace Quenbrook
