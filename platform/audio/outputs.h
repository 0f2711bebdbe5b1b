#pragma once
// Where the mixer's samples go: the sound device, or nothing / a WAV file pulled per frame tick.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"

namespace platform::audio {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  /// Called once per frame tick by the service.
  virtual void tick() {}
};

/// Pulls 1/24 s of the mixer on every tick, into nothing or into a 16-bit stereo WAV file.
/// Over 24 ticks exactly one second of samples is pulled.
class HeadlessOutput : public AudioOutput {
 public:
  static constexpr int kTicksPerSecond = 24;

  /// `wavPath` empty: the samples are dropped. A file that cannot be written is reported on
  /// standard error once and the run goes on without it.
  explicit HeadlessOutput(Mixer& mixer, const std::string& wavPath = {});
  ~HeadlessOutput() override;
  void tick() override;
  bool writing() const { return file_ != nullptr; }
  std::uint64_t framesPulled() const { return pulled_; }

 private:
  void writeHeader();

  Mixer& mixer_;
  std::FILE* file_ = nullptr;
  std::uint64_t ticks_ = 0;
  std::uint64_t pulled_ = 0;
  std::uint64_t written_ = 0;  // frames in the file
  std::vector<float> buffer_;
  std::vector<std::int16_t> pcm16_;
};

/// The sound device through SDL2's audio callback. Without a device the game goes on silent.
class DeviceOutput : public AudioOutput {
 public:
  explicit DeviceOutput(Mixer& mixer);
  ~DeviceOutput() override;
  DeviceOutput(const DeviceOutput&) = delete;
  DeviceOutput& operator=(const DeviceOutput&) = delete;
  bool open() const { return device_ != 0; }

 private:
  static void callback(void* mixer, std::uint8_t* stream, int bytes);
  Mixer& mixer_;
  bool subsystem_ = false;
  std::uint32_t device_ = 0;
};

}  // namespace platform::audio
