#include "platform/audio/sample_loops.h"

#include <cmath>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TARNELLE_X86 1
#endif

namespace platform::audio {

namespace {
// The arithmetic of every loop, one sample at a time: the vector forms below do the same, and
// finish what is left over.
inline float clamped(float v) {
  v = v > -1.f ? v : -1.f;  // the max and min instructions' own rule: a NaN gives the bound
  return v < 1.f ? v : 1.f;
}

// Adding the float just below a half, away from zero, then truncating rounds exactly as
// std::lround does (checked for every float in [-1, 1]); with a half itself, a value just below
// one half would round up.
constexpr float kJustBelowHalf = 0.49999997f;
static_assert(kJustBelowHalf < 0.5f && kJustBelowHalf + 0x1p-25f == 0.5f);

inline std::int16_t rounded16(float sample) {
  const float v = clamped(sample) * 32767.f;
  return static_cast<std::int16_t>(static_cast<std::int32_t>(v + std::copysign(kJustBelowHalf, v)));
}

inline std::int16_t held16(std::int32_t v) {
  return static_cast<std::int16_t>(v < -32767 ? -32767 : v > 32767 ? 32767 : v);
}

inline void mixFrom(std::size_t i, const std::int16_t* const* in, std::size_t count, std::int16_t* out,
                    std::size_t n) {
  for (; i < n; ++i) {
    std::int32_t sum = 0;
    for (std::size_t k = 0; k < count; ++k) sum += in[k][i];
    out[i] = held16(sum);
  }
}

#if TARNELLE_X86
// Eight samples at a time where the processor has AVX2, four (SSE2, which every x86-64 has)
// elsewhere. GCC does not turn the comparisons above into max and min, so they are spelt out.
#define AVX2 __attribute__((target("avx2")))

AVX2 inline __m256 clamp8(__m256 x) {
  return _mm256_min_ps(_mm256_max_ps(x, _mm256_set1_ps(-1.f)), _mm256_set1_ps(1.f));
}

AVX2 inline __m256i round8(__m256 x) {
  const __m256 v = _mm256_mul_ps(clamp8(x), _mm256_set1_ps(32767.f));
  const __m256 half = _mm256_or_ps(_mm256_and_ps(v, _mm256_set1_ps(-0.f)), _mm256_set1_ps(kJustBelowHalf));
  return _mm256_cvttps_epi32(_mm256_add_ps(v, half));
}

AVX2 void addPcm16Avx2(float* __restrict out, const std::int16_t* __restrict in, std::size_t n) {
  const __m256 scale = _mm256_set1_ps(kFromPcm16);
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i wide = _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)));
    _mm256_storeu_ps(out + i, _mm256_add_ps(_mm256_loadu_ps(out + i), _mm256_mul_ps(_mm256_cvtepi32_ps(wide), scale)));
  }
  for (; i < n; ++i) out[i] += static_cast<float>(in[i]) * kFromPcm16;
}

// Sixteen samples of every source summed in registers: two sources at a time interleaved and
// multiplied-and-added by one, which adds each pair in 32 bits; the signed pack then puts the
// halves back in order.
AVX2 void mixWholeAvx2(const std::int16_t* const* in, std::size_t count, std::int16_t* out, std::size_t n) {
  const __m256i one = _mm256_set1_epi16(1), low = _mm256_set1_epi16(-32767), zero = _mm256_setzero_si256();
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    __m256i lo = zero, hi = zero;
    std::size_t k = 0;
    for (; k + 2 <= count; k += 2) {
      const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in[k] + i));
      const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in[k + 1] + i));
      lo = _mm256_add_epi32(lo, _mm256_madd_epi16(_mm256_unpacklo_epi16(a, b), one));
      hi = _mm256_add_epi32(hi, _mm256_madd_epi16(_mm256_unpackhi_epi16(a, b), one));
    }
    if (k < count) {
      const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in[k] + i));
      lo = _mm256_add_epi32(lo, _mm256_madd_epi16(_mm256_unpacklo_epi16(a, zero), one));
      hi = _mm256_add_epi32(hi, _mm256_madd_epi16(_mm256_unpackhi_epi16(a, zero), one));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_max_epi16(_mm256_packs_epi32(lo, hi), low));
  }
  mixFrom(i, in, count, out, n);
}

AVX2 void clampAvx2(float* samples, std::size_t n) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) _mm256_storeu_ps(samples + i, clamp8(_mm256_loadu_ps(samples + i)));
  for (; i < n; ++i) samples[i] = clamped(samples[i]);
}

AVX2 void toPcm16Avx2(const float* in, std::int16_t* out, std::size_t n) {
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m256i a = round8(_mm256_loadu_ps(in + i)), b = round8(_mm256_loadu_ps(in + i + 8));
    // Packing works within each half of the register: put the quarters back in order.
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packs_epi32(a, b), 0xD8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), packed);
  }
  for (; i < n; ++i) out[i] = rounded16(in[i]);
}

inline __m128 clamp4(__m128 x) { return _mm_min_ps(_mm_max_ps(x, _mm_set1_ps(-1.f)), _mm_set1_ps(1.f)); }

inline __m128i round4(__m128 x) {
  const __m128 v = _mm_mul_ps(clamp4(x), _mm_set1_ps(32767.f));
  const __m128 half = _mm_or_ps(_mm_and_ps(v, _mm_set1_ps(-0.f)), _mm_set1_ps(kJustBelowHalf));
  return _mm_cvttps_epi32(_mm_add_ps(v, half));
}

void addPcm16Sse2(float* __restrict out, const std::int16_t* __restrict in, std::size_t n) {
  const __m128 scale = _mm_set1_ps(kFromPcm16);
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    // Each 16-bit sample into the top of a 32-bit lane, then shifted down with its sign.
    const __m128 lo = _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpacklo_epi16(v, v), 16));
    const __m128 hi = _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpackhi_epi16(v, v), 16));
    _mm_storeu_ps(out + i, _mm_add_ps(_mm_loadu_ps(out + i), _mm_mul_ps(lo, scale)));
    _mm_storeu_ps(out + i + 4, _mm_add_ps(_mm_loadu_ps(out + i + 4), _mm_mul_ps(hi, scale)));
  }
  for (; i < n; ++i) out[i] += static_cast<float>(in[i]) * kFromPcm16;
}

void mixWholeSse2(const std::int16_t* const* in, std::size_t count, std::int16_t* out, std::size_t n) {
  const __m128i one = _mm_set1_epi16(1), low = _mm_set1_epi16(-32767), zero = _mm_setzero_si128();
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    __m128i lo = zero, hi = zero;
    std::size_t k = 0;
    for (; k + 2 <= count; k += 2) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in[k] + i));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in[k + 1] + i));
      lo = _mm_add_epi32(lo, _mm_madd_epi16(_mm_unpacklo_epi16(a, b), one));
      hi = _mm_add_epi32(hi, _mm_madd_epi16(_mm_unpackhi_epi16(a, b), one));
    }
    if (k < count) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in[k] + i));
      lo = _mm_add_epi32(lo, _mm_madd_epi16(_mm_unpacklo_epi16(a, zero), one));
      hi = _mm_add_epi32(hi, _mm_madd_epi16(_mm_unpackhi_epi16(a, zero), one));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_max_epi16(_mm_packs_epi32(lo, hi), low));
  }
  mixFrom(i, in, count, out, n);
}

void clampSse2(float* samples, std::size_t n) {
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) _mm_storeu_ps(samples + i, clamp4(_mm_loadu_ps(samples + i)));
  for (; i < n; ++i) samples[i] = clamped(samples[i]);
}

void toPcm16Sse2(const float* in, std::int16_t* out, std::size_t n) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m128i packed = _mm_packs_epi32(round4(_mm_loadu_ps(in + i)), round4(_mm_loadu_ps(in + i + 4)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), packed);
  }
  for (; i < n; ++i) out[i] = rounded16(in[i]);
}

const bool kAvx2 = [] {
  __builtin_cpu_init();  // needed before the check when it runs among the static initialisers
  return __builtin_cpu_supports("avx2") != 0;
}();
#endif
}  // namespace

void addPcm16(float* out, const std::int16_t* in, std::size_t n) {
#if TARNELLE_X86
  return kAvx2 ? addPcm16Avx2(out, in, n) : addPcm16Sse2(out, in, n);
#else
  for (std::size_t i = 0; i < n; ++i) out[i] += static_cast<float>(in[i]) * kFromPcm16;
#endif
}

void mixPcm16(const std::int16_t* const* in, std::size_t count, std::int16_t* out, std::size_t n) {
#if TARNELLE_X86
  return kAvx2 ? mixWholeAvx2(in, count, out, n) : mixWholeSse2(in, count, out, n);
#else
  mixFrom(0, in, count, out, n);
#endif
}

void clampSamples(float* samples, std::size_t n) {
#if TARNELLE_X86
  return kAvx2 ? clampAvx2(samples, n) : clampSse2(samples, n);
#else
  for (std::size_t i = 0; i < n; ++i) samples[i] = clamped(samples[i]);
#endif
}

void toPcm16(const float* in, std::int16_t* out, std::size_t n) {
#if TARNELLE_X86
  return kAvx2 ? toPcm16Avx2(in, out, n) : toPcm16Sse2(in, out, n);
#else
  for (std::size_t i = 0; i < n; ++i) out[i] = rounded16(in[i]);
#endif
}

}  // namespace platform::audio
