#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace Quenbrook {

// The platform log. Lines keep the bracketed source tag their caller gives them
// ("[FaithManager log] OnlineTime=3"); sinks decide where they go (standard error,
// the log file in the persistent folder, the driver's memory).
class Log {
public:
    using Sink = std::function<void(const std::string& line)>;

    static void Write(const std::string& line);

    template <typename... Args> static void Format(fmt::format_string<Args...> pattern, Args&&... args) {
        Write(fmt::format(pattern, std::forward<Args>(args)...));
    }

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Standard error is on by default; tests and the driver may silence it.
    static void SetStderrEnabled(bool enabled);

private:
    struct Entry {
        int id;
        Sink sink;
    };
    static std::mutex& Mutex();
    static std::vector<Entry>& Sinks();
};

} // namespace Quenbrook
