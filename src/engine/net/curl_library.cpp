/*
 * Loads libcurl at run time and fills a table with its functions. Find looks up one symbol, Load
 * collects them all and initialises the library, and Get runs Load once and keeps the outcome. A
 * failure is therefore final for the process: later calls return nullptr with the same reason.
 */
#include "engine/net/curl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace engine::net {

namespace {

struct Loaded {
    CurlLibrary library{};
    // The pointers in library may be used only when this is true; after a failed lookup some of
    // them are still null.
    bool ok = false;
    std::string error;
};

// The pointer type is deduced from the table's field, which takes it from curl's own header, so no
// signature is repeated here.
template <class Function>
bool Find(void* handle, const char* name, Function& function, std::string& error) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (!function) error = std::string("libcurl has no ") + name;
    return function != nullptr;
}

Loaded Load() {
    Loaded loaded;
    // Kept loaded for the rest of the process, as linking it would.
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror clears the message it returns, so it is called once and its result kept.
        const char* reason = dlerror();
        loaded.error = std::string("cannot load libcurl: ") + (reason ? reason : "unknown");
        return loaded;
    }
    CurlLibrary& c = loaded.library;
    std::string& e = loaded.error;
    // The chain stops at the first missing symbol, so the error names that one.
    loaded.ok = Find(handle, "curl_global_init", c.globalInit, e) &&
                Find(handle, "curl_easy_init", c.easyInit, e) &&
                Find(handle, "curl_easy_setopt", c.easySetopt, e) &&
                Find(handle, "curl_easy_perform", c.easyPerform, e) &&
                Find(handle, "curl_easy_getinfo", c.easyGetinfo, e) &&
                Find(handle, "curl_easy_strerror", c.easyStrerror, e) &&
                Find(handle, "curl_easy_cleanup", c.easyCleanup, e) &&
                Find(handle, "curl_slist_append", c.slistAppend, e) &&
                Find(handle, "curl_slist_free_all", c.slistFreeAll, e) &&
                Find(handle, "curl_multi_init", c.multiInit, e) &&
                Find(handle, "curl_multi_setopt", c.multiSetopt, e) &&
                Find(handle, "curl_multi_add_handle", c.multiAddHandle, e) &&
                Find(handle, "curl_multi_remove_handle", c.multiRemoveHandle, e) &&
                Find(handle, "curl_multi_perform", c.multiPerform, e) &&
                Find(handle, "curl_multi_info_read", c.multiInfoRead, e) &&
                Find(handle, "curl_multi_poll", c.multiPoll, e) &&
                Find(handle, "curl_multi_wakeup", c.multiWakeup, e) &&
                Find(handle, "curl_multi_cleanup", c.multiCleanup, e);
    // Global initialisation must come before any other curl call, and not every libcurl allows it
    // from several threads at once; running inside Get's call_once meets both conditions.
    if (loaded.ok && c.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        loaded.ok = false;
        loaded.error = "libcurl could not be initialised";
    }
    return loaded;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string* error) {
    static std::once_flag once;
    static Loaded loaded;
    // Threads that arrive during the load wait here, so the reads below see a finished result.
    std::call_once(once, [] { loaded = Load(); });
    if (!loaded.ok && error) *error = loaded.error;
    return loaded.ok ? &loaded.library : nullptr;
}

}  // namespace engine::net
