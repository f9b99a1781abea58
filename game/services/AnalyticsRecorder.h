#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/PlainFile.h"
#include "game/services/EventFields.h"

namespace Quenbrook {

// Where the local service stand-ins put what they are told: one JSON line per call appended to a
// file in the persistent folder, so a session can be read afterwards, and the same calls kept in
// memory until the driver takes them. Each call reads
// {"service":S,"kind":"setup"|"event","name":N,"fields":{..}} (social app events add "valueToSum").
class AnalyticsRecorder {
public:
    // No file when the folder is empty; a file that cannot be opened is logged once and the
    // calls are still kept in memory.
    explicit AnalyticsRecorder(const std::filesystem::path& persistentDir);
    AnalyticsRecorder(const AnalyticsRecorder&) = delete;
    AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

    static constexpr const char* kFileName = "analytics.jsonl";
    // Past this size the file becomes "analytics.jsonl.1" (replacing the one before) and a new one
    // starts, so a long-lived install never fills the device.
    static constexpr uint64_t kRotateBytes = uint64_t{1024} * 1024;

    // A start-up call of a service ("start", "init", ...).
    void RecordSetup(const std::string& service, const std::string& name, EventFields fields);
    // An event handed to a service.
    void RecordEvent(const std::string& service, const std::string& name, EventFields fields);
    void Record(EventFields call);

    // The calls since the previous Take, oldest first.
    nlohmann::json Take();
    // The same calls without taking them, with their fields in their given order.
    const std::deque<EventFields>& Pending() const { return m_pending; }
    const std::filesystem::path& FilePath() const { return m_path; }

    // In the window nobody takes the calls: only the newest are kept, the file has them all.
    static constexpr size_t kMaxPending = 10000;

private:
    void OpenFile(PlainFile::Mode mode);

    std::filesystem::path m_path;
    PlainFile m_file;
    std::deque<EventFields> m_pending;
};

} // namespace Quenbrook
