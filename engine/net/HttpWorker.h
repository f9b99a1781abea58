#pragma once

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <curl/curl.h>

namespace Quenbrook {

// The thread behind HttpClient: one curl multi handle driving every transfer.
// Submit and Abort may be called from any thread; results wait in a queue until
// TakeResults collects them. libcurl is opened on the worker's own thread, so the
// first request (made while the game's first scene is built) costs the caller nothing;
// requests made before it is open wait for it. A worker made held opens libcurl only once
// released: loading it and its two dozen libraries holds the dynamic loader's lock, which
// the window's graphics driver needs while it loads.
class HttpWorker {
public:
    struct Request {
        uint64_t id;
        HttpRequest http;
        long timeoutMs;
        size_t maxBodyBytes;
        long maxRedirects;
    };
    struct Result {
        uint64_t id;
        HttpResponse response;
    };

    enum class Opening { Now, WhenReleased };
    explicit HttpWorker(Opening opening = Opening::Now);
    // Stops the thread; transfers still running are abandoned.
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    // Lets a held worker open libcurl and start what was submitted meanwhile.
    void Release();
    void Submit(Request request);
    void Abort(uint64_t id);
    std::vector<Result> TakeResults();

private:
    struct Transfer;
    using Transfers = std::vector<std::unique_ptr<Transfer>>;
    void Run();
    // False when stopped before being released.
    bool WaitForRelease();
    // Without libcurl: answers every request as offline until stopped.
    void RunOffline();
    // Wakes the thread, from the waiting of Run or RunOffline alike.
    void Wake();
    // Starts the request now, or queues it behind its lane's running one.
    void StartOrQueue(Request request, Transfers& active);
    void Start(const Request& request, Transfers& active);
    void Finish(CURLMsg* message, Transfers& active);
    void Drop(uint64_t id, Transfers& active);
    // The lane's running request has ended: the next one waiting in it starts.
    void FreeLane(uint64_t lane, Transfers& active);
    // Hands the result over and frees its lane.
    void Complete(uint64_t id, uint64_t lane, HttpResponse response, Transfers& active);

    std::mutex m_mutex;
    std::condition_variable m_woken;
    CURLM* m_multi = nullptr; // set by the thread once libcurl is open
    bool m_offline = false;   // set by the thread when libcurl cannot be opened
    std::vector<Request> m_submitted;
    std::vector<uint64_t> m_aborted;
    std::vector<Result> m_results;
    bool m_stop = false;
    bool m_released = true;
    // Owned by the thread: the requests waiting behind a running one of their lane.
    std::map<uint64_t, std::deque<Request>> m_waiting;
    std::thread m_thread;
};

} // namespace Quenbrook
