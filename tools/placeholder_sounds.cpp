/*
 * Turns a sound's path into audio samples and then into an MP3 held in memory. The path's
 * characters seed a small random generator, and the path's form decides whether a seamless loop or
 * a fading effect is built. That one generator is passed along by reference, so the order and
 * number of draws are part of the result: adding or moving one changes the sounds. The samples are
 * interleaved stereo floats, which the encoder rounds to 16 bits and feeds to LAME in chunks.
 */
#include "tools/placeholder_sounds.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>

namespace tools {

namespace {
constexpr int kRate = 44100;
constexpr double kTwoPi = 2 * std::numbers::pi;

// A fixed generator: the same path always gives the same sound.
struct Lcg {
  std::uint32_t state;
  explicit Lcg(std::string_view seed) : state(2166136261u) {
    for (char c : seed) state = (state ^ static_cast<std::uint8_t>(c)) * 16777619u;
  }
  std::uint32_t next() { return state = state * 1664525u + 1013904223u; }
  // Drops the low eight bits, which repeat soonest in a generator that wraps at 32 bits; the
  // largest result is 16777215/16777216, so 1 never comes out.
  double unit() { return (next() >> 8) / double(1 << 24); }  // [0, 1)
};

// Loops: only partials with a whole number of cycles over the loop, so the end meets the start.
std::vector<float> loopSamples(std::string_view path, Lcg& rng) {
  const int seconds = 2 + static_cast<int>(rng.next() % 3);
  const std::size_t frames = static_cast<std::size_t>(seconds) * kRate;
  const bool noisy = rng.next() % 2;  // wind, water: many partials; music: a chord
  struct Partial { double cyclesL, cyclesR, amp, phase; };
  std::vector<Partial> partials;
  if (noisy) {
    for (int i = 0; i < 48; ++i) {
      double hz = 150 + rng.unit() * 2500;
      // Rounding to whole cycles closes the loop: 200.3 Hz over 3 seconds is 600.9, stored as 601
      // on the left and 603 on the right. The slight detuning makes the two channels drift apart.
      partials.push_back({std::round(hz * seconds), std::round(hz * seconds * 1.003), 0.012,
                          rng.unit() * kTwoPi});
    }
  } else {
    double root = 110 + rng.next() % 220;
    for (double ratio : {1.0, 1.25, 1.5, 2.0})
      partials.push_back({std::round(root * ratio * seconds), std::round(root * ratio * seconds), 0.07,
                          rng.unit() * kTwoPi});
  }
  const double wobble = 1 + rng.next() % 4;  // amplitude cycles per loop
  // Each partial turns as a unit phasor; renormalised now and then so that it keeps its size.
  struct Rotor { double re, im, stepRe, stepIm; };
  std::vector<Rotor> rl, rr;
  for (const auto& p : partials) {
    // The step is the angle turned per frame, so after all the frames a rotor is back at its
    // starting phase, and the sample loop needs no sine call for each partial.
    rl.push_back({std::cos(p.phase), std::sin(p.phase), std::cos(kTwoPi * p.cyclesL / frames),
                  std::sin(kTwoPi * p.cyclesL / frames)});
    rr.push_back({std::cos(p.phase), std::sin(p.phase), std::cos(kTwoPi * p.cyclesR / frames),
                  std::sin(kTwoPi * p.cyclesR / frames)});
  }
  auto turn = [](Rotor& r) {
    double re = r.re * r.stepRe - r.im * r.stepIm;
    r.im = r.re * r.stepIm + r.im * r.stepRe;
    r.re = re;
  };
  std::vector<float> out(frames * 2);
  for (std::size_t n = 0; n < frames; ++n) {
    double t = double(n) / frames;  // 0..1 over the loop
    // Swings between 0.5 and 1, and wobble is whole so that the envelope joins too. The 48 noisy
    // partials sum to at most 0.576 and the chord to 0.28, so neither clips.
    double env = 0.75 + 0.25 * std::sin(kTwoPi * wobble * t);
    double l = 0, r = 0;
    for (std::size_t i = 0; i < partials.size(); ++i) {
      l += partials[i].amp * rl[i].im;
      r += partials[i].amp * rr[i].im;
      turn(rl[i]);
      turn(rr[i]);
      if (n % 4096 == 4095)
        for (Rotor* x : {&rl[i], &rr[i]}) {
          double m = std::hypot(x->re, x->im);
          x->re /= m;
          x->im /= m;
        }
    }
    out[2 * n] = static_cast<float>(l * env);
    out[2 * n + 1] = static_cast<float>(r * env);
  }
  return out;
}

// Effects: a tone or a noise burst under a quick attack and a decay to silence.
std::vector<float> effectSamples(std::string_view path, Lcg& rng) {
  const bool click = path.ends_with("/click.mp3");
  const double seconds = click ? 0.06 : 0.12 + rng.unit() * 0.6;
  const std::size_t frames = static_cast<std::size_t>(seconds * kRate);
  const bool noise = !click && rng.next() % 2;
  const double hz = click ? 1800 : 200 + rng.unit() * 1400;
  const double chirp = (rng.unit() - 0.5) * hz;  // tone glides by up to half its pitch
  std::vector<float> out(frames * 2);
  double low = 0, phase = 0;
  const double smooth = 0.05 + rng.unit() * 0.5;  // noise colour
  for (std::size_t n = 0; n < frames; ++n) {
    double t = double(n) / frames;
    // The ramp lasts 0.004 * 44100, about 176 frames, and starts at zero so the sound opens
    // without a jump. The squared decay is down to a quarter halfway through.
    double attack = std::min(1.0, double(n) / (0.004 * kRate));
    double env = attack * std::pow(1 - t, 2.0);
    double s;
    if (noise) {
      low += smooth * ((rng.unit() * 2 - 1) - low);
      s = low * 1.5;
    } else {
      // Phase is summed step by step so that the gliding pitch never makes the wave jump.
      phase += kTwoPi * (hz + chirp * t) / kRate;
      s = std::sin(phase);
    }
    float v = static_cast<float>(0.35 * env * s);
    out[2 * n] = v;
    out[2 * n + 1] = v;
  }
  return out;
}

std::int16_t to16(float v) {
  // Clamps first, since a value past full scale would not fit 16 bits; 1 gives 32767 and -1 gives
  // -32767.
  return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
}
}  // namespace

bool isLoopSound(std::string_view path) {
  return path.find("/audio/mini/") == std::string_view::npos && !path.ends_with("/click.mp3");
}

std::vector<float> placeholderSamples(std::string_view path) {
  Lcg rng(path);
  return isLoopSound(path) ? loopSamples(path, rng) : effectSamples(path, rng);
}

std::vector<std::uint8_t> placeholderMp3(std::string_view path) {
  return encodeMp3(placeholderSamples(path), kRate, 2);
}

std::vector<std::uint8_t> encodeMp3(const std::vector<float>& samples, int rate, int channels) {
  if (channels != 1 && channels != 2) throw std::invalid_argument("mp3: 1 or 2 channels");
  lame_global_flags* gf = lame_init();
  if (!gf) throw std::runtime_error("lame_init failed");
  lame_set_in_samplerate(gf, rate);
  lame_set_out_samplerate(gf, rate);
  lame_set_num_channels(gf, channels);
  lame_set_mode(gf, channels == 1 ? MONO : JOINT_STEREO);
  lame_set_brate(gf, channels == 1 ? 64 : 128);
  lame_set_quality(gf, 5);
  // The info tag carries the encoder delay and padding: what gapless decoding trims.
  lame_set_bWriteVbrTag(gf, 1);
  // Keeps LAME from putting an ID3 tag in front, so that the frame reserved for the info tag
  // starts at byte 0.
  lame_set_write_id3tag_automatic(gf, 0);
  if (lame_init_params(gf) < 0) {
    lame_close(gf);
    throw std::runtime_error("lame_init_params failed");
  }
  // Division drops an incomplete last frame: 5 stereo values make 2 frames.
  const std::size_t frames = samples.size() / channels;
  std::vector<std::int16_t> pcm(frames * channels);
  std::transform(samples.begin(), samples.begin() + pcm.size(), pcm.begin(), to16);

  std::vector<std::uint8_t> out;
  // LAME's worst case for one chunk, 1.25 bytes per frame plus 7200, here 12320; the flush reuses
  // the same buffer.
  std::vector<unsigned char> buffer(1.25 * 4096 + 7200);
  constexpr std::size_t kChunk = 4096;
  for (std::size_t at = 0; at < frames; at += kChunk) {
    int n = static_cast<int>(std::min(kChunk, frames - at));
    int got;
    if (channels == 2) {
      got = lame_encode_buffer_interleaved(gf, pcm.data() + at * 2, n, buffer.data(),
                                           static_cast<int>(buffer.size()));
    } else {
      got = lame_encode_buffer(gf, pcm.data() + at, nullptr, n, buffer.data(),
                               static_cast<int>(buffer.size()));
    }
    if (got < 0) {
      lame_close(gf);
      throw std::runtime_error("lame_encode_buffer failed");
    }
    out.insert(out.end(), buffer.begin(), buffer.begin() + got);
  }
  int got = lame_encode_flush(gf, buffer.data(), static_cast<int>(buffer.size()));
  if (got > 0) out.insert(out.end(), buffer.begin(), buffer.begin() + got);
  // The first frame was kept free for the tag, now that the lengths are known.
  unsigned char tag[2880];
  // Has to follow the flush, which settles the totals, and come before lame_close, which frees the
  // encoder. The tag overwrites the reserved frame in place, so the file's length stays the same.
  std::size_t tagSize = lame_get_lametag_frame(gf, tag, sizeof tag);
  if (tagSize > 0 && tagSize <= out.size()) std::memcpy(out.data(), tag, tagSize);
  lame_close(gf);
  return out;
}

}  // namespace tools
