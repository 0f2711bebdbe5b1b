#include "platform/net/curl_fetcher.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <new>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {

bool validAssetPath(const std::string& path) {
  if (path.empty() || path.front() != '/') return false;
  for (char c : path) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '/' || c == '.' || c == '_' || c == '-';
    if (!ok) return false;
  }
  // Every segment after the leading "/" must name something: no "", "." or "..".
  std::string_view rest(path);
  rest.remove_prefix(1);
  for (;;) {
    auto slash = rest.find('/');
    std::string_view seg = rest.substr(0, slash);
    if (seg.empty() || seg == "." || seg == "..") return false;
    if (slash == std::string_view::npos) return true;
    rest.remove_prefix(slash + 1);
  }
}

namespace {

using Bytes = std::vector<std::uint8_t>;

bool startsWithNoCase(const std::string& s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct CurlFetcher::Impl {
  enum class Kind { Http, File, Invalid };

  struct Request {
    std::string path;
    std::shared_ptr<FetchConsumer> consumer;
  };

  struct Transfer {
    Impl* owner = nullptr;
    std::string path;
    CURL* easy = nullptr;
    Bytes body;
    std::vector<std::shared_ptr<FetchConsumer>> consumers;
    bool rejected = false;  // bad status or too large: the body is not the file
    bool statusSeen = false;
  };

  explicit Impl(FetcherOptions o) : opt(std::move(o)) {
    std::string& b = opt.base;
    if (startsWithNoCase(b, "http://") || startsWithNoCase(b, "https://")) {
      kind = Kind::Http;
      while (!b.empty() && b.back() == '/') b.pop_back();
    } else if (startsWithNoCase(b, "file://") && b.size() > 7 && b[7] == '/') {
      kind = Kind::File;
      fileRoot = b.substr(7);
      while (!fileRoot.empty() && fileRoot.back() == '/') fileRoot.pop_back();
    }
    globalInit();
    multi = curl_multi_init();
    curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(opt.maxConnections));
    thread = std::thread([this] { run(); });
  }

  ~Impl() {
    {
      std::lock_guard lk(m);
      stopping = true;
    }
    curl_multi_wakeup(multi);
    thread.join();
    curl_multi_cleanup(multi);
  }

  void submit(Request r) {
    {
      std::lock_guard lk(m);
      queue.push_back(std::move(r));
      ++outstanding;
    }
    curl_multi_wakeup(multi);
  }

  bool waitIdle(int ms) {
    std::unique_lock lk(m);
    return idle.wait_for(lk, std::chrono::milliseconds(ms), [&] { return outstanding == 0; });
  }

  // Everything below runs on the fetch thread.

  void run() {
    for (;;) {
      std::vector<Request> batch;
      {
        std::lock_guard lk(m);
        if (stopping) break;
        batch.swap(queue);
      }
      for (Request& r : batch) accept(std::move(r));
      startWaiting();
      int still = 0;
      curl_multi_perform(multi, &still);
      collectFinished();
      startWaiting();
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& [path, t] : transfers) {
      if (t->easy) {
        curl_multi_remove_handle(multi, t->easy);
        curl_easy_cleanup(t->easy);
      }
    }
    transfers.clear();
  }

  // A consumer that throws (out of memory while decoding, say) loses its own fetch; the fetch
  // thread and every other fetch go on.
  static bool give(const std::shared_ptr<FetchConsumer>& c, const std::uint8_t* bytes, std::size_t size) {
    try {
      c->data(bytes, size);
      return true;
    } catch (...) {
      return false;
    }
  }

  void tell(const std::shared_ptr<FetchConsumer>& c, bool ok) {
    try {
      c->done(ok);
    } catch (...) {
    }
    std::lock_guard lk(m);
    if (--outstanding == 0) idle.notify_all();
  }

  void fail(const std::shared_ptr<FetchConsumer>& c) { tell(c, false); }

  void deliverWhole(const Bytes& bytes, const std::shared_ptr<FetchConsumer>& c) {
    tell(c, bytes.empty() || give(c, bytes.data(), bytes.size()));
  }

  std::shared_ptr<const Bytes> cached(const std::string& path) {
    std::lock_guard lk(cacheMutex);
    auto hit = cache.find(path);
    return hit == cache.end() ? nullptr : hit->second;
  }

  void keep(const std::string& path, std::shared_ptr<const Bytes> bytes) {
    std::lock_guard lk(cacheMutex);
    cache[path] = std::move(bytes);
  }

  void forget(const std::string& path) {
    std::lock_guard lk(cacheMutex);
    cache.erase(path);
  }

  void accept(Request r) {
    if (kind == Kind::Invalid || !validAssetPath(r.path)) return fail(r.consumer);
    if (auto hit = cached(r.path)) return deliverWhole(*hit, r.consumer);
    if (auto t = transfers.find(r.path); t != transfers.end()) {
      // Joins the transfer: what has come so far now, the rest as it arrives.
      Transfer& joined = *t->second;
      if (!joined.body.empty() && !joined.rejected && !give(r.consumer, joined.body.data(), joined.body.size()))
        return fail(r.consumer);
      joined.consumers.push_back(std::move(r.consumer));
      return;
    }
    if (kind == Kind::File) return readFile(std::move(r));
    auto t = std::make_unique<Transfer>();
    t->owner = this;
    t->path = r.path;
    t->consumers.push_back(std::move(r.consumer));
    waiting.push_back(t.get());
    transfers.emplace(r.path, std::move(t));
  }

  void readFile(Request r) {
    namespace fs = std::filesystem;
    fs::path file = fileRoot + r.path;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return fail(r.consumer);
    auto size = fs::file_size(file, ec);
    if (ec || size > opt.maxBytes) return fail(r.consumer);
    std::shared_ptr<Bytes> bytes;
    try {
      bytes = std::make_shared<Bytes>(size);
    } catch (const std::bad_alloc&) {
      return fail(r.consumer);
    }
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(size)))
      return fail(r.consumer);
    keep(r.path, bytes);
    deliverWhole(*bytes, r.consumer);
  }

  void startWaiting() {
    while (!waiting.empty() && running < opt.maxConnections) {
      Transfer* t = waiting.front();
      waiting.pop_front();
      CURL* e = curl_easy_init();
      t->easy = e;
      std::string url = opt.base + t->path;
      curl_easy_setopt(e, CURLOPT_URL, url.c_str());
      curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
      // Debian's curl mishandles HTTP/2 without TLS; our files need nothing newer.
      curl_easy_setopt(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
      curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, opt.connectTimeoutMs);
      curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, opt.lowSpeedLimit);
      curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, opt.lowSpeedTimeS);
      // Counted by curl from here, where the transfer starts: the queue's wait is not in it.
      curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, opt.transferTimeoutMs);
      curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(opt.maxBytes));
      curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onData);
      curl_easy_setopt(e, CURLOPT_WRITEDATA, t);
      curl_easy_setopt(e, CURLOPT_PRIVATE, t);
      curl_multi_add_handle(multi, e);
      ++running;
    }
  }

  static std::size_t onData(char* data, std::size_t size, std::size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t len = size * n;
    if (!t->statusSeen) {
      t->statusSeen = true;
      long code = 0;
      curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
      // An error page is not the file: stop reading it.
      if (code < 200 || code > 299) t->rejected = true;
    }
    if (t->body.size() + len > t->owner->opt.maxBytes) t->rejected = true;
    auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
    if (!t->rejected) {
      try {
        t->body.insert(t->body.end(), bytes, bytes + len);
      } catch (const std::bad_alloc&) {
        t->rejected = true;
      }
    }
    if (t->rejected) return len == 0 ? 1 : 0;  // any count but `len` makes curl abort
    std::erase_if(t->consumers, [&](const std::shared_ptr<FetchConsumer>& c) {
      if (give(c, bytes, len)) return false;
      t->owner->fail(c);
      return true;
    });
    return len;
  }

  void collectFinished() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
      long code = 0;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &code);
      bool ok = msg->data.result == CURLE_OK && !t->rejected && code >= 200 && code <= 299;
      complete(t, ok);
    }
  }

  void complete(Transfer* t, bool ok) {
    curl_multi_remove_handle(multi, t->easy);
    curl_easy_cleanup(t->easy);
    --running;
    auto node = transfers.extract(t->path);
    std::unique_ptr<Transfer> owned = std::move(node.mapped());
    try {
      if (ok) keep(t->path, std::make_shared<const Bytes>(std::move(t->body)));
    } catch (const std::bad_alloc&) {  // then it is not kept; it came whole all the same
    }
    for (auto& c : t->consumers) tell(c, ok);
  }

  FetcherOptions opt;
  Kind kind = Kind::Invalid;
  std::string fileRoot;
  CURLM* multi = nullptr;
  std::thread thread;

  std::mutex m;
  std::condition_variable idle;
  std::vector<Request> queue;
  bool stopping = false;
  std::size_t outstanding = 0;  // consumers not yet told `done`

  std::mutex cacheMutex;  // `forget` may come from any thread
  std::map<std::string, std::shared_ptr<const Bytes>> cache;

  // Fetch thread only.
  std::map<std::string, std::unique_ptr<Transfer>> transfers;  // running or waiting, by path
  std::deque<Transfer*> waiting;
  int running = 0;
};

CurlFetcher::CurlFetcher(FetcherOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

CurlFetcher::~CurlFetcher() = default;

void CurlFetcher::fetch(const std::string& path, std::shared_ptr<FetchConsumer> consumer) {
  impl_->submit({path, std::move(consumer)});
}

bool CurlFetcher::waitIdle(int ms) { return impl_->waitIdle(ms); }

void CurlFetcher::forget(const std::string& path) { impl_->forget(path); }

}  // namespace platform
