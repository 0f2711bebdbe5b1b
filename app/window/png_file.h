#pragma once
// PNG files of RGBA pixels: screenshots, and reading them back in tests.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app::window {

struct RgbaPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  ///< rows top to bottom, 4 bytes a pixel
};

/// Writes the pixels to `path` through a temporary file, so that a reader never sees half a
/// picture; false and a message on failure.
bool writePng(const std::string& path, const RgbaPixels& pixels, std::string& error);
/// Reads any PNG as RGBA; nothing and a message on failure.
std::optional<RgbaPixels> readPng(const std::string& path, std::string& error);

}  // namespace app::window
