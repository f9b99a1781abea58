#include "tests/support/DriverProcess.h"

#include <algorithm>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <random>

extern char** environ;

namespace Quenbrook::Testing {

namespace {

void ReportToStderr(const std::string& report) {
    std::fprintf(stderr, "%s\n", report.c_str());
}

DriverProcess::DeathReporter g_reporter = &ReportToStderr;

// A write to a game that has died must come back as an error, not end the harness.
void IgnoreBrokenPipes() {
    static const bool ignored = [] {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        return sigaction(SIGPIPE, &ignore, nullptr) == 0;
    }();
    (void)ignored;
}

} // namespace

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

void WriteDamagedStore(const std::filesystem::path& dataDir) {
    std::ofstream(dataDir / "settings.db", std::ios::binary | std::ios::trunc)
        << "this is not a database, just words that somebody wrote here";
}

std::string DescribeWaitStatus(int status) {
    if (WIFEXITED(status)) {
        return "exited with status " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        int sig = WTERMSIG(status);
        return "was killed by signal " + std::to_string(sig) + " (" + strsignal(sig) + ")";
    }
    return "ended with wait status " + std::to_string(status);
}

void DriverProcess::SetDeathReporter(DeathReporter reporter) {
    g_reporter = reporter ? reporter : &ReportToStderr;
}

DriverProcess::DriverProcess(const std::filesystem::path& dataDir, std::vector<std::string> extraArgs) {
    IgnoreBrokenPipes();
    int toChild[2], fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) {
        return;
    }
    std::vector<std::string> args = {GameBinary().string(), "--driver", "--data", dataDir.string()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    // A session never reaches a content server it did not ask for (one a developer runs with
    // make serve-content, say): without its own, it gets an address where nothing answers.
    if (std::find(extraArgs.begin(), extraArgs.end(), "--content-server") == extraArgs.end()) {
        args.push_back("--content-server");
        args.push_back("http://127.0.0.1:9/prod");
    }
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    // The game's standard error goes to a file of its own: out of the test output, and at hand
    // when it dies.
    std::string stderrPath = (std::filesystem::temp_directory_path() / "quenbrook-stderr-XXXXXX").string();
    int stderrFile = mkostemp(stderrPath.data(), O_CLOEXEC);
    if (stderrFile >= 0) {
        m_stderrPath = stderrPath;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    if (stderrFile >= 0) {
        posix_spawn_file_actions_adddup2(&actions, stderrFile, 2);
    } else {
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        m_pid = pid;
        m_bStarted = true;
    }
    posix_spawn_file_actions_destroy(&actions);
    if (stderrFile >= 0) {
        close(stderrFile);
    }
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
    if (!m_stderrPath.empty()) {
        std::remove(m_stderrPath.c_str());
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
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            m_bOutputClosed = true;
            return "";
        }
        m_buffer.append(chunk, static_cast<size_t>(n));
    }
}

std::string DriverProcess::SendRaw(const std::string& command) {
    if (m_in < 0 || m_pid <= 0) {
        return "";
    }
    std::string line = command + "\n";
    bool written = write(m_in, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    std::string answer = written ? ReadLine(60000) : "";
    if (answer.empty() && (!written || m_bOutputClosed)) {
        NoteDeath(command);
    }
    return answer;
}

nlohmann::json DriverProcess::Send(const std::string& command) {
    std::string line = SendRaw(command);
    if (line.empty()) {
        return nullptr;
    }
    return nlohmann::json::parse(line, nullptr, false);
}

void DriverProcess::NoteDeath(const std::string& during) {
    // Its output has closed or its input broke: it is on its way out, if not gone already.
    int status = 0;
    pid_t reaped = 0;
    for (int i = 0; i < 500 && reaped == 0; ++i) {
        reaped = waitpid(m_pid, &status, WNOHANG);
        if (reaped == 0) {
            usleep(10000);
        }
    }
    std::string how;
    if (reaped == m_pid) {
        how = DescribeWaitStatus(status);
        m_exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        m_pid = -1;
    } else {
        how = "closed its output and did not end within 5 s; killed";
        Kill();
    }
    m_death = "the game " + how + " under the command `" + during + "`\n" + StderrTail();
    g_reporter(m_death);
}

std::string DriverProcess::StderrTail() const {
    std::ifstream in(m_stderrPath);
    std::deque<std::string> last;
    for (std::string line; std::getline(in, line);) {
        last.push_back(std::move(line));
        if (last.size() > static_cast<size_t>(kStderrTailLines)) {
            last.pop_front();
        }
    }
    if (last.empty()) {
        return "(nothing on its standard error)";
    }
    std::string tail = "the last lines of its standard error:\n";
    for (const std::string& line : last) {
        tail += "  " + line + "\n";
    }
    return tail;
}

int DriverProcess::Finish() {
    if (m_in >= 0) {
        close(m_in);
        m_in = -1;
    }
    if (m_pid <= 0) {
        return m_exitStatus;
    }
    int status = 0;
    for (int i = 0; i < 600; ++i) {
        pid_t r = waitpid(m_pid, &status, WNOHANG);
        if (r == m_pid) {
            m_pid = -1;
            m_exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            if (WIFSIGNALED(status)) {
                m_death = "the game " + DescribeWaitStatus(status) + " while finishing\n" + StderrTail();
                g_reporter(m_death);
            }
            return m_exitStatus;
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
