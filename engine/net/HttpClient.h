#pragma once

#include "engine/core/Scheduler.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Quenbrook {

class HttpWorker;

// Asynchronous HTTP. Transfers run on one worker thread; their completions
// are queued and handed to the callers only inside Poll, which the engine calls
// once per frame on the main loop, so game code never sees another thread.
// Get, Send, Cancel, Poll and InFlight belong to the main thread.
class HttpClient {
public:
    using Handle = uint64_t;
    using Callback = std::function<void(const HttpResponse&)>;

    static constexpr size_t kDefaultMaxBodyBytes = size_t{64} * 1024 * 1024;
    static constexpr long kMaxRedirects = 3;

    HttpClient();
    // Stops the worker and drops everything still pending without calling back.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Only http:// and https:// are fetched; anything else completes with
    // ok=false and "unsupported scheme" at the next Poll. With an owner, the
    // callback is dropped when the owner is gone by the time it would run.
    Handle Get(const std::string& url, Callback done, LifeToken owner = {});
    // Any method, with headers and a body; the same rules as Get.
    Handle Send(HttpRequest request, Callback done, LifeToken owner = {});
    // A lane of its own for a caller whose requests must not overtake each other.
    uint64_t NewLane() { return m_nextLane++; }
    // A cancelled request never calls back.
    void Cancel(Handle handle);
    void Poll();
    size_t InFlight() const { return m_pending.size(); }

    // Applies to requests made afterwards; 0 or less means no limit.
    void SetTimeoutSeconds(float seconds);
    // While this answers false, new requests fail at the next Poll without a transfer ("network
    // off"); requests already running go on.
    void SetOnline(std::function<bool()> online) { m_online = std::move(online); }
    // Blocks until every request in flight has finished, each waited on for at most `budget` of
    // real time in all: the driver lets transfers end before its next simulated frame, and a
    // stalled one costs that budget once.
    void WaitForInFlight(std::chrono::milliseconds budget);
    // While held, requests wait and the network library is not even loaded: the window holds
    // transfers until its first frame is up, since loading libcurl would stall the loading of the
    // graphics driver.
    void HoldTransfers();
    void ReleaseTransfers();
    // Larger bodies fail the request instead of filling memory.
    void SetMaxBodyBytes(size_t bytes);

private:
    struct Pending {
        Callback done;
        LifeToken owner;
        bool hasOwner;
        // Real time this request has been waited on by WaitForInFlight.
        std::chrono::milliseconds waited{0};
    };
    struct Completed {
        Handle handle;
        HttpResponse response;
    };
    HttpWorker& Worker();

    std::unordered_map<Handle, Pending> m_pending;
    std::vector<Completed> m_refused;  // finished without a transfer, delivered at the next Poll
    std::vector<Completed> m_finished; // taken from the worker by a wait, delivered at the next Poll
    std::function<bool()> m_online;
    std::unique_ptr<HttpWorker> m_worker; // started by the first real request
    bool m_held = false;
    Handle m_nextHandle = 1;
    uint64_t m_nextLane = 1;
    long m_timeoutMs = 15000;
    size_t m_maxBodyBytes = kDefaultMaxBodyBytes;
};

} // namespace Quenbrook
