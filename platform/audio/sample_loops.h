#pragma once
// The mixer's loops over samples: no branch or lock per sample, in vector registers (AVX2
// where the processor has it, SSE2 on any other x86-64, plain loops elsewhere).
#include <cstddef>
#include <cstdint>

namespace platform::audio {

/// What one step of a stored 16-bit sample is worth in the mixer's floats.
inline constexpr float kFromPcm16 = 1.f / 32767.f;
/// out[i] += in[i] * kFromPcm16: a decoded sound, kept in 16 bits, added to a mix.
void addPcm16(float* out, const std::int16_t* in, std::size_t n);
/// out[i] = the sum of in[k][i] for every k < count, held to [-32767, 32767]: decoded sounds
/// mixed straight into 16 bits, the numbers `toPcm16` gives for the same sum in floats.
void mixPcm16(const std::int16_t* const* in, std::size_t count, std::int16_t* out, std::size_t n);
/// Clamps to [-1, 1]; a NaN becomes -1.
void clampSamples(float* samples, std::size_t n);
/// Clamped as above, then to 16 bits: rounded half away from zero, as std::lround does.
void toPcm16(const float* in, std::int16_t* out, std::size_t n);

}  // namespace platform::audio
