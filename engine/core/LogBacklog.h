#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace Quenbrook {

// Keeps the log lines written from its making until Take, for a reader that comes up later than
// the code that logs (the driver answers `log` with the lines of the start-up too).
class LogBacklog {
public:
    LogBacklog();
    ~LogBacklog();
    LogBacklog(const LogBacklog&) = delete;
    LogBacklog& operator=(const LogBacklog&) = delete;

    // The lines so far, oldest first; from then on nothing more is kept.
    std::vector<std::string> Take();

private:
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
    int m_sink = 0;
};

} // namespace Quenbrook
