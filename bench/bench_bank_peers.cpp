// The sound bank's 24 files from real static web servers (nginx, and python's http.server,
// which opens one connection per request), served from the placeholder folder the build makes.
// In each round, one after another on the same server:
//   curl      `curl --parallel --parallel-max 6` over the 24 files, as a whole process;
//   ours      the game's fetcher over the same 24 files, as a whole process (fetch_files);
//   curl0, ours0  what starting each command costs, so that the transfers can be told apart:
//             curl over one file:// address, and the game's fetcher for the server's base with
//             nothing to fetch, each with libcurl loaded and started;
//   fetch     in this process: the bank's 101 cues through a fresh fetcher, bytes thrown away;
//   decoded   in this process: the same through the game's sound service, every file decoded;
//   in hand   in this process: the 24 files read beforehand and decoded whole, with no transfer
//             to wait for: the floor under "decoded" on this machine.
// Prints the medians and, pair by pair, the ratios ours/curl, decoded/fetch and in hand/fetch, the
// processor time of a decoded bank, and the ratio of
// the transfers alone: (ours - ours0) / (curl - curl0), from the medians. Reports; asserts
// nothing.
//
//   build/bench/bench_bank_peers [ROUNDS]     (default 21)
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/bank_sound.h"
#include "bench/peer_servers.h"
#include "game/flow/sound_bank.h"
#include "tests/temp_dir.h"

namespace {

namespace fs = std::filesystem;

double processorSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// The wall-clock seconds `run` takes, or none when it fails; `cpu` gets the processor time of
// every thread of this process meanwhile.
template <class Run>
std::optional<double> timed(Run run, double& cpu) {
  const double start = bench::secondsNow(), cpuStart = processorSeconds();
  if (!run()) return std::nullopt;
  cpu = processorSeconds() - cpuStart;
  return bench::secondsNow() - start;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

struct Series {
  const char* name;
  std::vector<double> seconds;
};

void report(const Series& s) {
  std::vector<double> v = s.seconds;
  std::sort(v.begin(), v.end());
  std::printf("  %-8s median %7.2f ms   min %7.2f ms   max %7.2f ms\n", s.name, median(v) * 1e3, v.front() * 1e3,
              v.back() * 1e3);
}

void ratio(const char* what, const Series& a, const Series& b) {
  std::vector<double> r;
  for (std::size_t i = 0; i < a.seconds.size() && i < b.seconds.size(); ++i) r.push_back(a.seconds[i] / b.seconds[i]);
  std::sort(r.begin(), r.end());
  std::printf("  %-16s median %.3f   (pair by pair; min %.3f, max %.3f)\n", what, median(r), r.front(), r.back());
}

fs::path ownFolder() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path(".") : self.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
  const fs::path assets = BENCH_ASSET_FOLDER;
  const std::string ours = (ownFolder() / "fetch_files").string();
  const std::vector<std::string> files = bench::bankFilePaths();
  for (const std::string& f : files)
    if (!fs::is_regular_file(assets / f.substr(1))) {
      std::fprintf(stderr, "no %s in %s: build the assets first\n", f.c_str(), assets.c_str());
      return 2;
    }
  const bench::BankFiles inHandFiles = bench::readBankFiles(assets.string());
  if (inHandFiles.size() != files.size()) {
    std::fprintf(stderr, "the bank's files in %s cannot be read\n", assets.c_str());
    return 2;
  }
  std::printf("the bank: %zu cues, %zu files; %d rounds on each server\n", game::soundBankRows().size(), files.size(),
              rounds);

  testing_support::TempDir scratch("peers");
  for (auto kind : {bench::PeerServer::Kind::Nginx, bench::PeerServer::Kind::Python}) {
    bench::PeerServer server(kind, assets, scratch.path());
    if (!server.running()) {
      std::printf("%s: not started (is %s installed? bash scripts/setup.sh --with-bench-peers)\n", server.name(),
                  server.program().c_str());
      continue;
    }
    std::vector<std::string> curl = {"curl", "--parallel", "--parallel-max", "6", "--silent", "--fail"};
    std::vector<std::string> mine = {ours, server.base()};
    for (const std::string& f : files) {
      curl.insert(curl.end(), {"--output", "/dev/null", server.base() + f});
      mine.push_back(f);
    }
    const std::string nothing = "file://" + (assets / "tarnelle/audio/click.mp3").string();
    const std::vector<std::string> curl0 = {"curl", "--silent", "--fail", "--output", "/dev/null", nothing};
    const std::vector<std::string> mine0 = {ours, server.base()};
    Series c{"curl", {}}, o{"ours", {}}, c0{"curl0", {}}, o0{"ours0", {}}, f{"fetch", {}}, d{"decoded", {}},
        h{"in hand", {}}, cpu{"cpu", {}};
    bool failed = false;
    // One of each first, not counted: the server's and the page cache's first touch.
    for (int i = -1; i < rounds && !failed; ++i) {
      auto tc = bench::timeCommand(curl);
      auto to = bench::timeCommand(mine);
      auto tc0 = bench::timeCommand(curl0);
      auto to0 = bench::timeCommand(mine0);
      double unused = 0, tcpu = 0;
      auto tf = timed(
          [&] {
            platform::CurlFetcher fetcher(server.base());
            return bench::fetchAll(fetcher, bench::bankCuePaths());
          },
          unused);
      auto td = timed([&] { return bench::decodeBank(server.base()); }, tcpu);
      auto th = timed([&] { return bench::decodeInHand(inHandFiles); }, unused);
      if (!tc || !to || !tc0 || !to0 || !tf || !td || !th) {
        auto said = [](bool ok) { return ok ? "ok" : "failed"; };
        std::printf("%s: a round failed (curl %s, ours %s, curl0 %s, ours0 %s, fetch %s, decoded %s, in hand %s)\n",
                    server.name(), said(tc.has_value()), said(to.has_value()), said(tc0.has_value()),
                    said(to0.has_value()), said(tf.has_value()), said(td.has_value()), said(th.has_value()));
        failed = true;
        break;
      }
      if (i < 0) continue;
      c.seconds.push_back(*tc);
      o.seconds.push_back(*to);
      c0.seconds.push_back(*tc0);
      o0.seconds.push_back(*to0);
      f.seconds.push_back(*tf);
      d.seconds.push_back(*td);
      h.seconds.push_back(*th);
      cpu.seconds.push_back(tcpu);
    }
    if (failed) continue;
    std::printf("%s at %s:\n", server.name(), server.base().c_str());
    for (const Series* s : {&c, &o, &c0, &o0, &f, &d, &h, &cpu}) report(*s);
    ratio("ours / curl", o, c);
    const double oursAlone = median(o.seconds) - median(o0.seconds), curlAlone = median(c.seconds) - median(c0.seconds);
    std::printf("  %-16s %.3f   (%.2f ms / %.2f ms, from the medians)\n", "transfers alone", oursAlone / curlAlone,
                oursAlone * 1e3, curlAlone * 1e3);
    ratio("decoded / fetch", d, f);
    ratio("in hand / fetch", h, f);
  }
  return 0;
}
