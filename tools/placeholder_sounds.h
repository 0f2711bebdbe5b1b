#pragma once
// The placeholder sounds: made from each file's name alone, the same bytes on every build.
#include <cstdint>
#include <string_view>
#include <vector>

namespace tools {

/// Encodes interleaved float samples (`channels` 1 or 2) as an MP3 with its info tag at the
/// start, so that a gapless decoder gives back exactly as many samples as went in.
std::vector<std::uint8_t> encodeMp3(const std::vector<float>& samples, int rate, int channels);

/// The placeholder's samples for a sound file path: 44100 Hz stereo, interleaved. Effects
/// ("/tarnelle/audio/mini/" and the click) are short and fade out; the other long sounds are
/// loops a few seconds long whose end joins their start.
std::vector<float> placeholderSamples(std::string_view path);
bool isLoopSound(std::string_view path);

/// The MP3 file for the path.
std::vector<std::uint8_t> placeholderMp3(std::string_view path);

}  // namespace tools
