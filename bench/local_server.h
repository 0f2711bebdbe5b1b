/*
 * Request handlers answer from a map held in memory while a background thread listens. The
 * constructor returns only once the server runs, so base() is usable at once. The fetch function
 * is an independent libcurl client that takes whatever base address it is given.
 */
#pragma once
// An HTTP server on 127.0.0.1 for the benchmarks: serves fixed files by path and counts GETs.
#include <curl/curl.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace bench {

class LocalServer {
 public:
  explicit LocalServer(std::map<std::string, std::string> files) : files_(std::move(files)) {
    // A kept-alive connection occupies its worker thread until it closes, so the pool size bounds
    // the connections served at once.
    server_.new_task_queue = [] { return new httplib::ThreadPool(32); };
    server_.set_tcp_nodelay(true);
    server_.set_keep_alive_max_count(100000);
    server_.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      // Counted before the lookup, so a 404 counts too.
      ++gets;
      auto it = files_.find(req.path);
      if (it == files_.end()) {
        res.status = 404;
        return;
      }
      res.set_content(it->second, "audio/mpeg");
    });
    // Binding before the thread starts fixes port_ before anything reads it.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LocalServer() {
    // Stopping makes the listening call return; without it the join would wait forever.
    server_.stop();
    thread_.join();
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::atomic<long> gets{0};

 private:
  // Not changed after construction, so the worker threads read it without a lock.
  std::map<std::string, std::string> files_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

namespace detail {
inline std::size_t keep(char* data, std::size_t size, std::size_t n, void* user) {
  static_cast<std::string*>(user)->append(data, size * n);
  // Any other count would make libcurl abort the transfer.
  return size * n;
}
}  // namespace detail

/// The plain way to fetch: each path in turn on one kept-alive connection. `got` receives each
/// body; false when a fetch failed.
template <class Got>
bool fetchOneAfterAnother(const std::string& base, const std::vector<std::string>& paths, Got got) {
  // Reusing one handle is what keeps the connection open between paths.
  CURL* e = curl_easy_init();
  curl_easy_setopt(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &detail::keep);
  bool ok = true;
  for (const std::string& path : paths) {
    std::string body;
    std::string url = base + path;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &body);
    if (curl_easy_perform(e) != CURLE_OK) ok = false;
    got(body);
  }
  curl_easy_cleanup(e);
  return ok;
}

}  // namespace bench
