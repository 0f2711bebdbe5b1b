// From the bank's frame to every one of its 24 files fetched and decoded, through the game's
// own sound service (one transfer per file, decoded as bytes arrive), against the 101 cues'
// URLs fetched and decoded one after another. Real placeholder MP3s from a local HTTP server.
// Reports; asserts nothing.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "game/flow/sound_bank.h"
#include "platform/audio/decoded_sound.h"
#include "platform/audio/streaming_audio.h"
#include "platform/net/curl_fetcher.h"
#include "tools/placeholder_sounds.h"

namespace {

class Mp3Server {
 public:
  Mp3Server() {
    for (const auto& row : game::soundBankRows()) {
      std::string p(row.path);
      if (!files_.count(p)) {
        auto mp3 = tools::placeholderMp3(row.path);
        files_[p] = std::string(mp3.begin(), mp3.end());
      }
    }
    server_.new_task_queue = [] { return new httplib::ThreadPool(32); };
    server_.set_tcp_nodelay(true);
    server_.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      ++gets;
      auto it = files_.find(req.path);
      if (it == files_.end()) {
        res.status = 404;
        return;
      }
      res.set_content(it->second, "audio/mpeg");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Mp3Server() {
    server_.stop();
    thread_.join();
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::atomic<long> gets{0};

 private:
  std::map<std::string, std::string> files_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

Mp3Server& server() {
  static Mp3Server s;
  return s;
}

// What frame 211 does: 101 sound objects at once, then nothing until all have arrived.
void BM_BankThroughTheSoundService(benchmark::State& state) {
  Mp3Server& s = server();
  long before = s.gets;
  for (auto _ : state) {
    platform::CurlFetcher fetcher(s.base());
    platform::audio::StreamingAudio audio(fetcher);
    std::vector<rt::SoundId> ids;
    for (const auto& row : game::soundBankRows()) ids.push_back(audio.load(std::string(row.path)));
    if (!fetcher.waitIdle(60000)) state.SkipWithError("fetches did not finish");
    for (rt::SoundId id : ids)
      if (audio.decoded(id)->state() != platform::audio::DecodedSound::State::Complete)
        state.SkipWithError("a file did not decode");
  }
  state.counters["GETs"] = static_cast<double>(s.gets - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BankThroughTheSoundService)->Unit(benchmark::kMillisecond)->UseRealTime();

std::size_t keep(char* data, std::size_t size, std::size_t n, void* user) {
  static_cast<std::string*>(user)->append(data, size * n);
  return size * n;
}

// The plain way: each cue's URL fetched in turn, then decoded.
void BM_BankOneAfterAnother(benchmark::State& state) {
  Mp3Server& s = server();
  long before = s.gets;
  for (auto _ : state) {
    CURL* e = curl_easy_init();
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &keep);
    for (const auto& row : game::soundBankRows()) {
      std::string body;
      std::string url = s.base() + std::string(row.path);
      curl_easy_setopt(e, CURLOPT_URL, url.c_str());
      curl_easy_setopt(e, CURLOPT_WRITEDATA, &body);
      if (curl_easy_perform(e) != CURLE_OK) state.SkipWithError("a fetch failed");
      platform::audio::DecodedSound sound;
      sound.feed(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
      sound.finish(true);
      benchmark::DoNotOptimize(sound.frames());
    }
    curl_easy_cleanup(e);
  }
  state.counters["GETs"] = static_cast<double>(s.gets - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BankOneAfterAnother)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
