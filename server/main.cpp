// quenbrook-backend: the game's backend on one machine. The only line on standard output is the
// address it listens on, so that whoever started it can read the port; logs go to standard error.
#include "server/AdminKey.h"
#include "server/BackendOptions.h"
#include "server/BackendServer.h"
#include "server/OpenNodeStore.h"
#include "server/RemoteConfigFile.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

#include <pthread.h>
#include <unistd.h>

using namespace Quenbrook::Backend;

namespace {

int Serve(int argc, char** argv) {
    auto parsed = ParseBackendOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* problem = std::get_if<std::string>(&parsed)) {
        std::cerr << "quenbrook-backend: " << *problem << '\n' << kBackendUsage << '\n';
        return 2;
    }
    const BackendOptions& options = std::get<BackendOptions>(parsed);

    // Interrupts and termination are taken by one waiting thread, which stops the server cleanly
    // instead of a handler doing it in the middle of whatever the process was doing.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<BackendServer> server;
    try {
        ServedFiles files;
        if (options.remoteConfig) {
            files.remoteConfig = LoadRemoteConfig(*options.remoteConfig);
        }
        files.storageFolder = options.storage;
        if (options.adminKey) {
            files.adminKey = LoadOrMakeAdminKey(*options.adminKey);
        }
        server = std::make_unique<BackendServer>(OpenNodeStore(options.database), std::move(files));
    } catch (const std::exception& e) {
        std::cerr << "quenbrook-backend: " << e.what() << '\n';
        return 1;
    }
    const std::optional<int> port = server->Bind(options.bindAddress, options.port);
    if (!port) {
        std::cerr << "quenbrook-backend: cannot listen on " << options.bindAddress << ':' << options.port
                  << '\n';
        return 1;
    }
    std::atomic<bool> finished{false};
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        // A signal that comes before the server serves would find nothing to stop.
        while (!finished && !server->Running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        server->Stop();
    });
    std::cout << "listening http://" << options.bindAddress << ':' << *port << std::endl;
    const bool served = server->Run();
    finished = true;
    // Run also ends when listening fails; the waiting thread is then woken by a signal of our own.
    ::kill(::getpid(), SIGTERM);
    stopper.join();
    std::cerr << "[backend] stopped\n";
    return served ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Serve(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "quenbrook-backend: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "quenbrook-backend: failed\n";
    }
    return 1;
}
