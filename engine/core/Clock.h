#pragma once

#include <cstdint>

#include "engine/core/LocalDateTime.h"

namespace Quenbrook {

// Frame time and the local calendar. In the window the calendar is the device's
// real local time; in the driver and in tests it is simulated: it starts where it
// is set and moves only with the frames that are stepped.
class Clock {
public:
    // A simulated clock starting at the given local time.
    static Clock Simulated(LocalDateTime start);
    // A clock that reads the device's local time.
    static Clock Real();

    void BeginFrame(float deltaSeconds);

    float DeltaTime() const { return m_deltaTime; }
    // Seconds of frame time since the clock was made.
    double Time() const { return m_time; }
    int64_t FrameCount() const { return m_frameCount; }

    LocalDateTime Now() const;
    void SetNow(LocalDateTime now);
    bool IsSimulated() const { return m_bSimulated; }

private:
    bool m_bSimulated = true;
    float m_deltaTime = 0.0f;
    double m_time = 0.0;
    int64_t m_frameCount = 0;
    // Simulated calendar, in seconds of local time (see LocalDateTime).
    double m_calendarSeconds = 0.0;
    // Real clock: offset added to the device time, set by SetNow.
    int64_t m_realOffset = 0;
};

} // namespace Quenbrook
