#include "engine/platform/ProcessLauncher.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <mutex>

extern char** environ;

namespace Quenbrook {

namespace {

std::mutex g_childrenMutex;
std::vector<pid_t> g_children;

void ReapFinished() {
    std::erase_if(g_children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

} // namespace

bool LaunchProcess(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) {
        return false;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);

    // The child must not read the game's terminal.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);

    pid_t pid = 0;
    int result = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);

    std::lock_guard lock(g_childrenMutex);
    ReapFinished();
    if (result != 0) {
        Log::Format("[Platform] could not start {}: {}", argv[0], std::strerror(result));
        return false;
    }
    g_children.push_back(pid);
    return true;
}

} // namespace Quenbrook
