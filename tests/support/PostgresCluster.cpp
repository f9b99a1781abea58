#include "tests/support/PostgresCluster.h"

#include "tests/support/BackendServerFixture.h"

#include <libpq-fe.h>

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <grp.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace Quenbrook::Testing {

namespace {

std::filesystem::path BinDir() {
#ifdef QUEN_PG_BINDIR
    const std::filesystem::path configured = QUEN_PG_BINDIR;
    if (!configured.empty() && std::filesystem::exists(configured / "initdb")) {
        return configured;
    }
#endif
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
        if (std::filesystem::exists(entry.path() / "bin" / "initdb")) {
            return entry.path() / "bin";
        }
    }
    return {};
}

int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        throw std::runtime_error("no free port");
    }
    ::close(fd);
    return ntohs(address.sin_port);
}

// The user the cluster runs as when this process is root; none when it is not.
const passwd* ServerUser() {
    if (::geteuid() != 0) {
        return nullptr;
    }
    for (const char* name : {"postgres", "nobody"}) {
        if (const passwd* user = ::getpwnam(name)) {
            return user;
        }
    }
    throw std::runtime_error("running as root, and neither a postgres nor a nobody user exists");
}

// Runs a PostgreSQL program as the server's user, its output appended to `log`; true on exit 0.
bool RunAs(const std::vector<std::string>& command, const std::filesystem::path& log) {
    const passwd* user = ServerUser();
    const pid_t child = ::fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            ::dup2(out, STDOUT_FILENO);
            ::dup2(out, STDERR_FILENO);
        }
        const int in = ::open("/dev/null", O_RDONLY);
        if (in >= 0) {
            ::dup2(in, STDIN_FILENO);
        }
        if (user != nullptr &&
            (::setgroups(0, nullptr) != 0 || ::setgid(user->pw_gid) != 0 || ::setuid(user->pw_uid) != 0)) {
            ::_exit(126);
        }
        std::vector<char*> argv;
        for (const std::string& part : command) {
            argv.push_back(const_cast<char*>(part.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

constexpr const char* kUser = "quen";

} // namespace

PostgresCluster::PostgresCluster(bool durable) : m_folder(MakeTemporaryFolder("quen-pg")) {
    const std::filesystem::path bin = BinDir();
    if (bin.empty()) {
        throw std::runtime_error("the PostgreSQL server binaries are not installed");
    }
    if (const passwd* user = ServerUser()) {
        if (::chown(m_folder.c_str(), user->pw_uid, user->pw_gid) != 0) {
            throw std::runtime_error("cannot hand " + m_folder.string() + " to " + user->pw_name);
        }
    }
    const std::filesystem::path data = m_folder / "data";
    // The programs' own output goes to a file this process opens; the server writes its log itself.
    const std::filesystem::path log = m_folder / "tools.log";
    const std::filesystem::path serverLog = m_folder / "server.log";
    if (!RunAs({(bin / "initdb").string(), "-D", data.string(), "-U", kUser, "--auth=trust", "-E", "UTF8",
                "--no-locale", "--no-sync"},
               log)) {
        throw std::runtime_error("initdb failed:\n" + ReadAll(log));
    }
    m_port = FreePort();
    std::string settings = "-p " + std::to_string(m_port) + " -k " + m_folder.string() +
                           " -c listen_addresses=127.0.0.1 -c max_connections=60 -c shared_buffers=32MB";
    if (!durable) {
        settings += " -c fsync=off -c synchronous_commit=off -c full_page_writes=off";
    }
    if (!RunAs({(bin / "pg_ctl").string(), "-D", data.string(), "-o", settings, "-l", serverLog.string(),
                "-w", "-t", "30", "start"},
               log)) {
        throw std::runtime_error("the PostgreSQL server did not start:\n" + ReadAll(log) +
                                 ReadAll(serverLog));
    }
    m_started = true;
}

PostgresCluster::~PostgresCluster() {
    if (m_started) {
        RunAs({(BinDir() / "pg_ctl").string(), "-D", (m_folder / "data").string(), "-m", "immediate", "-w",
               "stop"},
              m_folder / "tools.log");
    }
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
}

PostgresCluster* PostgresCluster::Shared() {
    static std::unique_ptr<PostgresCluster> shared = []() -> std::unique_ptr<PostgresCluster> {
        if (BinDir().empty()) {
            return nullptr;
        }
        return std::make_unique<PostgresCluster>(false);
    }();
    return shared.get();
}

std::string PostgresCluster::MissingReason() {
    return "the PostgreSQL server binaries (initdb, pg_ctl) are not installed; tools/setup.sh installs them";
}

std::string PostgresCluster::NewDatabase() {
    const std::string name = "quen_" + std::to_string(++m_databases);
    const std::string base =
        "postgresql://" + std::string(kUser) + "@127.0.0.1:" + std::to_string(m_port) + "/";
    PGconn* admin = PQconnectdb((base + "postgres").c_str());
    if (PQstatus(admin) != CONNECTION_OK) {
        const std::string message = PQerrorMessage(admin);
        PQfinish(admin);
        throw std::runtime_error("cannot reach the test cluster: " + message);
    }
    // The name is made here from a counter, never from outside.
    PGresult* result = PQexec(admin, ("CREATE DATABASE " + name).c_str());
    const bool made = PQresultStatus(result) == PGRES_COMMAND_OK;
    const std::string message = PQerrorMessage(admin);
    PQclear(result);
    PQfinish(admin);
    if (!made) {
        throw std::runtime_error("CREATE DATABASE failed: " + message);
    }
    return base + name;
}

} // namespace Quenbrook::Testing
