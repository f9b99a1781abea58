#include "engine/net/HttpWorker.h"

#include "engine/net/CurlLibrary.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace Quenbrook {

namespace {
const CurlLibrary& Curl() {
    return CurlLibrary::Get();
}
const HttpResponse kOffline{false, 0, {}, "the network library is not available"};
} // namespace

struct HttpWorker::Transfer {
    uint64_t id = 0;
    uint64_t lane = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // What is sent: curl reads it from here until the transfer ends.
    std::string upload;
    std::string body;
    size_t maxBodyBytes = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) {
            Curl().easy_cleanup(easy);
        }
        if (headers) {
            Curl().slist_free_all(headers);
        }
    }

    // Counts against the limit before appending, so a body without a declared
    // length (chunked, compressed) cannot grow past it either; returning short
    // makes curl abort the transfer.
    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        size_t bytes = size * count;
        if (bytes > self->maxBodyBytes - self->body.size()) {
            self->tooLarge = true;
            return 0;
        }
        self->body.append(data, bytes);
        return bytes;
    }
};

HttpWorker::HttpWorker(Opening opening) : m_released(opening == Opening::Now), m_thread([this] { Run(); }) {}

void HttpWorker::Release() {
    {
        std::lock_guard lock(m_mutex);
        m_released = true;
    }
    m_woken.notify_all();
}

bool HttpWorker::WaitForRelease() {
    std::unique_lock lock(m_mutex);
    m_woken.wait(lock, [this] { return m_released || m_stop; });
    return !m_stop;
}

HttpWorker::~HttpWorker() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    Wake();
    m_thread.join();
    if (m_multi) {
        Curl().multi_cleanup(m_multi);
    }
}

void HttpWorker::Wake() {
    CURLM* multi = nullptr;
    {
        std::lock_guard lock(m_mutex);
        multi = m_multi;
    }
    // The handle lives until the destructor has joined the thread.
    if (multi) {
        Curl().multi_wakeup(multi);
    } else {
        m_woken.notify_all();
    }
}

void HttpWorker::Submit(Request request) {
    {
        std::lock_guard lock(m_mutex);
        if (m_offline) {
            m_results.push_back({request.id, kOffline});
            return;
        }
        m_submitted.push_back(std::move(request));
    }
    Wake();
}

void HttpWorker::Abort(uint64_t id) {
    {
        std::lock_guard lock(m_mutex);
        if (m_offline) {
            return;
        }
        m_aborted.push_back(id);
    }
    Wake();
}

std::vector<HttpWorker::Result> HttpWorker::TakeResults() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_results, {});
}

void HttpWorker::RunOffline() {
    std::unique_lock lock(m_mutex);
    m_offline = true;
    for (;;) {
        for (const Request& request : m_submitted) {
            m_results.push_back({request.id, kOffline});
        }
        m_submitted.clear();
        m_aborted.clear();
        if (m_stop) {
            return;
        }
        m_woken.wait(lock);
    }
}

void HttpWorker::Run() {
    if (!WaitForRelease()) {
        return;
    }
    if (!Curl().Available()) {
        RunOffline();
        return;
    }
    CURLM* multi = Curl().multi_init();
    if (!multi) {
        RunOffline(); // as without the library
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_multi = multi;
    }
    Transfers active;
    for (;;) {
        std::vector<Request> submitted;
        std::vector<uint64_t> aborted;
        {
            std::lock_guard lock(m_mutex);
            if (m_stop) {
                break;
            }
            submitted.swap(m_submitted);
            aborted.swap(m_aborted);
        }
        // Starts before aborts: a request cancelled right after it was made is
        // still in this batch.
        for (Request& request : submitted) {
            StartOrQueue(std::move(request), active);
        }
        for (uint64_t id : aborted) {
            Drop(id, active);
        }

        int running = 0;
        Curl().multi_perform(m_multi, &running);
        int queued = 0;
        while (CURLMsg* message = Curl().multi_info_read(m_multi, &queued)) {
            if (message->msg == CURLMSG_DONE) {
                Finish(message, active);
            }
        }
        // Sleeps until a socket is ready, a curl timer falls due or Submit,
        // Abort or the destructor wakes it.
        Curl().multi_poll(m_multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& transfer : active) {
        Curl().multi_remove_handle(m_multi, transfer->easy);
    }
}

void HttpWorker::StartOrQueue(Request request, Transfers& active) {
    const uint64_t lane = request.http.lane;
    if (lane != 0) {
        auto waiting = m_waiting.find(lane);
        if (waiting != m_waiting.end()) {
            waiting->second.push_back(std::move(request));
            return;
        }
        // The lane is busy from now until this request ends.
        m_waiting[lane];
    }
    Start(request, active);
}

void HttpWorker::FreeLane(uint64_t lane, Transfers& active) {
    if (lane == 0) {
        return;
    }
    auto waiting = m_waiting.find(lane);
    if (waiting == m_waiting.end()) {
        return;
    }
    if (waiting->second.empty()) {
        m_waiting.erase(waiting);
        return;
    }
    Request next = std::move(waiting->second.front());
    waiting->second.pop_front();
    Start(next, active);
}

void HttpWorker::Complete(uint64_t id, uint64_t lane, HttpResponse response, Transfers& active) {
    {
        std::lock_guard lock(m_mutex);
        m_results.push_back({id, std::move(response)});
    }
    FreeLane(lane, active);
}

void HttpWorker::Start(const Request& request, Transfers& active) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = request.id;
    transfer->lane = request.http.lane;
    transfer->maxBodyBytes = request.maxBodyBytes;
    transfer->easy = Curl().easy_init();
    if (!transfer->easy) {
        Complete(request.id, request.http.lane, {false, 0, {}, "could not start the transfer"}, active);
        return;
    }
    CURL* easy = transfer->easy;
    Curl().easy_setopt(easy, CURLOPT_URL, request.http.url.c_str());
    const std::string& method = request.http.method;
    if (method != "GET") {
        Curl().easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    if (!request.http.body.empty() || method == "POST" || method == "PUT" || method == "PATCH") {
        transfer->upload = request.http.body;
        Curl().easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                           static_cast<curl_off_t>(transfer->upload.size()));
        Curl().easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->upload.c_str());
    }
    for (const std::string& header : request.http.headers) {
        curl_slist* grown = Curl().slist_append(transfer->headers, header.c_str());
        if (!grown) {
            Complete(request.id, request.http.lane, {false, 0, {}, "could not start the transfer"}, active);
            return;
        }
        transfer->headers = grown;
    }
    if (transfer->headers) {
        Curl().easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    }
    Curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    Curl().easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    Curl().easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    Curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    Curl().easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    Curl().easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    Curl().easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    Curl().easy_setopt(easy, CURLOPT_USERAGENT, "Quenbrook");
    // A redirect may only lead to another web address, never to a file or
    // another protocol, and only a few times.
    Curl().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    Curl().easy_setopt(easy, CURLOPT_MAXREDIRS, request.maxRedirects);
#if LIBCURL_VERSION_NUM >= 0x075500
    Curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    Curl().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    Curl().easy_setopt(easy, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
    Curl().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
    if (Curl().multi_add_handle(m_multi, easy) != CURLM_OK) {
        Complete(request.id, request.http.lane, {false, 0, {}, "could not start the transfer"}, active);
        return;
    }
    active.push_back(std::move(transfer));
}

void HttpWorker::Finish(CURLMsg* message, Transfers& active) {
    auto it = std::find_if(active.begin(), active.end(),
                           [&](const auto& t) { return t->easy == message->easy_handle; });
    if (it == active.end()) {
        return;
    }
    Transfer& transfer = **it;
    CURLcode code = message->data.result;

    HttpResponse response;
    Curl().easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
    if (code == CURLE_OK) {
        response.ok = response.status >= 200 && response.status < 300;
        response.body = std::move(transfer.body);
        if (!response.ok) {
            response.error = "HTTP status " + std::to_string(response.status);
        }
    } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = "response body larger than " + std::to_string(transfer.maxBodyBytes) + " bytes";
    } else if (transfer.errorText[0] != '\0') {
        response.error = transfer.errorText;
    } else {
        response.error = Curl().easy_strerror(code);
    }

    uint64_t id = transfer.id;
    uint64_t lane = transfer.lane;
    Curl().multi_remove_handle(m_multi, transfer.easy);
    active.erase(it);
    Complete(id, lane, std::move(response), active);
}

void HttpWorker::Drop(uint64_t id, Transfers& active) {
    auto it = std::find_if(active.begin(), active.end(), [&](const auto& t) { return t->id == id; });
    if (it != active.end()) {
        uint64_t lane = (*it)->lane;
        Curl().multi_remove_handle(m_multi, (*it)->easy);
        active.erase(it);
        FreeLane(lane, active);
        return;
    }
    for (auto& [lane, waiting] : m_waiting) {
        auto queued =
            std::find_if(waiting.begin(), waiting.end(), [&](const Request& r) { return r.id == id; });
        if (queued != waiting.end()) {
            waiting.erase(queued);
            return;
        }
    }
}

} // namespace Quenbrook
