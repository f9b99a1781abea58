#include "engine/net/HttpClient.h"

#include "engine/net/HttpWorker.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <thread>
#include <utility>

namespace Quenbrook {

namespace {

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    size_t i = 0;
    for (; prefix[i] != '\0'; ++i) {
        if (i >= text.size() ||
            std::tolower(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(prefix[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() = default;

HttpWorker& HttpClient::Worker() {
    if (!m_worker) {
        m_worker = std::make_unique<HttpWorker>(m_held ? HttpWorker::Opening::WhenReleased
                                                       : HttpWorker::Opening::Now);
    }
    return *m_worker;
}

HttpClient::Handle HttpClient::Get(const std::string& url, Callback done, LifeToken owner) {
    HttpRequest request;
    request.url = url;
    return Send(std::move(request), std::move(done), std::move(owner));
}

HttpClient::Handle HttpClient::Send(HttpRequest request, Callback done, LifeToken owner) {
    const std::string& url = request.url;
    Handle handle = m_nextHandle++;
    bool hasOwner = HasOwner(owner);
    m_pending.emplace(handle, Pending{std::move(done), std::move(owner), hasOwner});
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
        m_refused.push_back({handle, {false, 0, {}, "unsupported scheme"}});
    } else if (m_online && !m_online()) {
        m_refused.push_back({handle, {false, 0, {}, "network off"}});
    } else {
        Worker().Submit({handle, std::move(request), m_timeoutMs, m_maxBodyBytes, kMaxRedirects});
    }
    return handle;
}

void HttpClient::Cancel(Handle handle) {
    if (m_pending.erase(handle) > 0 && m_worker) {
        m_worker->Abort(handle);
    }
}

void HttpClient::Poll() {
    // Requests whose owner is gone stop now instead of holding a connection.
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->second.hasOwner && it->second.owner.expired()) {
            if (m_worker) {
                m_worker->Abort(it->first);
            }
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }

    // Only what has finished by now is delivered; a callback may start or cancel
    // requests, and a cancelled one that is in this batch is skipped.
    std::vector<Completed> finished = std::exchange(m_refused, {});
    for (Completed& completed : std::exchange(m_finished, {})) {
        finished.push_back(std::move(completed));
    }
    if (m_worker) {
        for (auto& result : m_worker->TakeResults()) {
            finished.push_back({result.id, std::move(result.response)});
        }
    }
    for (const Completed& completed : finished) {
        auto it = m_pending.find(completed.handle);
        if (it == m_pending.end()) {
            continue;
        }
        Pending pending = std::move(it->second);
        m_pending.erase(it);
        if (pending.hasOwner && pending.owner.expired()) {
            continue;
        }
        if (pending.done) {
            pending.done(completed.response);
        }
    }
}

void HttpClient::SetTimeoutSeconds(float seconds) {
    m_timeoutMs = seconds > 0.0f ? std::max(1L, std::lround(seconds * 1000.0f)) : 0L;
}

void HttpClient::WaitForInFlight(std::chrono::milliseconds budget) {
    if (!m_worker) {
        return;
    }
    constexpr std::chrono::milliseconds kStep{2};
    while (true) {
        for (auto& result : m_worker->TakeResults()) {
            m_finished.push_back({result.id, std::move(result.response)});
        }
        bool waiting = false;
        auto finished = [this](Handle handle) {
            auto same = [handle](const Completed& c) { return c.handle == handle; };
            return std::any_of(m_finished.begin(), m_finished.end(), same) ||
                   std::any_of(m_refused.begin(), m_refused.end(), same);
        };
        for (auto& entry : m_pending) {
            if (!finished(entry.first) && entry.second.waited < budget) {
                entry.second.waited += kStep;
                waiting = true;
            }
        }
        if (!waiting) {
            return;
        }
        std::this_thread::sleep_for(kStep);
    }
}

void HttpClient::HoldTransfers() {
    m_held = true;
}

void HttpClient::ReleaseTransfers() {
    m_held = false;
    if (m_worker) {
        m_worker->Release();
    }
}

void HttpClient::SetMaxBodyBytes(size_t bytes) {
    m_maxBodyBytes = bytes;
}

} // namespace Quenbrook
