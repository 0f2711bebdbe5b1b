/*
 * Runs an HTTP server on a loopback port inside the test process and answers GETs from an
 * in-memory table, where each entry's mode decides how its body goes out. A test fills the table
 * with put(), and serve() then counts each request and picks the body on the server's worker
 * threads. One mutex and condition variable link the two sides, so release() and the destructor
 * can wake answers that are waiting. Recorder is the receiving end: fetcher threads write into it
 * while the test thread waits on it or reads copies.
 */
#pragma once
// A local asset server for the fetching tests: files in memory, a count of GETs per path, and
// a few ways to misbehave.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/fetch.h"

namespace nettest {

using Bytes = std::vector<std::uint8_t>;

/// Deterministic file content, different for each seed.
inline Bytes pattern(std::size_t size, unsigned seed) {
  Bytes b(size);
  std::uint32_t x = seed * 2654435761u + 1;
  for (auto& v : b) {
    // Unsigned arithmetic wraps at 32 bits, so the sequence is the same on every platform. The
    // byte comes from bits 16 to 23 because the low bits of such a generator repeat quickly. Seed
    // 0 starts at x = 1, steps to 1103527590 and yields 198.
    x = x * 1103515245u + 12345u;
    v = static_cast<std::uint8_t>(x >> 16);
  }
  return b;
}

class TestServer {
 public:
  enum class Mode {
    Normal,
    Chunked,    // no Content-Length
    Truncated,  // Content-Length of the whole file, half of it sent, then the connection closes
    Stall,      // headers, then nothing until the server stops
    Held,       // nothing at all until release()
    HalfHeld,   // the first half, then the rest after release()
    Drip,       // Content-Length of the whole file, then 32 bytes every 50 ms (640 bytes a second)
    Slow,       // the whole file, 30 ms after the request
  };

  /// `closeEachConnection`: every answer says "Connection: close" and the server hangs up.
  explicit TestServer(bool closeEachConnection = false) {
    // An answer that waits blocks its worker, so the pool has to be larger than the number of
    // connections a test keeps busy at once. The server takes ownership of the pool.
    server_.new_task_queue = [] { return new httplib::ThreadPool(32); };
    server_.set_tcp_nodelay(true);
    server_.set_keep_alive_max_count(closeEachConnection ? 1 : 1000);
    server_.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { serve(req, res); });
    // Binding happens before the thread starts, so port_ is already known when base() is first
    // called.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  ~TestServer() {
    {
      // Both flags are set before stop() and join(): a handler still waiting would otherwise hold
      // up the join until its 20 second limit.
      std::lock_guard lk(m_);
      stopping_ = true;
      released_ = true;
    }
    cv_.notify_all();
    server_.stop();
    thread_.join();
  }

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

  void put(const std::string& path, Bytes bytes, Mode mode = Mode::Normal) {
    std::lock_guard lk(m_);
    // Replaces any earlier file and mode for the path but leaves its GET count alone, so a path
    // can answer 404 first and be served later with the count running on.
    files_[path] = {std::move(bytes), mode};
  }

  /// Lets Held and HalfHeld files go on.
  void release() {
    {
      std::lock_guard lk(m_);
      released_ = true;
    }
    cv_.notify_all();
  }

  int gets(const std::string& path) const {
    std::lock_guard lk(m_);
    auto it = gets_.find(path);
    return it == gets_.end() ? 0 : it->second;
  }

  /// The most requests the server was answering at one time.
  int peakAtOnce() const {
    std::lock_guard lk(m_);
    return peakAtOnce_;
  }

  int totalGets() const {
    std::lock_guard lk(m_);
    int n = 0;
    for (const auto& [p, count] : gets_) n += count;
    return n;
  }

 private:
  struct File {
    Bytes bytes;
    Mode mode = Mode::Normal;
  };

  void waitRelease() {
    std::unique_lock lk(m_);
    // Gives up after 20 seconds and lets the answer go on. released_ never goes back to false, so
    // after one release() later held files are not held at all.
    cv_.wait_for(lk, std::chrono::seconds(20), [&] { return released_; });
  }

  // Counts a request from entry into serve() until it returns. Bodies sent by a content provider
  // go out after that and are not counted, while the Slow and Held waits happen inside serve() and
  // are.
  struct Answering {
    explicit Answering(TestServer& s) : s(s) {
      std::lock_guard lk(s.m_);
      s.peakAtOnce_ = std::max(s.peakAtOnce_, ++s.atOnce_);
    }
    ~Answering() {
      std::lock_guard lk(s.m_);
      --s.atOnce_;
    }
    TestServer& s;
  };

  void serve(const httplib::Request& req, httplib::Response& res) {
    Answering answering(*this);
    File file;
    {
      std::lock_guard lk(m_);
      // Counted before the lookup, so requests answered with 404 show up in gets() and totalGets()
      // too.
      ++gets_[req.path];
      auto it = files_.find(req.path);
      if (it == files_.end()) {
        res.status = 404;
        res.set_content("no such file", "text/plain");
        return;
      }
      // Copied under the lock, so a put() for the same path cannot change an answer under way.
      file = it->second;
    }
    // Shared because the providers below run after serve() has returned and must keep the bytes
    // alive until the answer ends.
    auto data = std::make_shared<Bytes>(std::move(file.bytes));
    const char* type = "application/octet-stream";
    switch (file.mode) {
      case Mode::Normal:
        res.set_content(reinterpret_cast<const char*>(data->data()), data->size(), type);
        return;
      case Mode::Slow:
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        res.set_content(reinterpret_cast<const char*>(data->data()), data->size(), type);
        return;
      case Mode::Held:
        waitRelease();
        res.set_content(reinterpret_cast<const char*>(data->data()), data->size(), type);
        return;
      case Mode::Chunked:
        res.set_chunked_content_provider(type, [data](std::size_t offset, httplib::DataSink& sink) {
          // A body of 40000 bytes goes out as 16384, 16384 and 7232. An empty one writes nothing
          // and is done on the first call.
          std::size_t n = std::min<std::size_t>(16384, data->size() - offset);
          if (n) sink.write(reinterpret_cast<const char*>(data->data()) + offset, n);
          if (offset + n == data->size()) sink.done();
          return true;
        });
        return;
      case Mode::Truncated:
        res.set_content_provider(data->size(), type,
                                 [data](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                   std::size_t half = data->size() / 2;
                                   // The first call sends the first half; the next starts at
                                   // offset half and returns false, which drops the connection
                                   // short of the promised length.
                                   if (offset >= half) return false;  // hang up early
                                   sink.write(reinterpret_cast<const char*>(data->data()) + offset, half - offset);
                                   return true;
                                 });
        return;
      case Mode::Stall:
        res.set_content_provider(data->size(), type, [this](std::size_t, std::size_t, httplib::DataSink&) {
          std::unique_lock lk(m_);
          // Waits on stopping_ alone, so release() does not end a stall.
          cv_.wait_for(lk, std::chrono::seconds(20), [&] { return stopping_; });
          return false;
        });
        return;
      case Mode::Drip:
        res.set_content_provider(data->size(), type,
                                 [this, data](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                   {
                                     std::unique_lock lk(m_);
                                     // The wait doubles as the 50 ms pause, yet ends at once when
                                     // the server stops. At this pace 60000 bytes would take 1875
                                     // writes, about 94 seconds.
                                     if (cv_.wait_for(lk, std::chrono::milliseconds(50), [&] { return stopping_; }))
                                       return false;
                                   }
                                   std::size_t n = std::min<std::size_t>(32, data->size() - offset);
                                   return sink.write(reinterpret_cast<const char*>(data->data()) + offset, n);
                                 });
        return;
      case Mode::HalfHeld:
        res.set_content_provider(data->size(), type,
                                 [this, data](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                   std::size_t half = data->size() / 2;
                                   // The first half has already been written when this blocks.
                                   // With 5 bytes, 2 go out at once and 3 after release().
                                   if (offset >= half) waitRelease();
                                   std::size_t end = offset < half ? half : data->size();
                                   sink.write(reinterpret_cast<const char*>(data->data()) + offset, end - offset);
                                   return true;
                                 });
        return;
    }
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  // Guards all the fields below it except cv_; mutable so that the const getters can lock it.
  mutable std::mutex m_;
  std::condition_variable cv_;
  bool released_ = false;
  bool stopping_ = false;
  std::map<std::string, File> files_;
  std::map<std::string, int> gets_;
  int atOnce_ = 0;
  int peakAtOnce_ = 0;
};

/// A port on 127.0.0.1 that nothing listens on (bound, then let go).
inline int closedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port, which getsockname() then reads back.
  addr.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

/// Records what a fetch delivered, and from which thread.
class Recorder : public platform::FetchConsumer {
 public:
  void data(const std::uint8_t* bytes, std::size_t size) override {
    std::lock_guard lk(m_);
    // Late bytes are still appended; the flag is what tells a test that they came after done().
    if (done_) dataAfterDone_ = true;
    bytes_.insert(bytes_.end(), bytes, bytes + size);
    ++chunks_;
    thread_ = std::this_thread::get_id();
    cv_.notify_all();
  }
  void done(bool ok) override {
    std::lock_guard lk(m_);
    ++doneCalls_;
    done_ = true;
    ok_ = ok;
    thread_ = std::this_thread::get_id();
    cv_.notify_all();
  }

  /// Waits until at least `n` bytes have come; false after 10 s.
  bool waitForBytes(std::size_t n) {
    std::unique_lock lk(m_);
    return cv_.wait_for(lk, std::chrono::seconds(10), [&] { return bytes_.size() >= n; });
  }

  bool finished() const { std::lock_guard lk(m_); return done_; }
  // Before done() arrives both ok() and failed() are false, so a false ok() alone does not mean
  // failure.
  bool ok() const { std::lock_guard lk(m_); return done_ && ok_; }
  bool failed() const { std::lock_guard lk(m_); return done_ && !ok_; }
  int doneCalls() const { std::lock_guard lk(m_); return doneCalls_; }
  bool dataAfterDone() const { std::lock_guard lk(m_); return dataAfterDone_; }
  int chunks() const { std::lock_guard lk(m_); return chunks_; }
  // Returns a copy made under the lock, so a test can compare it while more data arrives.
  Bytes bytes() const { std::lock_guard lk(m_); return bytes_; }
  std::thread::id thread() const { std::lock_guard lk(m_); return thread_; }

 private:
  mutable std::mutex m_;
  std::condition_variable cv_;
  Bytes bytes_;
  int chunks_ = 0;
  int doneCalls_ = 0;
  bool done_ = false;
  bool ok_ = false;
  bool dataAfterDone_ = false;
  std::thread::id thread_;
};

}  // namespace nettest
