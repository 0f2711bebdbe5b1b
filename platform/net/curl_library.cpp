#include "platform/net/curl_library.h"

#include <dlfcn.h>

namespace platform {

namespace {

template <class F>
bool find(void* lib, const char* name, F& f) {
  f = reinterpret_cast<F>(dlsym(lib, name));
  return f != nullptr;
}

// libcurl and its thirty libraries (all C) find their symbols among themselves first, not
// through the program's own C++ runtime, whose tables every lookup would search in vain: a
// third less time to load. The sanitizers' runtimes refuse it.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kOwnSymbolsFirst = 0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr int kOwnSymbolsFirst = 0;
#else
constexpr int kOwnSymbolsFirst = RTLD_DEEPBIND;
#endif
#else
constexpr int kOwnSymbolsFirst = RTLD_DEEPBIND;
#endif

CurlLibrary* load() {
  // The soname of Debian's libcurl4 (the -openssl flavour the build uses), kept for ever.
  void* lib = dlopen("libcurl.so.4", RTLD_LAZY | RTLD_LOCAL | kOwnSymbolsFirst);
  if (!lib) return nullptr;
  static CurlLibrary c;
  bool ok = find(lib, "curl_global_init", c.global_init) && find(lib, "curl_multi_init", c.multi_init) &&
            find(lib, "curl_multi_cleanup", c.multi_cleanup) && find(lib, "curl_multi_wakeup", c.multi_wakeup) &&
            find(lib, "curl_multi_perform", c.multi_perform) && find(lib, "curl_multi_poll", c.multi_poll) &&
            find(lib, "curl_multi_add_handle", c.multi_add_handle) &&
            find(lib, "curl_multi_remove_handle", c.multi_remove_handle) &&
            find(lib, "curl_multi_info_read", c.multi_info_read) && find(lib, "curl_easy_init", c.easy_init) &&
            find(lib, "curl_easy_cleanup", c.easy_cleanup) && find(lib, "curl_easy_setopt", c.easy_setopt) &&
            find(lib, "curl_easy_getinfo", c.easy_getinfo) && find(lib, "curl_url", c.url) &&
            find(lib, "curl_url_cleanup", c.url_cleanup) && find(lib, "curl_url_set", c.url_set) &&
            find(lib, "curl_url_get", c.url_get) && find(lib, "curl_url_strerror", c.url_strerror) &&
            find(lib, "curl_free", c.free);
  if (!ok || c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
  return &c;
}

}  // namespace

const CurlLibrary* curlLibrary() {
  static CurlLibrary* const loaded = load();  // once, whichever thread comes first
  return loaded;
}

}  // namespace platform
