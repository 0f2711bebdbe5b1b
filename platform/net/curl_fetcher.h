#pragma once
// The real fetcher: libcurl's multi interface on one background thread, or plain file reads
// for a file:// base address.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/fetch.h"

namespace platform {

struct FetcherOptions {
  /// "http://host:port/prefix", "https://..." or "file:///folder"; no trailing slash needed.
  std::string base;
  long connectTimeoutMs = 10000;
  /// A transfer slower than this many bytes a second for `lowSpeedTimeS` seconds is given up:
  /// a server that stalls or drips bytes would hold a connection that other fetches wait for.
  /// A sound streams at 16 KB a second or more; a thousandth of that is of no use.
  long lowSpeedLimit = 1024;
  long lowSpeedTimeS = 15;
  /// A transfer still running this long after it started is given up as well. Counted from its
  /// start, not from the fetch: the wait in the queue behind other transfers does not count.
  long transferTimeoutMs = 120000;
  /// Larger responses are abandoned as failed.
  std::size_t maxBytes = std::size_t{64} << 20;
  /// Transfers running at once (the base is one host); the rest wait their turn.
  int maxConnections = 6;
  /// Until an answer has come that keeps its connection open, transfers start one at a time:
  /// each waits for the one before it to end, or to have run this long.
  long answerPatienceMs = 20;
  /// Threads that run the consumers (which decode, and at a file's end wait for its last
  /// parts to be decoded): 0 for one a core.
  int deliveryThreads = 0;
};

/// Every consumer call comes from the fetcher's delivery threads, never from the caller of
/// `fetch` nor from the thread that runs the transfers: a consumer may take its time (decode
/// as the bytes come) without holding up a transfer. One consumer's calls come one at a time,
/// in order; those of different consumers may run at once.
/// A failed path is not remembered: asking for it again makes a new request. A consumer that
/// throws loses its own fetch (told `done(false)`); nothing escapes the fetch thread.
/// Destroying the fetcher abandons unfinished fetches without calling their consumers again.
class CurlFetcher : public Fetcher {
 public:
  explicit CurlFetcher(FetcherOptions options);
  explicit CurlFetcher(std::string base) : CurlFetcher(FetcherOptions{std::move(base)}) {}
  ~CurlFetcher() override;
  CurlFetcher(const CurlFetcher&) = delete;
  CurlFetcher& operator=(const CurlFetcher&) = delete;

  void fetch(const std::string& path, std::shared_ptr<FetchConsumer> consumer) override;
  bool waitIdle(int ms) override;
  void forget(const std::string& path) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// An asset path we may ask for: starts with "/", only letters, digits, "/", ".", "_" and "-",
/// no empty, "." or ".." segment.
bool validAssetPath(const std::string& path);

}  // namespace platform
