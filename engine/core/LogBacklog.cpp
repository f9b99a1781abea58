/*
 * Gathers log lines through a sink of its own until they are taken; an m_sink of zero marks a sink
 * already removed, so neither path removes it twice.
 */
#include "engine/core/LogBacklog.h"

#include "engine/core/Log.h"

namespace Quenbrook {

LogBacklog::LogBacklog() {
    m_sink = Log::AddSink([this](const std::string& line) {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(line);
    });
}

LogBacklog::~LogBacklog() {
    if (m_sink) {
        Log::RemoveSink(m_sink);
    }
}

std::vector<std::string> LogBacklog::Take() {
    if (m_sink) {
        Log::RemoveSink(m_sink);
        m_sink = 0;
    }
    std::lock_guard lock(m_mutex);
    return std::move(m_lines);
}

} // namespace Quenbrook
