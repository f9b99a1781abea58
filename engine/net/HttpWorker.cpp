#include "engine/net/HttpWorker.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace Quenbrook {

struct HttpWorker::Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    std::string body;
    size_t maxBodyBytes = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) {
            curl_easy_cleanup(easy);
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

HttpWorker::HttpWorker() {
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_multi = curl_multi_init();
    m_thread = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    curl_multi_wakeup(m_multi);
    m_thread.join();
    curl_multi_cleanup(m_multi);
}

void HttpWorker::Submit(Request request) {
    {
        std::lock_guard lock(m_mutex);
        m_submitted.push_back(std::move(request));
    }
    curl_multi_wakeup(m_multi);
}

void HttpWorker::Abort(uint64_t id) {
    {
        std::lock_guard lock(m_mutex);
        m_aborted.push_back(id);
    }
    curl_multi_wakeup(m_multi);
}

std::vector<HttpWorker::Result> HttpWorker::TakeResults() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_results, {});
}

void HttpWorker::Run() {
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
        for (const Request& request : submitted) {
            Start(request, active);
        }
        for (uint64_t id : aborted) {
            Drop(id, active);
        }

        int running = 0;
        curl_multi_perform(m_multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(m_multi, &queued)) {
            if (message->msg == CURLMSG_DONE) {
                Finish(message, active);
            }
        }
        // Sleeps until a socket is ready, a curl timer falls due or Submit,
        // Abort or the destructor wakes it.
        curl_multi_poll(m_multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& transfer : active) {
        curl_multi_remove_handle(m_multi, transfer->easy);
    }
}

void HttpWorker::Start(const Request& request, Transfers& active) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = request.id;
    transfer->maxBodyBytes = request.maxBodyBytes;
    transfer->easy = curl_easy_init();
    if (!transfer->easy) {
        std::lock_guard lock(m_mutex);
        m_results.push_back({request.id, {false, 0, {}, "could not start the transfer"}});
        return;
    }
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Quenbrook");
    // A redirect may only lead to another web address, never to a file or
    // another protocol, and only a few times.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, request.maxRedirects);
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
    if (curl_multi_add_handle(m_multi, easy) != CURLM_OK) {
        std::lock_guard lock(m_mutex);
        m_results.push_back({request.id, {false, 0, {}, "could not start the transfer"}});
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
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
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
        response.error = curl_easy_strerror(code);
    }

    uint64_t id = transfer.id;
    curl_multi_remove_handle(m_multi, transfer.easy);
    active.erase(it);
    std::lock_guard lock(m_mutex);
    m_results.push_back({id, std::move(response)});
}

void HttpWorker::Drop(uint64_t id, Transfers& active) {
    auto it = std::find_if(active.begin(), active.end(), [&](const auto& t) { return t->id == id; });
    if (it != active.end()) {
        curl_multi_remove_handle(m_multi, (*it)->easy);
        active.erase(it);
    }
}

} // namespace Quenbrook
