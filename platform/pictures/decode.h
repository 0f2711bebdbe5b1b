#pragma once
// Decoding a whole picture file: PNG (libpng's simplified API) or JPEG (TurboJPEG), chosen by
// the file's first bytes, never by its name.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "runtime/services.h"

namespace platform {

/// Larger pictures are refused rather than decoded.
constexpr int kMaxPictureSide = 8192;

/// RGBA, rows top to bottom, PNG transparency kept. Nothing for anything damaged, truncated,
/// of another kind, or wider or taller than `maxSide`.
std::optional<rt::Image> decodePicture(const std::uint8_t* bytes, std::size_t size,
                                       int maxSide = kMaxPictureSide);

}  // namespace platform
