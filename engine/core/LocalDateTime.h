#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Quenbrook {

// A wall-clock date and time of the device's local calendar, without a time zone.
// Seconds are counted from 1970-01-01 00:00:00 of that same calendar, so day
// arithmetic never meets daylight-saving gaps.
struct LocalDateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    static LocalDateTime FromSeconds(int64_t seconds);
    int64_t ToSeconds() const;

    // "YYYY-MM-DD HH:MM:SS"; nothing when the text is not a valid date and time.
    static std::optional<LocalDateTime> Parse(const std::string& text);
    std::string ToString() const;

    // 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const;
    LocalDateTime Date() const { return {year, month, day, 0, 0, 0}; }
    int64_t DayNumber() const; // days since 1970-01-01

    bool operator==(const LocalDateTime&) const = default;
};

} // namespace Quenbrook
