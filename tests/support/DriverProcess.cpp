#include "tests/support/DriverProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

extern char** environ;

namespace Quenbrook::Testing {

std::filesystem::path GameBinary() {
    return QUEN_GAME_BINARY;
}

std::filesystem::path FreshTempDir(const std::string& tag) {
    static std::mt19937_64 rng(std::random_device{}());
    auto dir = std::filesystem::temp_directory_path() / ("quenbrook-" + tag + "-" + std::to_string(getpid()) +
                                                         "-" + std::to_string(rng() % 1000000000));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

DriverProcess::DriverProcess(const std::filesystem::path& dataDir, std::vector<std::string> extraArgs) {
    int toChild[2], fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) {
        return;
    }
    std::vector<std::string> args = {GameBinary().string(), "--driver", "--data", dataDir.string()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    // Keep the test output readable: the game's log goes to its log file anyway.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        m_pid = pid;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    m_in = toChild[1];
    m_out = fromChild[0];
}

DriverProcess::~DriverProcess() {
    if (m_pid > 0) {
        Kill();
    }
    if (m_in >= 0) {
        close(m_in);
    }
    if (m_out >= 0) {
        close(m_out);
    }
}

std::string DriverProcess::ReadLine(int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        size_t nl = m_buffer.find('\n');
        if (nl != std::string::npos) {
            std::string line = m_buffer.substr(0, nl);
            m_buffer.erase(0, nl + 1);
            return line;
        }
        int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count());
        if (left <= 0) {
            return "";
        }
        pollfd p{m_out, POLLIN, 0};
        if (poll(&p, 1, left) <= 0) {
            continue;
        }
        char chunk[4096];
        ssize_t n = read(m_out, chunk, sizeof chunk);
        if (n <= 0) {
            return "";
        }
        m_buffer.append(chunk, static_cast<size_t>(n));
    }
}

std::string DriverProcess::SendRaw(const std::string& command) {
    if (m_in < 0) {
        return "";
    }
    std::string line = command + "\n";
    if (write(m_in, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        return "";
    }
    return ReadLine(60000);
}

nlohmann::json DriverProcess::Send(const std::string& command) {
    std::string line = SendRaw(command);
    if (line.empty()) {
        return nullptr;
    }
    return nlohmann::json::parse(line, nullptr, false);
}

int DriverProcess::Finish() {
    if (m_in >= 0) {
        close(m_in);
        m_in = -1;
    }
    int status = 0;
    for (int i = 0; i < 600; ++i) {
        pid_t r = waitpid(m_pid, &status, WNOHANG);
        if (r == m_pid) {
            m_pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        usleep(100000);
    }
    Kill();
    return -1;
}

void DriverProcess::Kill() {
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
    }
}

} // namespace Quenbrook::Testing
