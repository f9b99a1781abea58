#pragma once

#include "game/services/AnalyticsRecorder.h"
#include "game/services/local/ISocialService.h"

namespace Quenbrook {

// The social network on this machine: initialisation succeeds at once and every call goes to the
// recorder.
class LocalSocialService final : public ISocialService {
public:
    explicit LocalSocialService(AnalyticsRecorder& recorder) : m_recorder(recorder) {}
    bool IsInitialized() const override { return m_bInitialized; }
    void Init(std::function<void(bool succeeded)> onInitComplete) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const EventFields& parameters) override;

private:
    AnalyticsRecorder& m_recorder;
    bool m_bInitialized = false;
};

} // namespace Quenbrook
