#pragma once
// Helpers of the sound tests: a fetcher that hands out bytes when the test says so, test
// tones, and reading back the headless output's WAV file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/fetch.h"

namespace audiotest {

/// Keeps every fetch open until the test delivers its bytes.
class FakeFetcher : public platform::Fetcher {
 public:
  void fetch(const std::string& path, std::shared_ptr<platform::FetchConsumer> consumer) override {
    requests.push_back(path);
    open_[path].push_back(std::move(consumer));
  }
  bool waitIdle(int) override { return open_.empty(); }
  void forget(const std::string& path) override {
    forgotten.push_back(path);
    if (onForget) onForget(path);
  }

  /// Hands `bytes` to every open fetch of the path, `chunk` bytes a call.
  void deliver(const std::string& path, const std::vector<std::uint8_t>& bytes,
               std::size_t chunk = SIZE_MAX, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    to = std::min(to, bytes.size());
    for (auto& c : open_[path])
      for (std::size_t at = from; at < to; at += chunk) c->data(bytes.data() + at, std::min(chunk, to - at));
  }
  void finish(const std::string& path, bool ok = true) {
    auto it = open_.find(path);
    if (it == open_.end()) return;
    for (auto& c : it->second) c->done(ok);
    open_.erase(it);
  }
  void serve(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    deliver(path, bytes);
    finish(path);
  }

  std::vector<std::string> requests;
  std::vector<std::string> forgotten;
  std::function<void(const std::string&)> onForget;

 private:
  std::map<std::string, std::vector<std::shared_ptr<platform::FetchConsumer>>> open_;
};

/// A decode bomb: a valid MP3 stream at the lowest rate there is (MPEG 2.5, 8000 Hz, mono,
/// 8 kbit/s), silent, with no tag to say how long it is. Each 72-byte frame stands for 72 ms,
/// some 25 KB once decoded to the output format.
inline std::vector<std::uint8_t> bombMp3(double seconds) {
  constexpr std::size_t kFrameBytes = 72;
  const auto frames = static_cast<std::size_t>(seconds / 0.072) + 1;
  std::vector<std::uint8_t> out(frames * kFrameBytes, 0);
  for (std::size_t f = 0; f < frames; ++f) {
    std::uint8_t* h = out.data() + f * kFrameBytes;
    // sync, MPEG 2.5, layer III, no CRC | 8 kbit/s, 8000 Hz | mono; side info and data all zero
    h[0] = 0xFF, h[1] = 0xE3, h[2] = 0x18, h[3] = 0xC0;
  }
  return out;
}

/// A sine at `amp`, interleaved, with a short fade at both ends.
inline std::vector<float> tone(std::size_t frames, double hz, double amp, int rate = 44100,
                               int channels = 2) {
  std::vector<float> out(frames * channels);
  for (std::size_t n = 0; n < frames; ++n) {
    double fade = std::min({1.0, n / 200.0, (frames - n) / 200.0});
    float v = static_cast<float>(amp * fade * std::sin(2 * std::numbers::pi * hz * n / rate));
    for (int c = 0; c < channels; ++c) out[n * channels + c] = v;
  }
  return out;
}

/// The samples of a 16-bit WAV file as the headless output writes it.
inline std::vector<std::int16_t> readWav(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> out;
  if (bytes.size() < 44) return out;
  std::uint32_t size;
  std::memcpy(&size, bytes.data() + 40, 4);
  out.resize(std::min<std::size_t>(size, bytes.size() - 44) / 2);
  std::memcpy(out.data(), bytes.data() + 44, out.size() * 2);
  return out;
}

inline std::int16_t to16(float v) {
  return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
}

/// A fresh temporary file name, removed at the end of its scope.
struct TempFile {
  std::filesystem::path path;
  explicit TempFile(const std::string& name)
      : path(std::filesystem::temp_directory_path() /
             (name + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".wav")) {}
  ~TempFile() { std::filesystem::remove(path); }
};

}  // namespace audiotest
