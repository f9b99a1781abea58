#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quenbrook::Testing {

// The game binary in driver mode as a child process: one command a line, one JSON line back.
//
// A game that dies under a command (a crash, an exit) is reported once, with how it ended and the
// last lines of its standard error, through the death reporter: by default to this process's
// standard error; the test binary makes it a failure of the running test. Every later command
// answers nothing at once, and the harness itself never dies of the broken pipe.
class DriverProcess {
public:
    using DeathReporter = void (*)(const std::string& report);
    static void SetDeathReporter(DeathReporter reporter);
    static constexpr int kStderrTailLines = 40;

    explicit DriverProcess(const std::filesystem::path& dataDir, std::vector<std::string> extraArgs = {});
    ~DriverProcess();
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    // The game was spawned (whatever became of it since).
    bool Started() const { return m_bStarted; }
    // Sends one command and parses the answer; a JSON null when the process answered nothing.
    nlohmann::json Send(const std::string& command);
    // The raw answer line ("" when there was none within the timeout).
    std::string SendRaw(const std::string& command);
    // Closes standard input and waits for the exit status (-1 on a signal or timeout). A game
    // killed by a signal on the way out is reported like a death under a command.
    int Finish();
    void Kill();
    // The game's process id while it runs (and is not yet reaped), else -1.
    int Pid() const { return m_pid; }
    // How the game ended under a command, with its last words; empty while it runs.
    const std::string& DeathReport() const { return m_death; }

private:
    std::string ReadLine(int timeoutMs);
    // Reaps the game after its output closed or its input broke, and reports how it ended.
    void NoteDeath(const std::string& during);
    std::string StderrTail() const;

    int m_pid = -1;
    bool m_bStarted = false;
    int m_in = -1;
    int m_out = -1;
    bool m_bOutputClosed = false;
    int m_exitStatus = -1;
    std::string m_buffer;
    std::string m_stderrPath;
    std::string m_death;
};

std::filesystem::path GameBinary();
// A fresh, empty folder under the system's temporary folder.
std::filesystem::path FreshTempDir(const std::string& tag);
// Puts a settings file that is no database into a data folder, as a damaged save game would be.
void WriteDamagedStore(const std::filesystem::path& dataDir);
// How a process ended, from its wait status: "exited with status 2", "was killed by signal 11 (...)".
std::string DescribeWaitStatus(int status);

} // namespace Quenbrook::Testing
