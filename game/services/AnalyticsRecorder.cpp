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
    OpenFile(PlainFile::Mode::Append);
}

void AnalyticsRecorder::OpenFile(PlainFile::Mode mode) {
    std::string why;
    if (!m_file.Open(m_path, mode, &why)) {
        Log::Format("[AnalyticsRecorder] {} {}; analytics calls are kept in memory only", m_path.string(),
                    why);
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
    if (m_file.IsOpen()) {
        const std::string line = call.dump(-1, ' ', false, EventFields::error_handler_t::replace) + '\n';
        if (m_file.Size() > 0 && m_file.Size() + line.size() > kRotateBytes) {
            m_file.Close();
            std::error_code ec;
            std::filesystem::rename(m_path, m_path.string() + ".1", ec);
            // A file that could not be moved aside is still the only copy: go on appending to it.
            OpenFile(ec ? PlainFile::Mode::Append : PlainFile::Mode::Truncate);
        }
        m_file.Write(line);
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
