#include "engine/core/Log.h"

#include <cstdio>

namespace Quenbrook {

namespace {
bool g_stderrEnabled = true;
int g_nextSinkId = 1;
} // namespace

std::mutex& Log::Mutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<Log::Entry>& Log::Sinks() {
    static std::vector<Entry> sinks;
    return sinks;
}

void Log::Write(const std::string& line) {
    std::vector<Entry> sinks;
    {
        std::lock_guard lock(Mutex());
        sinks = Sinks();
        if (g_stderrEnabled) {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
    }
    for (auto& entry : sinks) {
        entry.sink(line);
    }
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(Mutex());
    int id = g_nextSinkId++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(Mutex());
    auto& sinks = Sinks();
    std::erase_if(sinks, [id](const Entry& e) { return e.id == id; });
}

void Log::SetStderrEnabled(bool enabled) {
    std::lock_guard lock(Mutex());
    g_stderrEnabled = enabled;
}

} // namespace Quenbrook
