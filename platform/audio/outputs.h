#pragma once
// Where the mixer's samples go: the sound device, or nothing / a WAV file pulled per frame tick.
#include <cstddef>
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

/// The frames that make up each frame tick: over 24 ticks, exactly one second.
class TickFrames {
 public:
  static constexpr int kTicksPerSecond = 24;
  /// The frames of the next tick.
  std::size_t next() {
    const std::uint64_t end = ++ticks_ * kOutputRate / kTicksPerSecond;
    const std::size_t frames = static_cast<std::size_t>(end - counted_);
    counted_ = end;
    return frames;
  }
  std::uint64_t counted() const { return counted_; }

 private:
  std::uint64_t ticks_ = 0;
  std::uint64_t counted_ = 0;
};

/// On every tick, 1/24 s of the mixer: pulled into a 16-bit stereo WAV file, or, when there is
/// no file, only advanced (nothing listens, so nothing is mixed).
class HeadlessOutput : public AudioOutput {
 public:
  static constexpr int kTicksPerSecond = TickFrames::kTicksPerSecond;
  /// The file is written in pieces of 256 KiB: a write costs a system call, which on a
  /// virtual machine is dear, so few of them; and a piece still stays in a core's own cache
  /// between two writes.
  static constexpr std::size_t kWriteSamples = std::size_t{128} << 10;

  /// `wavPath` empty: nothing is written. A file that cannot be written is reported on
  /// standard error once and the run goes on without it.
  explicit HeadlessOutput(Mixer& mixer, const std::string& wavPath = {});
  ~HeadlessOutput() override;
  HeadlessOutput(const HeadlessOutput&) = delete;
  HeadlessOutput& operator=(const HeadlessOutput&) = delete;
  void tick() override;
  bool writing() const { return file_ != nullptr; }
  /// Frames the voices have advanced by, pulled or not.
  std::uint64_t framesPulled() const { return frames_.counted(); }

 private:
  void writeHeader();
  void flush();

  Mixer& mixer_;
  std::FILE* file_ = nullptr;
  TickFrames frames_;
  std::uint64_t written_ = 0;  // frames in the file
  std::vector<std::int16_t> pcm16_;  // written out in large pieces
  std::size_t pending_ = 0;          // samples of pcm16_ not yet written
};

/// The sound device through SDL2's audio callback. Without a device the game goes on silent,
/// its voices advanced at the frame rate.
class DeviceOutput : public AudioOutput {
 public:
  explicit DeviceOutput(Mixer& mixer);
  ~DeviceOutput() override;
  DeviceOutput(const DeviceOutput&) = delete;
  DeviceOutput& operator=(const DeviceOutput&) = delete;
  bool open() const { return device_ != 0; }
  void tick() override;

 private:
  static void callback(void* mixer, std::uint8_t* stream, int bytes);
  Mixer& mixer_;
  bool subsystem_ = false;
  std::uint32_t device_ = 0;
  TickFrames frames_;
};

}  // namespace platform::audio
