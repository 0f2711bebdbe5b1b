/*
 * Carries the mixer's sound out, either on the game's ticks or on SDL's audio thread. Without a
 * device, each tick takes its share of frames and either skips the voices ahead or appends 16-bit
 * samples to a buffer that is flushed to a WAV file when full. With a device open, SDL's callback
 * pulls floats instead and ticks do nothing. Both outputs borrow the mixer, which must outlive
 * them.
 */
#include "platform/audio/outputs.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <iostream>

#include "platform/audio/sample_loops.h"

namespace platform::audio {

namespace {
void put16(std::FILE* f, std::uint16_t v) {
  std::uint8_t b[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
  std::fwrite(b, 1, 2, f);
}
void put32(std::FILE* f, std::uint32_t v) {
  put16(f, static_cast<std::uint16_t>(v));
  put16(f, static_cast<std::uint16_t>(v >> 16));
}
}  // namespace

HeadlessOutput::HeadlessOutput(Mixer& mixer, const std::string& wavPath) : mixer_(mixer) {
  if (wavPath.empty()) return;
  file_ = std::fopen(wavPath.c_str(), "wb");
  if (!file_) {
    std::cerr << "cannot write the sound output " << wavPath << "; going on without it\n";
    return;
  }
  writeHeader();
}

HeadlessOutput::~HeadlessOutput() {
  if (!file_) return;
  // written_ already counts the frames still in the buffer, so they must reach the file for the
  // final sizes to hold.
  flush();
  writeHeader();
  std::fclose(file_);
}

// Written first with the sizes so far, again at the end with the final ones.
void HeadlessOutput::writeHeader() {
  const std::uint32_t bytes = static_cast<std::uint32_t>(written_ * kOutputChannels * 2);
  std::fseek(file_, 0, SEEK_SET);
  std::fwrite("RIFF", 1, 4, file_);
  // Everything after this field: 4 bytes of "WAVE", 24 of the format chunk, 8 of the data chunk's
  // head, then the samples.
  put32(file_, 36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, file_);
  put32(file_, 16);
  put16(file_, 1);  // integer PCM
  put16(file_, kOutputChannels);
  put32(file_, kOutputRate);
  put32(file_, kOutputRate * kOutputChannels * 2);
  put16(file_, kOutputChannels * 2);
  put16(file_, 16);
  std::fwrite("data", 1, 4, file_);
  put32(file_, bytes);
  std::fseek(file_, 0, SEEK_END);
}

void HeadlessOutput::tick() {
  const std::size_t frames = frames_.next();
  if (!file_) {
    mixer_.skip(frames);
    return;
  }
  const std::size_t samples = frames * kOutputChannels;
  // On the first tick the buffer is empty, so nothing is flushed and it grows to at least
  // kWriteSamples. Flushing first also means that no pending samples are there when it is resized.
  if (pending_ + samples > pcm16_.size()) {
    flush();
    if (samples > pcm16_.size()) pcm16_.resize(std::max(samples, kWriteSamples));
  }
  mixer_.pullPcm16(pcm16_.data() + pending_, frames);
  pending_ += samples;
  written_ += frames;
}

// Little-endian hosts only, as the WAV format is.
void HeadlessOutput::flush() {
  if (pending_ > 0) std::fwrite(pcm16_.data(), sizeof(std::int16_t), pending_, file_);
  pending_ = 0;
}

DeviceOutput::DeviceOutput(Mixer& mixer) : mixer_(mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::cerr << "no sound: " << SDL_GetError() << "\n";
    return;
  }
  // Kept apart from device_, so that the destructor shuts the subsystem down even when opening the
  // device fails.
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = kOutputRate;
  want.format = AUDIO_F32SYS;
  want.channels = kOutputChannels;
  want.samples = 1024;
  want.callback = &DeviceOutput::callback;
  want.userdata = &mixer_;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    std::cerr << "no sound device: " << SDL_GetError() << "\n";
    return;
  }
  // SDL opens a device paused; the callback starts asking for samples here.
  SDL_PauseAudioDevice(device_, 0);
}

DeviceOutput::~DeviceOutput() {
  // Closing comes first: it ends the callbacks that use the mixer.
  if (device_) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DeviceOutput::tick() {
  if (!device_) mixer_.skip(frames_.next());  // no device: the voices still run their course
}

void DeviceOutput::callback(void* mixer, std::uint8_t* stream, int bytes) {
  static_cast<Mixer*>(mixer)->pull(reinterpret_cast<float*>(stream),
                                   static_cast<std::size_t>(bytes) / (sizeof(float) * kOutputChannels));
}

}  // namespace platform::audio
