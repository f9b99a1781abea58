#include "engine/core/Clock.h"

#include <ctime>

namespace Quenbrook {

namespace {
int64_t DeviceLocalSeconds() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    LocalDateTime t{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec};
    return t.ToSeconds();
}
} // namespace

Clock Clock::Simulated(LocalDateTime start) {
    Clock clock;
    clock.m_bSimulated = true;
    clock.m_calendarSeconds = static_cast<double>(start.ToSeconds());
    return clock;
}

Clock Clock::Real() {
    Clock clock;
    clock.m_bSimulated = false;
    return clock;
}

void Clock::BeginFrame(float deltaSeconds) {
    m_deltaTime = deltaSeconds;
    m_time += deltaSeconds;
    ++m_frameCount;
    if (m_bSimulated) {
        m_calendarSeconds += deltaSeconds;
    }
}

LocalDateTime Clock::Now() const {
    if (m_bSimulated) {
        // Small epsilon: sixty frames of 1/60 s must make a whole second.
        return LocalDateTime::FromSeconds(static_cast<int64_t>(m_calendarSeconds + 1e-6));
    }
    return LocalDateTime::FromSeconds(DeviceLocalSeconds() + m_realOffset);
}

void Clock::SetNow(LocalDateTime now) {
    if (m_bSimulated) {
        m_calendarSeconds = static_cast<double>(now.ToSeconds());
    } else {
        m_realOffset = now.ToSeconds() - DeviceLocalSeconds();
    }
}

} // namespace Quenbrook
