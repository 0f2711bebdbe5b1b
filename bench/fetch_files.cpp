// The game's fetcher as a command, so that it can be timed as a whole process beside curl:
//   fetch_files BASE [PATH...]
// Fetches every path from the asset server at BASE, at most six at once as the game does, and
// throws the bytes away. Status 0 when every file came whole, 1 otherwise. With no path it only
// starts the fetcher (for an http base, libcurl too) and stops: what starting costs.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/curl_fetcher.h"

namespace {
class Discard : public platform::FetchConsumer {
 public:
  void data(const std::uint8_t*, std::size_t size) override { bytes += size; }
  void done(bool ok) override { this->ok = ok; }
  std::size_t bytes = 0;
  bool ok = false;
};
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fetch_files BASE [PATH...]\n");
    return 2;
  }
  platform::CurlFetcher fetcher(argv[1]);
  std::vector<std::shared_ptr<Discard>> got;
  for (int i = 2; i < argc; ++i) {
    got.push_back(std::make_shared<Discard>());
    fetcher.fetch(argv[i], got.back());
  }
  if (!fetcher.waitIdle(60000)) return 1;
  for (const auto& g : got)
    if (!g->ok || g->bytes == 0) return 1;
  return 0;
}
