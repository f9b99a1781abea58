#pragma once

#include <curl/curl.h>

namespace Quenbrook {

// libcurl, opened the first time the game goes online rather than at process start: linked in,
// libcurl and the thirty libraries it brings cost the window game a sixth of its start-up, and
// most runs (offline ones, every one without a backend) never make a request.
struct CurlLibrary {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;

    // False when the library or one of its functions could not be found (logged once).
    bool Available() const { return m_bAvailable; }

    // Opened and initialised on the first call, from any thread.
    static const CurlLibrary& Get();

private:
    static CurlLibrary Open();
    bool m_bAvailable = false;
};

} // namespace Quenbrook
