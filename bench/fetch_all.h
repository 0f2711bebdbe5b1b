#pragma once
// Fetching a list of paths with the bytes thrown away, as the fetch benches do.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/fetch.h"

namespace bench {

/// Counts what a fetch delivers and throws it away.
class Received : public platform::FetchConsumer {
 public:
  void data(const std::uint8_t*, std::size_t size) override { bytes += size; }
  void done(bool ok) override { this->ok = ok; }
  std::size_t bytes = 0;
  bool ok = false;
};

/// Fetches every path through `fetcher` and waits for them all: true when each came whole and
/// not empty.
inline bool fetchAll(platform::Fetcher& fetcher, const std::vector<std::string>& paths, int waitMs = 60000) {
  std::vector<std::shared_ptr<Received>> got;
  for (const std::string& p : paths) {
    got.push_back(std::make_shared<Received>());
    fetcher.fetch(p, got.back());
  }
  if (!fetcher.waitIdle(waitMs)) return false;
  for (const auto& g : got)
    if (!g->ok || g->bytes == 0) return false;
  return true;
}

}  // namespace bench
