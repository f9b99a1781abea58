#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Quenbrook::Testing {

// build/bin/quenbrook-backend as a child process: started with the given arguments (add
// "--port 0" to let it pick), its one stdout line read for the address, stopped with SIGTERM
// when the object goes. Its standard error goes to a file in the temporary folder.
class BackendProcess {
public:
    explicit BackendProcess(std::vector<std::string> arguments,
                            const std::filesystem::path& workingFolder = {});
    ~BackendProcess();
    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;

    // The address it printed ("http://127.0.0.1:PORT"), "" when it printed none within 10 s.
    const std::string& Url() const { return m_url; }
    // Everything it printed on standard output (the one line, as long as it keeps its word).
    std::string Stdout();
    std::string Stderr() const;
    // Sends SIGTERM and waits: the exit code, or -1 when it did not exit by itself.
    int Stop();

private:
    int m_pid = -1;
    int m_stdout = -1;
    std::string m_output;
    std::string m_url;
    std::filesystem::path m_stderrFile;
};

std::filesystem::path BackendBinary();

} // namespace Quenbrook::Testing
