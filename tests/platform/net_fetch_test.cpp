// The real fetcher against a real HTTP server on the loopback address.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <variant>

#include "game/flow/sound_bank.h"
#include "platform/audio/streaming_audio.h"
#include "platform/net/curl_fetcher.h"
#include "platform/pictures/fetched_pictures.h"
#include "tests/platform/audio_fakes.h"
#include "tests/platform/net_test_server.h"
#include "tests/platform/pictures_test_images.h"
#include "tools/placeholder_sounds.h"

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

// A tone of that length and pitch as an MP3 file.
Bytes toneMp3(double seconds, double hz) {
  return tools::encodeMp3(audiotest::tone(static_cast<std::size_t>(seconds * 44100), hz, 0.4), 44100, 2);
}

std::vector<float> decodedPcm(const Bytes& mp3) {
  platform::audio::DecodedSound s(SIZE_MAX);
  s.feed(mp3.data(), mp3.size());
  s.finish(true);
  return s.pcm();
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

  // A cached file too is handed over on one of the fetcher's threads.
  auto cached = fetch(fetcher, path);
  ASSERT_TRUE(fetcher.waitIdle(10000));
  EXPECT_TRUE(cached->ok());
  EXPECT_NE(cached->thread(), std::this_thread::get_id());
}

// Holds in its first `data` call until let go: a decoder that takes its time.
class SlowRecorder : public Recorder {
 public:
  void data(const std::uint8_t* bytes, std::size_t size) override {
    {
      std::unique_lock lk(m_);
      entered_ = true;
      cv_.notify_all();
      cv_.wait_for(lk, std::chrono::seconds(20), [&] { return released_; });
    }
    Recorder::data(bytes, size);
  }
  bool waitEntered() {
    std::unique_lock lk(m_);
    return cv_.wait_for(lk, std::chrono::seconds(10), [&] { return entered_; });
  }
  void release() {
    std::lock_guard lk(m_);
    released_ = true;
    cv_.notify_all();
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool entered_ = false, released_ = false;
};

// Consumers run beside the transfers: one that takes its time over a file holds up neither the
// other transfers nor the other consumers, and still gets its whole file in order.
TEST(NetFetch, AConsumerThatTakesItsTimeHoldsUpNoOtherFetch) {
  TestServer server;
  const std::string slowPath = "/tarnelle/audio/sceneMarie.mp3", quickPath = "/tarnelle/audio/click.mp3";
  const Bytes slowFile = pattern(300000, 5), quickFile = pattern(40000, 6);
  server.put(slowPath, slowFile, Mode::Chunked);
  server.put(quickPath, quickFile);
  platform::FetcherOptions options{server.base()};
  options.deliveryThreads = 2;
  platform::CurlFetcher fetcher(options);

  auto slow = std::make_shared<SlowRecorder>();
  fetcher.fetch(slowPath, slow);
  ASSERT_TRUE(slow->waitEntered());
  auto quick = fetch(fetcher, quickPath);
  auto joining = fetch(fetcher, slowPath);  // the slow file's own transfer goes on too
  ASSERT_TRUE(quick->waitForBytes(quickFile.size()));
  ASSERT_TRUE(joining->waitForBytes(slowFile.size()));
  EXPECT_FALSE(slow->finished());
  slow->release();
  ASSERT_TRUE(fetcher.waitIdle(10000));
  EXPECT_TRUE(slow->ok());
  EXPECT_TRUE(quick->ok());
  EXPECT_TRUE(joining->ok());
  EXPECT_EQ(slow->bytes(), slowFile);
  EXPECT_EQ(quick->bytes(), quickFile);
  EXPECT_EQ(server.gets(slowPath), 1);
}

// Each faulty asset fails by itself; every good one beside it still arrives whole. Each path is
// fetched as it stands and, in the same transfer, through the sound or picture service.
TEST(NetFetch, EachFaultFailsOnlyItsOwnAsset) {
  enum class Then { Fails, Arrives, IsCut, DoesNotDecode };
  struct Case {
    std::string path;
    Mode mode;
    Bytes body;  // empty: not on the server
    Then then;
  };
  const std::string audio = "/tarnelle/audio/", fonds = "/tarnelle/images/fonds/";
  const Bytes justUnder = toneMp3(8.0, 300);
  const std::size_t maxBytes = justUnder.size();
  const std::size_t bound = 10 * 44100;  // ten seconds of sound
  const std::string page = "<!DOCTYPE html><html><body><h1>Down for maintenance</h1></body></html>";
  const Bytes html(page.begin(), page.end());

  std::vector<Case> cases;
  // Six slow drips first: they take every connection until they are given up.
  for (int i = 0; i < 6; ++i) cases.push_back({audio + "drip" + std::to_string(i) + ".mp3", Mode::Drip, pattern(60000, i), Then::Fails});
  const Case faults[] = {
      {audio + "absent.mp3", Mode::Normal, {}, Then::Fails},
      {audio + "truncated.mp3", Mode::Truncated, toneMp3(2.0, 500), Then::Fails},
      {audio + "stalled.mp3", Mode::Stall, pattern(60000, 1), Then::Fails},
      {audio + "huge.mp3", Mode::Normal, pattern(maxBytes + 1, 1), Then::Fails},
      {audio + "hugeChunked.mp3", Mode::Chunked, pattern(maxBytes + 1, 1), Then::Fails},
      {fonds + "absent.jpg", Mode::Normal, {}, Then::Fails},
      {audio + "bomb.mp3", Mode::Normal, audiotest::bombMp3(60), Then::IsCut},
      {audio + "maintenance.mp3", Mode::Normal, html, Then::DoesNotDecode},
      {fonds + "maintenance.jpg", Mode::Chunked, html, Then::DoesNotDecode},
      {fonds + "garbage.png", Mode::Normal, pattern(5000, 2), Then::DoesNotDecode},
  };
  cases.insert(cases.end(), std::begin(faults), std::end(faults));
  for (int i = 0; i < 8; ++i)
    cases.push_back({audio + "mini/good" + std::to_string(i) + ".mp3", i % 2 ? Mode::Chunked : Mode::Normal,
                     toneMp3(0.2 + 0.05 * i, 200 + 40 * i), Then::Arrives});
  for (int i = 0; i < 3; ++i)
    cases.push_back({fonds + "good" + std::to_string(i) + ".jpg", i % 2 ? Mode::Chunked : Mode::Normal,
                     pictest::jpeg(10 + i, 8, Bytes((10 + i) * 8 * 3, 90)), Then::Arrives});
  cases.push_back({audio + "justUnder.mp3", Mode::Normal, justUnder, Then::Arrives});
  // Refused before any request is made.
  const char* badPaths[] = {
      "", "tarnelle/audio/click.mp3", "/tarnelle/../secret", "/tarnelle/audio/..", "/tarnelle//click.mp3",
      "/tarnelle/./click.mp3", "/tarnelle/audio/", "/tarnelle/a b.mp3", "/tarnelle/a.mp3?x=1",
      "/tarnelle/%2e%2e/a.mp3", "/tarnelle/a.mp3#x", "/tarnelle\\a.mp3",
  };

  TestServer server;
  for (const Case& c : cases)
    if (!c.body.empty()) server.put(c.path, c.body, c.mode);
  platform::FetcherOptions options{server.base()};
  options.lowSpeedTimeS = 1;  // the limit itself as the game has it
  options.maxBytes = maxBytes;
  platform::CurlFetcher fetcher(options);
  platform::audio::StreamingAudio sounds(fetcher, bound);
  platform::FetchedPictures pictures(fetcher);

  auto isSound = [](const std::string& p) { return p.ends_with(".mp3"); };
  std::vector<std::shared_ptr<Recorder>> raw;
  std::vector<rt::SoundId> soundIds;
  std::vector<std::shared_ptr<rt::PictureHandle>> pictureHandles;
  for (const Case& c : cases) {
    raw.push_back(fetch(fetcher, c.path));
    soundIds.push_back(isSound(c.path) ? sounds.load(c.path) : 0);
    pictureHandles.push_back(isSound(c.path) ? nullptr : pictures.load(c.path));
  }
  std::vector<std::shared_ptr<Recorder>> refused;
  for (const char* p : badPaths) refused.push_back(fetch(fetcher, p));
  ASSERT_TRUE(fetcher.waitIdle(20000));

  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.path);
    const Recorder& r = *raw[i];
    EXPECT_EQ(r.doneCalls(), 1);
    EXPECT_FALSE(r.dataAfterDone());
    // The fetch itself: only the transport's faults fail it; a 200 is handed over whole.
    EXPECT_EQ(r.ok(), c.then != Then::Fails);
    if (c.then != Then::Fails) {
      EXPECT_EQ(r.bytes(), c.body);
    } else if (c.body.empty()) {
      EXPECT_TRUE(r.bytes().empty()) << "an error page is not handed over as the file";
    } else if (c.mode == Mode::Drip) {
      EXPECT_FALSE(r.bytes().empty()) << "it ran, and was given up";
    }
    // What the game gets of it.
    if (isSound(c.path)) {
      auto decoded = sounds.decoded(soundIds[i]);
      using State = platform::audio::DecodedSound::State;
      switch (c.then) {
        case Then::Arrives:
          EXPECT_EQ(decoded->state(), State::Complete);
          EXPECT_EQ(decoded->pcm(), decodedPcm(c.body));
          break;
        case Then::IsCut:
          EXPECT_EQ(decoded->state(), State::Complete);
          EXPECT_EQ(decoded->frames(), bound);
          break;
        case Then::Fails:
        case Then::DoesNotDecode:
          EXPECT_EQ(decoded->state(), State::Failed);
          EXPECT_EQ(decoded->frames(), 0u);
          break;
      }
    } else {
      EXPECT_EQ(pictureHandles[i]->image() != nullptr, c.then == Then::Arrives);
    }
  }
  for (const auto& r : refused) {
    EXPECT_TRUE(r->failed());
    EXPECT_EQ(r->doneCalls(), 1);
  }
  // One GET a path: the services joined the raw fetches, and refused paths never left.
  for (const Case& c : cases) EXPECT_EQ(server.gets(c.path), 1) << c.path;
  EXPECT_EQ(server.totalGets(), static_cast<int>(cases.size()));

  // Asked for again: a body that did not decode is asked of the server anew, as a failed fetch
  // is; a body that did is answered from memory.
  for (const Case& c : cases) {
    if (c.then == Then::Fails && c.mode != Mode::Normal) continue;  // no need to wait for those again
    if (isSound(c.path)) sounds.load(c.path);
    else pictures.load(c.path);
  }
  ASSERT_TRUE(fetcher.waitIdle(20000));
  for (const Case& c : cases) {
    if (c.then == Then::Fails && c.mode != Mode::Normal) continue;
    bool again = c.then == Then::Fails || c.then == Then::DoesNotDecode;
    EXPECT_EQ(server.gets(c.path), again ? 2 : 1) << c.path;
  }
}

// A transfer that goes on too long ends by its own clock, counted from its start: those that
// waited for a connection behind it still run their full time, and what is queued after them
// arrives.
TEST(NetFetch, ATransferTooLongEndsByItsOwnClockAndTheQueueGoesOn) {
  TestServer server;
  platform::FetcherOptions options{server.base()};
  options.lowSpeedLimit = 1;  // the drip is fast enough for this: only the time limit ends it
  options.transferTimeoutMs = 1000;
  options.maxConnections = 2;
  platform::CurlFetcher fetcher(options);
  std::vector<std::shared_ptr<Recorder>> drips, good;
  for (int i = 0; i < 4; ++i) {
    std::string p = "/tarnelle/audio/drip" + std::to_string(i) + ".mp3";
    server.put(p, pattern(60000, i), Mode::Drip);
    drips.push_back(fetch(fetcher, p));
  }
  for (int i = 0; i < 2; ++i) {
    std::string p = "/tarnelle/audio/mini/good" + std::to_string(i) + ".mp3";
    server.put(p, pattern(3000, 10 + i));
    good.push_back(fetch(fetcher, p));
  }
  ASSERT_TRUE(fetcher.waitIdle(20000));
  for (const auto& r : drips) {
    EXPECT_TRUE(r->failed());
    // Bytes came: it had its turn, not a clock already run out while it waited.
    EXPECT_GE(r->bytes().size(), 64u);
  }
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(good[i]->ok());
    EXPECT_EQ(good[i]->bytes(), pattern(3000, 10 + i));
  }
}

// Transfers start one at a time until the server shows it keeps its connections open; with a
// server that hangs up after every answer they stay one at a time, unless an answer takes
// longer than the fetcher's patience.
TEST(NetFetch, AServerThatHangsUpAfterEachAnswerIsAskedOneFileAtATime) {
  struct Case {
    const char* what;
    bool closeEachConnection;
    long patienceMs;
    bool oneAtATime;
  };
  const Case cases[] = {
      {"kept-alive connections", false, 10000, false},
      {"a hang-up after each answer", true, 10000, true},
      {"a hang-up after each slow answer, short patience", true, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestServer server(c.closeEachConnection);
    platform::FetcherOptions options{server.base()};
    options.maxConnections = 4;
    options.answerPatienceMs = c.patienceMs;
    platform::CurlFetcher fetcher(options);
    std::vector<std::shared_ptr<Recorder>> got;
    for (int i = 0; i < 8; ++i) {
      std::string p = "/tarnelle/audio/mini/slow" + std::to_string(i) + ".mp3";
      server.put(p, pattern(2000, 20 + i), Mode::Slow);
      got.push_back(fetch(fetcher, p));
    }
    ASSERT_TRUE(fetcher.waitIdle(20000));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(got[i]->bytes(), pattern(2000, 20 + i));
    if (c.oneAtATime)
      EXPECT_EQ(server.peakAtOnce(), 1);
    else
      EXPECT_GE(server.peakAtOnce(), 2);
    EXPECT_LE(server.peakAtOnce(), 4);
  }
}

// Throws from `data`, as a decoder out of memory would.
class ThrowingRecorder : public Recorder {
 public:
  void data(const std::uint8_t* bytes, std::size_t size) override {
    Recorder::data(bytes, size);
    throw std::bad_alloc();
  }
};

// A consumer that throws loses its own fetch, told that it failed; nothing escapes the fetch
// thread, and the other consumers of the same file, and later fetches, go on.
TEST(NetFetch, AConsumerThatThrowsLosesOnlyItsOwnFetch) {
  TestServer server;
  const std::string path = "/tarnelle/audio/sceneNuit.mp3";
  Bytes file = pattern(200000, 8);
  server.put(path, file, Mode::HalfHeld);
  platform::CurlFetcher fetcher(server.base());

  auto first = fetch(fetcher, path);
  auto throwsOnArrival = std::make_shared<ThrowingRecorder>();
  fetcher.fetch(path, throwsOnArrival);
  ASSERT_TRUE(first->waitForBytes(file.size() / 2));
  auto throwsOnJoining = std::make_shared<ThrowingRecorder>();
  fetcher.fetch(path, throwsOnJoining);
  ASSERT_TRUE(throwsOnJoining->waitForBytes(1));
  server.release();
  ASSERT_TRUE(fetcher.waitIdle(10000));
  auto throwsOnCached = std::make_shared<ThrowingRecorder>();
  fetcher.fetch(path, throwsOnCached);
  auto later = fetch(fetcher, path);
  ASSERT_TRUE(fetcher.waitIdle(10000));

  for (const auto& r : {throwsOnArrival, throwsOnJoining, throwsOnCached}) {
    EXPECT_TRUE(r->failed());
    EXPECT_EQ(r->doneCalls(), 1);
    EXPECT_EQ(r->chunks(), 1) << "nothing more after it threw";
  }
  for (const auto& r : {first, later}) {
    EXPECT_TRUE(r->ok());
    EXPECT_EQ(r->bytes(), file);
  }
  EXPECT_EQ(server.gets(path), 1);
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

// A consumer's gathering: a file given whole in one shared piece is held, not copied; whatever
// comes after it, or in pieces from the start, is joined in order.
TEST(GatheredBytes, HoldsAWholePieceAndJoinsWhatComesInPieces) {
  using Piece = platform::FetchedPiece;
  const auto piece = [](std::vector<std::uint8_t> v) { return std::make_shared<const std::vector<std::uint8_t>>(v); };
  const Piece first = piece({1, 2, 3});
  struct Case {
    const char* name;
    std::vector<std::variant<Piece, std::vector<std::uint8_t>>> given;
    std::vector<std::uint8_t> gathered;
    bool held;  // the first piece itself, in place
  } cases[] = {
      {"one shared piece", {first}, {1, 2, 3}, true},
      {"a shared piece, then bytes", {first, std::vector<std::uint8_t>{4}}, {1, 2, 3, 4}, false},
      {"a shared piece, then another", {first, piece({4, 5})}, {1, 2, 3, 4, 5}, false},
      {"bytes, then a shared piece", {std::vector<std::uint8_t>{9}, first}, {9, 1, 2, 3}, false},
      {"bytes only", {std::vector<std::uint8_t>{7, 8}}, {7, 8}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::GatheredBytes g;
    for (const auto& given : c.given) {
      if (const Piece* p = std::get_if<Piece>(&given))
        g.add(*p);
      else
        g.add(std::get<std::vector<std::uint8_t>>(given).data(), std::get<std::vector<std::uint8_t>>(given).size());
    }
    EXPECT_EQ(std::vector<std::uint8_t>(g.data(), g.data() + g.size()), c.gathered);
    EXPECT_EQ(g.whole() == first, c.held);
    EXPECT_EQ(g.data() == first->data(), c.held);
    EXPECT_EQ(*first, (std::vector<std::uint8_t>{1, 2, 3}));  // what is held is never written
    g.clear();
    EXPECT_EQ(g.size(), 0u);
    EXPECT_FALSE(g.whole());
  }
}

}  // namespace
