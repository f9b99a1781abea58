#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include "engine/core/Log.h"

namespace Quenbrook {

namespace {

template <typename Function> bool Bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name)); // NOLINT: dlsym's contract
    return function != nullptr;
}

} // namespace

CurlLibrary CurlLibrary::Open() {
    CurlLibrary curl;
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        Log::Format("[Net] libcurl could not be opened ({}): the game stays offline", dlerror());
        return curl;
    }
    // Kept open for the process's life: transfers may run until its end.
    bool all = Bind(library, "curl_global_init", curl.global_init) &&
               Bind(library, "curl_easy_init", curl.easy_init) &&
               Bind(library, "curl_easy_cleanup", curl.easy_cleanup) &&
               Bind(library, "curl_easy_setopt", curl.easy_setopt) &&
               Bind(library, "curl_easy_getinfo", curl.easy_getinfo) &&
               Bind(library, "curl_easy_strerror", curl.easy_strerror) &&
               Bind(library, "curl_multi_init", curl.multi_init) &&
               Bind(library, "curl_multi_cleanup", curl.multi_cleanup) &&
               Bind(library, "curl_multi_add_handle", curl.multi_add_handle) &&
               Bind(library, "curl_multi_remove_handle", curl.multi_remove_handle) &&
               Bind(library, "curl_multi_perform", curl.multi_perform) &&
               Bind(library, "curl_multi_info_read", curl.multi_info_read) &&
               Bind(library, "curl_multi_poll", curl.multi_poll) &&
               Bind(library, "curl_multi_wakeup", curl.multi_wakeup);
    if (!all) {
        Log::Write(
            "[Net] libcurl lacks a function the game needs (7.68 or later is): the game stays offline");
        return CurlLibrary{};
    }
    if (curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Log::Write("[Net] libcurl could not be initialised: the game stays offline");
        return CurlLibrary{};
    }
    curl.m_bAvailable = true;
    return curl;
}

const CurlLibrary& CurlLibrary::Get() {
    static const CurlLibrary curl = Open();
    return curl;
}

} // namespace Quenbrook
