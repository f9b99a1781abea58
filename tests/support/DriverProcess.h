#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quenbrook::Testing {

// The game binary in driver mode as a child process: one command a line, one JSON line back.
class DriverProcess {
public:
    explicit DriverProcess(const std::filesystem::path& dataDir, std::vector<std::string> extraArgs = {});
    ~DriverProcess();
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    // Sends one command and parses the answer; a JSON null when the process answered nothing.
    nlohmann::json Send(const std::string& command);
    // The raw answer line ("" when there was none within the timeout).
    std::string SendRaw(const std::string& command);
    // Closes standard input and waits for the exit status (-1 on a signal or timeout).
    int Finish();
    void Kill();

private:
    std::string ReadLine(int timeoutMs);

    int m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    std::string m_buffer;
};

std::filesystem::path GameBinary();
// A fresh, empty folder under the system's temporary folder.
std::filesystem::path FreshTempDir(const std::string& tag);

} // namespace Quenbrook::Testing
