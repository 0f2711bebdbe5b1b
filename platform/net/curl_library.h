#pragma once
// libcurl, loaded the first time it is needed rather than with the program: with its TLS,
// Kerberos, LDAP and SSH libraries it is some thirty libraries, which a game that reads its
// assets from disk (the placeholder folder) would load for nothing, later to start and heavier.
#ifndef CURL_DISABLE_TYPECHECK
#define CURL_DISABLE_TYPECHECK  // the calls go through the pointers below
#endif
#include <curl/curl.h>

namespace platform {

/// The functions of libcurl the program calls, by their names less "curl_".
struct CurlLibrary {
  CURLcode (*global_init)(long flags);
  CURLM* (*multi_init)();
  CURLMcode (*multi_cleanup)(CURLM* multi);
  CURLMcode (*multi_wakeup)(CURLM* multi);
  CURLMcode (*multi_perform)(CURLM* multi, int* running);
  CURLMcode (*multi_poll)(CURLM* multi, curl_waitfd* fds, unsigned int count, int timeoutMs, int* numfds);
  CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy);
  CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy);
  CURLMsg* (*multi_info_read)(CURLM* multi, int* left);
  CURL* (*easy_init)();
  void (*easy_cleanup)(CURL* easy);
  CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...);
  CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...);
  CURLU* (*url)();
  void (*url_cleanup)(CURLU* url);
  CURLUcode (*url_set)(CURLU* url, CURLUPart part, const char* content, unsigned int flags);
  CURLUcode (*url_get)(const CURLU* url, CURLUPart part, char** content, unsigned int flags);
  const char* (*url_strerror)(CURLUcode code);
  void (*free)(void* p);
};

/// libcurl, loaded and started (curl_global_init) on the first call, from any thread; null
/// when it cannot be loaded.
const CurlLibrary* curlLibrary();

}  // namespace platform
