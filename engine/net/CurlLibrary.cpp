#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include "engine/core/DynamicSymbol.h"
#include "engine/core/Log.h"

namespace Quenbrook {

CurlLibrary CurlLibrary::Open() {
    CurlLibrary curl;
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        Log::Format("[Net] libcurl could not be opened ({}): the game stays offline", dlerror());
        return curl;
    }
    // Kept open for the process's life: transfers may run until its end.
    bool all = BindSymbol(library, "curl_global_init", curl.global_init) &&
               BindSymbol(library, "curl_easy_init", curl.easy_init) &&
               BindSymbol(library, "curl_easy_cleanup", curl.easy_cleanup) &&
               BindSymbol(library, "curl_easy_setopt", curl.easy_setopt) &&
               BindSymbol(library, "curl_easy_getinfo", curl.easy_getinfo) &&
               BindSymbol(library, "curl_easy_strerror", curl.easy_strerror) &&
               BindSymbol(library, "curl_multi_init", curl.multi_init) &&
               BindSymbol(library, "curl_multi_cleanup", curl.multi_cleanup) &&
               BindSymbol(library, "curl_multi_add_handle", curl.multi_add_handle) &&
               BindSymbol(library, "curl_multi_remove_handle", curl.multi_remove_handle) &&
               BindSymbol(library, "curl_multi_perform", curl.multi_perform) &&
               BindSymbol(library, "curl_multi_info_read", curl.multi_info_read) &&
               BindSymbol(library, "curl_multi_poll", curl.multi_poll) &&
               BindSymbol(library, "curl_multi_wakeup", curl.multi_wakeup) &&
               BindSymbol(library, "curl_slist_append", curl.slist_append) &&
               BindSymbol(library, "curl_slist_free_all", curl.slist_free_all);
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
