// The game's fetcher as a command, so that it can be timed as a whole process beside curl:
//   fetch_files BASE [PATH...]
// Fetches every path from the asset server at BASE, at most six at once as the game does, and
// throws the bytes away. Status 0 when every file came whole, 1 otherwise. With no path it only
// starts the fetcher (for an http base, libcurl too) and stops: what starting costs.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/fetch_all.h"
#include "platform/net/curl_fetcher.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fetch_files BASE [PATH...]\n");
    return 2;
  }
  platform::CurlFetcher fetcher(argv[1]);
  return bench::fetchAll(fetcher, std::vector<std::string>(argv + 2, argv + argc)) ? 0 : 1;
}
