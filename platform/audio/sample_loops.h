#pragma once
// The mixer's loops over samples: no branch or lock per sample, in vector registers (AVX2
// where the processor has it, SSE2 on any other x86-64, plain loops elsewhere).
#include <cstddef>
#include <cstdint>

namespace platform::audio {

/// out[i] += in[i]. The two must not overlap.
void addSamples(float* out, const float* in, std::size_t n);
/// Clamps to [-1, 1]; a NaN becomes -1.
void clampSamples(float* samples, std::size_t n);
/// Clamped as above, then to 16 bits: rounded half away from zero, as std::lround does.
void toPcm16(const float* in, std::int16_t* out, std::size_t n);

}  // namespace platform::audio
