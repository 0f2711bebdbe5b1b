#include "platform/net/curl_fetcher.h"

#include "platform/net/curl_library.h"

#include <algorithm>
#include <atomic>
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
#include <utility>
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

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

struct CurlFetcher::Impl {
  enum class Kind { Http, File, Invalid };
  using Clock = std::chrono::steady_clock;

  struct Request {
    std::string path;
    std::shared_ptr<FetchConsumer> consumer;
  };

  // One consumer's calls, made in order on the delivery pool, one worker at a time: the fetch
  // thread only hands bytes over, so a consumer that decodes never holds up the transfers.
  // Pieces of a file are shared by all the consumers of its transfer, and with the cache.
  using Piece = FetchedPiece;
  struct Delivery {
    std::shared_ptr<FetchConsumer> consumer;
    std::mutex m;
    std::vector<Piece> pending;  // arrived, not yet given
    std::vector<Piece> giving;   // being given by a worker; kept for its room
    bool ended = false;          // no more bytes come; `ok` says how it ended
    bool ok = false;
    bool queued = false;  // on the pool's queue or being run by a worker
    bool told = false;    // `done` has been called: nothing more
  };
  using DeliveryPtr = std::shared_ptr<Delivery>;

  struct Transfer {
    Impl* owner = nullptr;
    std::string path;
    CURL* easy = nullptr;
    Bytes body;
    std::vector<DeliveryPtr> consumers;
    bool rejected = false;  // bad status or too large: the body is not the file
    bool statusSeen = false;
    bool keepsConnection = false;  // what its response's status line and headers say so far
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
    // Files on disk need nothing of curl's: it is not started for them (nor its TLS library).
    if (kind == Kind::Http) {
      api = curlLibrary();
      if (api) multi = api->multi_init();
      if (!multi) kind = Kind::Invalid;  // no curl: every fetch fails
    }
    // No limit of curl's own on connections to the host: `maxConnections` caps the transfers that
    // run, so no more connections are busy. curl's limit also counted connections a server had
    // closed (one per request, as python's http.server does) and held new transfers back.
    maxWorkers = opt.deliveryThreads > 0
                     ? static_cast<std::size_t>(opt.deliveryThreads)
                     : static_cast<std::size_t>(
                           std::max(static_cast<int>(std::thread::hardware_concurrency()), 1));
    thread = std::thread([this] { run(); });
  }

  ~Impl() {
    {
      std::lock_guard lk(m);
      stopping = true;
    }
    wakeFetchThread();
    thread.join();
    {
      std::lock_guard lk(poolMutex);
      poolStopping = true;
      abandoning = true;
      ready.clear();  // abandoned: their consumers hear nothing more
    }
    poolWake.notify_all();
    for (std::thread& w : workers) w.join();
    if (multi) api->multi_cleanup(multi);
  }

  void wakeFetchThread() {
    if (multi)
      api->multi_wakeup(multi);
    else
      submitted.notify_one();
  }

  void submit(Request r) {
    {
      std::lock_guard lk(m);
      queue.push_back(std::move(r));
      ++outstanding;
    }
    wakeFetchThread();
  }

  bool waitIdle(int ms) {
    std::unique_lock lk(m);
    return idle.wait_for(lk, std::chrono::milliseconds(ms), [&] { return outstanding == 0; });
  }

  // Everything below runs on the fetch thread.

  void run() {
    if (!multi) return runWithoutCurl();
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
      api->multi_perform(multi, &still);
      collectFinished();
      startWaiting();
      signal();
      api->multi_poll(multi, nullptr, 0, pollTimeoutMs(), nullptr);
    }
    for (auto& [path, t] : transfers) {
      if (t->easy) {
        api->multi_remove_handle(multi, t->easy);
        api->easy_cleanup(t->easy);
      }
    }
    transfers.clear();
  }

  // --- the delivery pool: hands bytes to consumers, off the fetch thread

  static DeliveryPtr deliveryFor(std::shared_ptr<FetchConsumer> c) {
    auto d = std::make_shared<Delivery>();
    d->consumer = std::move(c);
    return d;
  }

  // Queues the delivery for a worker unless one has it already. Called with `d.m` held, on the
  // fetch thread, which wakes the workers once it has queued all it has (`signal`).
  void wake(const DeliveryPtr& d) {
    if (d->queued || d->told) return;
    d->queued = true;
    std::lock_guard lk(poolMutex);
    ready.push_back(d);
    ++unsignalled;
  }

  // Workers are started as deliveries wait for them, up to `maxWorkers`.
  void signal() {
    std::size_t n = 0, idle = 0;
    {
      std::lock_guard lk(poolMutex);
      n = std::exchange(unsignalled, 0);
      idle = idleWorkers;
    }
    if (n == 0) return;
    for (std::size_t wanted = n > idle ? n - idle : 0; wanted > 0 && workers.size() < maxWorkers; --wanted)
      workers.emplace_back([this] { work(); });
    if (n >= idle)
      poolWake.notify_all();
    else
      while (n-- > 0) poolWake.notify_one();
  }

  // Bytes for the consumer; false when it has given up (it threw, and has been told so).
  bool pass(const DeliveryPtr& d, const Piece& piece) {
    std::lock_guard lk(d->m);
    if (d->told) return false;
    if (d->ended) return true;  // failing already: it hears no more bytes
    try {
      d->pending.push_back(piece);
    } catch (const std::bad_alloc&) {
      d->ended = true;  // it cannot have the file: it fails once what it has is given
      d->ok = false;
    }
    wake(d);
    return true;
  }

  void end(const DeliveryPtr& d, bool ok) {
    std::lock_guard lk(d->m);
    if (d->ended) return;
    d->ended = true;
    d->ok = ok;
    wake(d);
  }

  void fail(std::shared_ptr<FetchConsumer> c) { end(deliveryFor(std::move(c)), false); }

  void deliverWhole(Piece bytes, std::shared_ptr<FetchConsumer> c) {
    DeliveryPtr d = deliveryFor(std::move(c));
    std::lock_guard lk(d->m);
    if (!bytes->empty()) d->pending.push_back(std::move(bytes));
    d->ended = true;
    d->ok = true;
    wake(d);
  }

  void work() {
    std::unique_lock lk(poolMutex);
    for (;;) {
      ++idleWorkers;
      poolWake.wait(lk, [&] { return poolStopping || !ready.empty(); });
      --idleWorkers;
      if (poolStopping) return;
      DeliveryPtr d = std::move(ready.front());
      ready.pop_front();
      lk.unlock();
      deliver(*d);
      d.reset();
      lk.lock();
    }
  }

  // Gives the consumer what has come, in order, until nothing is left for now. The two lists
  // take turns, so that they keep their room from one batch to the next.
  void deliver(Delivery& d) {
    std::vector<Piece>& taken = d.giving;  // this worker's alone until it gives the delivery up
    while (!abandoning) {
      bool ended = false, ok = false;
      {
        std::lock_guard lk(d.m);
        if (d.pending.empty() && !d.ended) {
          d.queued = false;
          return;
        }
        taken.swap(d.pending);
        ended = d.ended;
        ok = d.ok;
      }
      bool alive = true;
      for (const Piece& p : taken) alive = alive && give(d.consumer, p);
      taken.clear();
      if (alive && !ended) continue;
      {
        std::lock_guard lk(d.m);
        if (alive && !d.pending.empty()) continue;  // bytes came meanwhile
        d.told = true;
        d.queued = false;
        d.pending = {};
        taken = {};
      }
      tell(d.consumer, alive && ok);
      return;
    }
  }

  // Files read from disk, or a base that fails every fetch: requests are all there is to wait for.
  void runWithoutCurl() {
    for (;;) {
      std::vector<Request> batch;
      {
        std::unique_lock lk(m);
        submitted.wait(lk, [&] { return stopping || !queue.empty(); });
        if (stopping) return;
        batch.swap(queue);
      }
      for (Request& r : batch) accept(std::move(r));
      signal();
    }
  }

  // A consumer that throws (out of memory while decoding, say) loses its own fetch; the pool
  // and every other fetch go on.
  static bool give(const std::shared_ptr<FetchConsumer>& c, const Piece& piece) {
    try {
      c->sharedData(piece);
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
    if (kind == Kind::Invalid || !validAssetPath(r.path)) return fail(std::move(r.consumer));
    if (auto hit = cached(r.path)) return deliverWhole(std::move(hit), std::move(r.consumer));
    if (auto t = transfers.find(r.path); t != transfers.end()) {
      // Joins the transfer: what has come so far now, the rest as it arrives.
      Transfer& joined = *t->second;
      DeliveryPtr d = deliveryFor(std::move(r.consumer));
      if (!joined.body.empty() && !joined.rejected) pass(d, std::make_shared<const Bytes>(joined.body));
      joined.consumers.push_back(std::move(d));
      return;
    }
    if (kind == Kind::File) return readFile(std::move(r));
    auto t = std::make_unique<Transfer>();
    t->owner = this;
    t->path = r.path;
    t->consumers.push_back(deliveryFor(std::move(r.consumer)));
    waiting.push_back(t.get());
    transfers.emplace(r.path, std::move(t));
  }

  void readFile(Request r) {
    namespace fs = std::filesystem;
    fs::path file = fileRoot + r.path;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return fail(std::move(r.consumer));
    auto size = fs::file_size(file, ec);
    if (ec || size > opt.maxBytes) return fail(std::move(r.consumer));
    std::shared_ptr<Bytes> bytes;
    try {
      bytes = std::make_shared<Bytes>(size);
    } catch (const std::bad_alloc&) {
      return fail(std::move(r.consumer));
    }
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(size)))
      return fail(std::move(r.consumer));
    keep(r.path, bytes);
    deliverWhole(std::move(bytes), std::move(r.consumer));
  }

  void startWaiting() {
    const auto now = Clock::now();
    while (!waiting.empty() && running < opt.maxConnections && !heldBack(now)) {
      Transfer* t = waiting.front();
      waiting.pop_front();
      CURL* e = api->easy_init();
      t->easy = e;
      std::string url = opt.base + t->path;
      api->easy_setopt(e, CURLOPT_URL, url.c_str());
      api->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
      // Debian's curl mishandles HTTP/2 without TLS; our files need nothing newer.
      api->easy_setopt(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
      api->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
      api->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, opt.connectTimeoutMs);
      api->easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, opt.lowSpeedLimit);
      api->easy_setopt(e, CURLOPT_LOW_SPEED_TIME, opt.lowSpeedTimeS);
      // Counted by curl from here, where the transfer starts: the queue's wait is not in it.
      api->easy_setopt(e, CURLOPT_TIMEOUT_MS, opt.transferTimeoutMs);
      api->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(opt.maxBytes));
      api->easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onData);
      api->easy_setopt(e, CURLOPT_WRITEDATA, t);
      api->easy_setopt(e, CURLOPT_HEADERFUNCTION, &Impl::onHeader);
      api->easy_setopt(e, CURLOPT_HEADERDATA, t);
      api->easy_setopt(e, CURLOPT_PRIVATE, t);
      api->multi_add_handle(multi, e);
      ++running;
      lastStart = now;
    }
  }

  // Until the server has shown that it keeps its connections open, a transfer waits for the
  // one started before it to end, or to have run `answerPatienceMs`: a server that closes the
  // connection after every answer (HTTP/1.0, as python's http.server) is usually one that
  // answers one request at a time, and shares itself out more slowly between connections
  // opened at once. This is what curl's own parallel mode comes to with such a server. A slow
  // or stalled answer holds the others back no longer than the patience.
  bool heldBack(Clock::time_point now) const {
    return !serverKeepsConnections && running > 0 && now - lastStart < answerPatience();
  }

  Clock::duration answerPatience() const { return std::chrono::milliseconds(opt.answerPatienceMs); }

  // How long the fetch thread may sleep in curl's poll: until a held transfer may start.
  int pollTimeoutMs() const {
    if (waiting.empty() || running >= opt.maxConnections || serverKeepsConnections || running == 0) return 1000;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(lastStart + answerPatience() - Clock::now());
    return static_cast<int>(std::clamp<std::int64_t>(left.count(), 1, 1000));
  }

  // The status line and headers of an answer, one line a call.
  static std::size_t onHeader(char* data, std::size_t size, std::size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t len = size * n;
    std::string_view line(data, len);
    if (startsWithNoCase(line, "http/")) {
      // A new status line (after a 100 Continue, say): what came before is not this answer's.
      t->keepsConnection = !startsWithNoCase(line, "http/1.0");
    } else if (startsWithNoCase(line, "connection:")) {
      line.remove_prefix(11);
      while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
      if (startsWithNoCase(line, "close")) t->keepsConnection = false;
      if (startsWithNoCase(line, "keep-alive")) t->keepsConnection = true;
    } else if (line == "\r\n" || line == "\n") {
      if (t->keepsConnection) t->owner->serverKeepsConnections = true;
    }
    return len;
  }

  static std::size_t onData(char* data, std::size_t size, std::size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t len = size * n;
    if (!t->statusSeen) {
      t->statusSeen = true;
      long code = 0;
      t->owner->api->easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
      // An error page is not the file: stop reading it.
      if (code < 200 || code > 299) t->rejected = true;
      // Room for the length the server gives, within the limit, so that the body is not
      // copied as it grows. A server that says more than it sends costs room never touched.
      curl_off_t length = -1;
      if (!t->rejected && t->owner->api->easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
          length > 0 && static_cast<std::uint64_t>(length) <= t->owner->opt.maxBytes) {
        try {
          t->body.reserve(static_cast<std::size_t>(length));
        } catch (const std::bad_alloc&) {  // then it grows as it comes
        }
      }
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
    // Handed over only, one copy for them all: the consumers run on the delivery pool. One that
    // gave up is dropped.
    if (!t->consumers.empty()) {
      Piece piece;
      try {
        piece = std::make_shared<const Bytes>(bytes, bytes + len);
      } catch (const std::bad_alloc&) {
        t->rejected = true;
        return 0;
      }
      std::erase_if(t->consumers, [&](const DeliveryPtr& d) { return !t->owner->pass(d, piece); });
    }
    return len;
  }

  void collectFinished() {
    int left = 0;
    while (CURLMsg* msg = api->multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      api->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
      long code = 0;
      api->easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &code);
      bool ok = msg->data.result == CURLE_OK && !t->rejected && code >= 200 && code <= 299;
      complete(t, ok);
    }
  }

  void complete(Transfer* t, bool ok) {
    api->multi_remove_handle(multi, t->easy);
    api->easy_cleanup(t->easy);
    --running;
    auto node = transfers.extract(t->path);
    std::unique_ptr<Transfer> owned = std::move(node.mapped());
    try {
      if (t->body.capacity() - t->body.size() > t->body.size() / 16) t->body.shrink_to_fit();
      if (ok) keep(t->path, std::make_shared<const Bytes>(std::move(t->body)));
    } catch (const std::bad_alloc&) {  // then it is not kept; it came whole all the same
    }
    for (auto& d : t->consumers) end(d, ok);
  }

  FetcherOptions opt;
  Kind kind = Kind::Invalid;
  std::string fileRoot;
  const CurlLibrary* api = nullptr;  // only for http and https
  CURLM* multi = nullptr;
  std::thread thread;

  std::mutex m;
  std::condition_variable idle;
  std::condition_variable submitted;  // without curl: the fetch thread waits on it
  std::vector<Request> queue;
  bool stopping = false;
  std::size_t outstanding = 0;  // consumers not yet told `done`

  std::mutex cacheMutex;  // `forget` may come from any thread
  std::map<std::string, std::shared_ptr<const Bytes>> cache;

  // The delivery pool.
  std::mutex poolMutex;
  std::condition_variable poolWake;
  std::deque<DeliveryPtr> ready;
  std::size_t unsignalled = 0;  // queued since the workers were last woken
  std::size_t idleWorkers = 0;
  std::size_t maxWorkers = 1;
  bool poolStopping = false;
  std::atomic<bool> abandoning{false};  // a worker stops even in the middle of a delivery
  std::vector<std::thread> workers;  // started by the fetch thread, joined once it has ended

  // Fetch thread only.
  std::map<std::string, std::unique_ptr<Transfer>> transfers;  // running or waiting, by path
  std::deque<Transfer*> waiting;
  int running = 0;
  Clock::time_point lastStart{};
  bool serverKeepsConnections = false;  // an answer has come that left its connection open
};

CurlFetcher::CurlFetcher(FetcherOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

CurlFetcher::~CurlFetcher() = default;

void CurlFetcher::fetch(const std::string& path, std::shared_ptr<FetchConsumer> consumer) {
  impl_->submit({path, std::move(consumer)});
}

bool CurlFetcher::waitIdle(int ms) { return impl_->waitIdle(ms); }

void CurlFetcher::forget(const std::string& path) { impl_->forget(path); }

}  // namespace platform
