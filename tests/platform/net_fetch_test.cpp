// The real fetcher against a real HTTP server on the loopback address.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "game/flow/sound_bank.h"
#include "platform/net/curl_fetcher.h"
#include "tests/platform/net_test_server.h"

namespace {

using nettest::Bytes;
using nettest::pattern;
using nettest::Recorder;
using nettest::TestServer;
using Mode = TestServer::Mode;

std::shared_ptr<Recorder> fetch(platform::Fetcher& f, const std::string& path) {
  auto r = std::make_shared<Recorder>();
  f.fetch(path, r);
  return r;
}

TEST(NetFetch, SoundBankCostsOneGetPerDistinctFile) {
  TestServer server;
  std::vector<std::string> paths;
  std::map<std::string, Bytes> files;
  for (const auto& row : game::soundBankRows()) {
    std::string p(row.path);
    paths.push_back(p);
    if (!files.count(p)) {
      files[p] = pattern(40000 + 997 * files.size(), static_cast<unsigned>(files.size()));
      server.put(p, files[p]);
    }
  }
  ASSERT_EQ(paths.size(), 101u);
  ASSERT_EQ(files.size(), 24u);

  platform::CurlFetcher fetcher(server.base());
  for (int round = 0; round < 2; ++round) {
    std::vector<std::shared_ptr<Recorder>> got;
    for (const auto& p : paths) got.push_back(fetch(fetcher, p));
    ASSERT_TRUE(fetcher.waitIdle(20000));
    for (std::size_t i = 0; i < paths.size(); ++i) {
      EXPECT_TRUE(got[i]->ok()) << paths[i];
      EXPECT_EQ(got[i]->doneCalls(), 1);
      EXPECT_EQ(got[i]->bytes(), files[paths[i]]) << paths[i];
    }
    // The second round is answered from memory: still one GET per file.
    EXPECT_EQ(server.totalGets(), 24) << "round " << round;
    for (const auto& [p, bytes] : files) EXPECT_EQ(server.gets(p), 1) << p;
  }
}

TEST(NetFetch, ConsumerJoiningATransferGetsTheWholeFile) {
  TestServer server;
  const std::string path = "/tarnelle/audio/sceneNuit.mp3";
  Bytes file = pattern(1 << 20, 7);
  server.put(path, file, Mode::HalfHeld);
  platform::CurlFetcher fetcher(server.base());

  auto first = fetch(fetcher, path);
  ASSERT_TRUE(first->waitForBytes(file.size() / 2));
  auto joiner = fetch(fetcher, path);
  // The joiner has its share of what came so far before the rest is let through.
  ASSERT_TRUE(joiner->waitForBytes(file.size() / 2));
  EXPECT_FALSE(joiner->finished());
  server.release();
  ASSERT_TRUE(fetcher.waitIdle(10000));

  for (const auto& r : {first, joiner}) {
    EXPECT_TRUE(r->ok());
    EXPECT_EQ(r->bytes(), file);
    EXPECT_GT(r->chunks(), 1);  // chunk by chunk, not all at the end
    EXPECT_FALSE(r->dataAfterDone());
  }
  auto later = fetch(fetcher, path);
  ASSERT_TRUE(fetcher.waitIdle(10000));
  EXPECT_EQ(later->bytes(), file);
  EXPECT_EQ(server.gets(path), 1);
}

TEST(NetFetch, FetchReturnsBeforeAnythingArrivesAndCallsBackOnItsOwnThread) {
  TestServer server;
  const std::string path = "/tarnelle/audio/click.mp3";
  Bytes file = pattern(5000, 3);
  server.put(path, file, Mode::Held);
  platform::CurlFetcher fetcher(server.base());

  auto r = fetch(fetcher, path);
  // The server holds the answer: fetch() came back without it.
  EXPECT_FALSE(r->finished());
  EXPECT_EQ(r->chunks(), 0);
  EXPECT_FALSE(fetcher.waitIdle(50));
  server.release();
  ASSERT_TRUE(fetcher.waitIdle(10000));
  EXPECT_TRUE(r->ok());
  EXPECT_EQ(r->bytes(), file);
  EXPECT_NE(r->thread(), std::this_thread::get_id());

  // A cached file too is handed over on the fetch thread.
  auto cached = fetch(fetcher, path);
  ASSERT_TRUE(fetcher.waitIdle(10000));
  EXPECT_TRUE(cached->ok());
  EXPECT_NE(cached->thread(), std::this_thread::get_id());
}

// Each faulty asset fails by itself; every good one beside it still arrives whole.
TEST(NetFetch, EachFaultFailsOnlyItsOwnAsset) {
  TestServer server;
  struct Case {
    const char* path;
    Mode mode;
    std::size_t size;  // 0: not on the server
  };
  const Case faulty[] = {
      {"/tarnelle/audio/absent.mp3", Mode::Normal, 0},
      {"/tarnelle/audio/truncated.mp3", Mode::Truncated, 200000},
      {"/tarnelle/audio/stalled.mp3", Mode::Stall, 200000},
      {"/tarnelle/audio/huge.mp3", Mode::Normal, 300000},
      {"/tarnelle/audio/hugeChunked.mp3", Mode::Chunked, 300000},
  };
  // Refused before any request is made.
  const char* badPaths[] = {
      "", "tarnelle/audio/click.mp3", "/tarnelle/../secret", "/tarnelle/audio/..", "/tarnelle//click.mp3",
      "/tarnelle/./click.mp3", "/tarnelle/audio/", "/tarnelle/a b.mp3", "/tarnelle/a.mp3?x=1",
      "/tarnelle/%2e%2e/a.mp3", "/tarnelle/a.mp3#x", "/tarnelle\\a.mp3",
  };
  for (const Case& c : faulty)
    if (c.size) server.put(c.path, pattern(c.size, 1), c.mode);
  std::map<std::string, Bytes> good;
  for (int i = 0; i < 12; ++i) {
    std::string p = "/tarnelle/audio/mini/good" + std::to_string(i) + ".mp3";
    good[p] = pattern(20000 + 5000 * i, 100 + i);
    server.put(p, good[p], i % 2 ? Mode::Chunked : Mode::Normal);
  }
  server.put("/tarnelle/audio/justUnder.mp3", pattern(256 * 1024, 9));
  good["/tarnelle/audio/justUnder.mp3"] = pattern(256 * 1024, 9);

  platform::FetcherOptions options{server.base()};
  options.lowSpeedLimit = 1;
  options.lowSpeedTimeS = 1;
  options.maxBytes = 256 * 1024;
  platform::CurlFetcher fetcher(options);

  std::vector<std::pair<std::string, std::shared_ptr<Recorder>>> bad, fine;
  for (const Case& c : faulty) bad.emplace_back(c.path, fetch(fetcher, c.path));
  for (const char* p : badPaths) bad.emplace_back(p, fetch(fetcher, p));
  for (const auto& [p, bytes] : good) fine.emplace_back(p, fetch(fetcher, p));
  ASSERT_TRUE(fetcher.waitIdle(20000));

  for (const auto& [p, r] : bad) {
    EXPECT_TRUE(r->failed()) << p;
    EXPECT_EQ(r->doneCalls(), 1) << p;
    EXPECT_FALSE(r->dataAfterDone()) << p;
  }
  // An error page is not handed over as the file.
  EXPECT_TRUE(bad[0].second->bytes().empty());
  for (const auto& [p, r] : fine) {
    EXPECT_TRUE(r->ok()) << p;
    EXPECT_EQ(r->bytes(), good[p]) << p;
  }
  // The refused paths never reached the server.
  EXPECT_EQ(server.totalGets(), static_cast<int>(std::size(faulty) + good.size()));
}

TEST(NetFetch, FailedPathIsAskedForAgainWhenFetchedAgain) {
  TestServer server;
  const std::string path = "/tarnelle/images/fonds/bar.jpg";
  platform::CurlFetcher fetcher(server.base());
  for (int i = 0; i < 2; ++i) {
    auto r = fetch(fetcher, path);
    ASSERT_TRUE(fetcher.waitIdle(10000));
    EXPECT_TRUE(r->failed());
  }
  EXPECT_EQ(server.gets(path), 2);
  server.put(path, pattern(1000, 4));
  auto r = fetch(fetcher, path);
  ASSERT_TRUE(fetcher.waitIdle(10000));
  EXPECT_TRUE(r->ok());
  EXPECT_EQ(r->bytes(), pattern(1000, 4));
  EXPECT_EQ(server.gets(path), 3);
}

TEST(NetFetch, RefusedConnectionFailsEveryFetch) {
  platform::CurlFetcher fetcher("http://127.0.0.1:" + std::to_string(nettest::closedPort()));
  std::vector<std::shared_ptr<Recorder>> got;
  for (const char* p : {"/tarnelle/audio/click.mp3", "/tarnelle/audio/click.mp3", "/tarnelle/audio/hunter.mp3"})
    got.push_back(fetch(fetcher, p));
  ASSERT_TRUE(fetcher.waitIdle(10000));
  for (const auto& r : got) {
    EXPECT_TRUE(r->failed());
    EXPECT_EQ(r->chunks(), 0);
  }
}

TEST(NetFetch, BaseOfAnotherKindFailsEveryFetch) {
  for (const char* base : {"ftp://127.0.0.1", "", "file://relative/folder", "/tmp"}) {
    platform::CurlFetcher fetcher(base);
    auto r = fetch(fetcher, "/tarnelle/audio/click.mp3");
    ASSERT_TRUE(fetcher.waitIdle(10000)) << base;
    EXPECT_TRUE(r->failed()) << base;
  }
}

TEST(NetFetch, FileBaseReadsFilesAndRefusesPathsOutsideIt) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("net_fetch_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "assets/tarnelle/audio");
  auto write = [](const fs::path& p, const Bytes& b) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
  };
  Bytes click = pattern(3000, 11), big = pattern(5000, 12);
  write(dir / "assets/tarnelle/audio/click.mp3", click);
  write(dir / "assets/tarnelle/audio/big.mp3", big);
  write(dir / "secret.txt", pattern(10, 13));
  write(dir / "assets/tarnelle/empty.mp3", {});

  platform::FetcherOptions options{"file://" + (dir / "assets").string() + "/"};
  options.maxBytes = 4000;
  platform::CurlFetcher fetcher(options);
  auto ok = fetch(fetcher, "/tarnelle/audio/click.mp3");
  auto again = fetch(fetcher, "/tarnelle/audio/click.mp3");
  auto empty = fetch(fetcher, "/tarnelle/empty.mp3");
  std::vector<std::shared_ptr<Recorder>> refused;
  for (const char* p : {"/../secret.txt", "/tarnelle/../../secret.txt", "../secret.txt", "/tarnelle/audio/missing.mp3",
                        "/tarnelle/audio", "/tarnelle/audio/big.mp3"})
    refused.push_back(fetch(fetcher, p));
  ASSERT_TRUE(fetcher.waitIdle(10000));
  fs::remove_all(dir);

  EXPECT_TRUE(ok->ok());
  EXPECT_EQ(ok->bytes(), click);
  EXPECT_EQ(again->bytes(), click);
  EXPECT_TRUE(empty->ok());
  for (const auto& r : refused) {
    EXPECT_TRUE(r->failed());
    EXPECT_EQ(r->chunks(), 0);
  }
}

TEST(NetFetch, DestroyingWithATransferUnderWayCallsNothingAfterwards) {
  TestServer server;
  server.put("/tarnelle/audio/sceneVent.mp3", pattern(100000, 5), Mode::HalfHeld);
  std::shared_ptr<Recorder> r;
  {
    platform::CurlFetcher fetcher(server.base());
    r = fetch(fetcher, "/tarnelle/audio/sceneVent.mp3");
    ASSERT_TRUE(r->waitForBytes(50000));
  }
  int chunks = r->chunks();
  server.release();
  EXPECT_FALSE(r->finished());
  EXPECT_EQ(r->chunks(), chunks);
}

}  // namespace
