#include "game/services/AnalyticsRecorder.h"

#include "engine/core/Log.h"

namespace Quenbrook {

AnalyticsRecorder::AnalyticsRecorder(const std::filesystem::path& persistentDir) {
    if (persistentDir.empty()) {
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(persistentDir, ec);
    m_path = persistentDir / kFileName;
    m_file.open(m_path, std::ios::out | std::ios::app | std::ios::binary);
    if (!m_file) {
        Log::Format("[AnalyticsRecorder] could not open {}; analytics calls are kept in memory only",
                    m_path.string());
    }
}

void AnalyticsRecorder::RecordSetup(const std::string& service, const std::string& name, EventFields fields) {
    Record({{"service", service}, {"kind", "setup"}, {"name", name}, {"fields", std::move(fields)}});
}

void AnalyticsRecorder::RecordEvent(const std::string& service, const std::string& name, EventFields fields) {
    Record({{"service", service}, {"kind", "event"}, {"name", name}, {"fields", std::move(fields)}});
}

void AnalyticsRecorder::Record(EventFields call) {
    if (call.contains("fields") && call["fields"].is_null()) {
        call["fields"] = EventFields::object();
    }
    if (m_file) {
        m_file << call.dump(-1, ' ', false, EventFields::error_handler_t::replace) << '\n';
        m_file.flush();
    }
    m_pending.push_back(std::move(call));
    if (m_pending.size() > kMaxPending) {
        m_pending.pop_front();
    }
}

nlohmann::json AnalyticsRecorder::Take() {
    nlohmann::json calls = nlohmann::json::array();
    for (const EventFields& call : m_pending) {
        // The driver's answer is a plain JSON value; the order of the calls is what it keeps.
        calls.push_back(
            nlohmann::json::parse(call.dump(-1, ' ', false, EventFields::error_handler_t::replace)));
    }
    m_pending.clear();
    return calls;
}

} // namespace Quenbrook
