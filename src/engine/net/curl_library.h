#pragma once

#include <curl/curl.h>

#include <string>

namespace engine::net {

/// libcurl's functions, loaded with the first request rather than with the program: curl
/// brings its TLS, Kerberos, LDAP and compression libraries, which a start that sends nothing
/// would map and link for nothing.
struct CurlLibrary {
    decltype(&curl_global_init) globalInit;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_perform) easyPerform;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_easy_strerror) easyStrerror;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_slist_append) slistAppend;
    decltype(&curl_slist_free_all) slistFreeAll;
    decltype(&curl_multi_init) multiInit;
    decltype(&curl_multi_setopt) multiSetopt;
    decltype(&curl_multi_add_handle) multiAddHandle;
    decltype(&curl_multi_remove_handle) multiRemoveHandle;
    decltype(&curl_multi_perform) multiPerform;
    decltype(&curl_multi_info_read) multiInfoRead;
    decltype(&curl_multi_poll) multiPoll;
    decltype(&curl_multi_wakeup) multiWakeup;
    decltype(&curl_multi_cleanup) multiCleanup;

    /// The library, loaded and initialised on the first call (from any thread); nullptr when it
    /// cannot be loaded, and `error`, when given, says why.
    static const CurlLibrary* Get(std::string* error = nullptr);
};

}  // namespace engine::net
