/*
 * Runs the backend binary as a child process and watches it through a pipe for standard output and
 * a file for standard error. The constructor forks, then blocks until the first output line, a
 * closed pipe or a ten-second deadline, and takes the address from that line. Stdout later adds to
 * the same buffer, so the early output is not lost. Stop ends and reaps the child, and the
 * destructor calls it before it closes the pipe and removes the file.
 */
#include "tests/support/BackendProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace Quenbrook::Testing {

std::filesystem::path BackendBinary() {
#ifdef QUEN_BACKEND_BINARY
    return QUEN_BACKEND_BINARY;
#else
    return "build/bin/quenbrook-backend";
#endif
}

namespace {
// Together with the process id this gives each child its own error file, also when several test
// programs run at once.
int g_counter = 0;
}

BackendProcess::BackendProcess(std::vector<std::string> arguments,
                               const std::filesystem::path& workingFolder) {
    m_stderrFile = std::filesystem::temp_directory_path() / ("quen-backend-" + std::to_string(::getpid()) +
                                                             "-" + std::to_string(++g_counter) + ".err");
    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of executed programs; the dup2 copy on standard
    // output does not inherit the flag and survives execv.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const std::string binary = BackendBinary().string();
    arguments.insert(arguments.begin(), binary);
    m_pid = ::fork();
    if (m_pid < 0) {
        throw std::runtime_error("fork failed");
    }
    // The child leaves only through execv or _exit, so it never runs the parent's exit handlers or
    // flushes its copied stream buffers.
    if (m_pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        const int err = ::open(m_stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) {
            ::dup2(err, STDERR_FILENO);
        }
        if (!workingFolder.empty() && ::chdir(workingFolder.c_str()) != 0) {
            ::_exit(126);
        }
        std::vector<char*> argv;
        for (std::string& part : arguments) {
            argv.push_back(part.data());
        }
        argv.push_back(nullptr);
        ::execv(binary.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    m_stdout = pipeFds[0];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polling in 100 ms slices lets the deadline be checked while the child is silent. As the
    // parent has closed its write end, a child that dies early makes read return 0 and ends the
    // loop at once.
    while (m_output.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd waitFor{m_stdout, POLLIN, 0};
        if (::poll(&waitFor, 1, 100) <= 0) {
            continue;
        }
        char buffer[256];
        const ssize_t got = ::read(m_stdout, buffer, sizeof(buffer));
        if (got <= 0) {
            break;
        }
        m_output.append(buffer, static_cast<size_t>(got));
    }
    const std::string prefix = "listening ";
    const size_t end = m_output.find('\n');
    if (m_output.starts_with(prefix) && end != std::string::npos) {
        m_url = m_output.substr(prefix.size(), end - prefix.size());
    }
}

BackendProcess::~BackendProcess() {
    Stop();
    if (m_stdout >= 0) {
        ::close(m_stdout);
    }
    std::error_code error;
    std::filesystem::remove(m_stderrFile, error);
}

std::string BackendProcess::Stdout() {
    char buffer[256];
    while (m_stdout >= 0) {
        pollfd waitFor{m_stdout, POLLIN, 0};
        // A zero timeout takes only what is already in the pipe. Output left by a stopped child
        // can still be read, as the read end stays open until destruction.
        if (::poll(&waitFor, 1, 0) <= 0) {
            break;
        }
        const ssize_t got = ::read(m_stdout, buffer, sizeof(buffer));
        if (got <= 0) {
            break;
        }
        m_output.append(buffer, static_cast<size_t>(got));
    }
    return m_output;
}

std::string BackendProcess::Stderr() const {
    std::ifstream in(m_stderrFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int BackendProcess::Stop() {
    if (m_pid <= 0) {
        return -1;
    }
    ::kill(m_pid, SIGTERM);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    pid_t done = 0;
    // WNOHANG makes waitpid return 0 while the child still runs.
    while ((done = ::waitpid(m_pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (done == 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, &status, 0);
    }
    // Forgetting the reaped id keeps a second Stop, such as the destructor's, from signalling a
    // process that has since been given the same number.
    m_pid = -1;
    // After a SIGKILL done is still 0, so the result is -1, as it is for a child ended by a
    // signal.
    return done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace Quenbrook::Testing
