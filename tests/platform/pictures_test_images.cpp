/*
 * Encodes raw pixels as PNG or JPEG files in memory, stb_image_write handing its output to a
 * callback that gathers it in a vector, and makes a patterned RGBA picture to encode.
 */
#include "tests/platform/pictures_test_images.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace pictest {

namespace {
// One file may come in several pieces, so each is added after the last.
void append(void* context, void* data, int size) {
  auto* out = static_cast<Bytes*>(context);
  auto* b = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), b, b + size);
}
}  // namespace

Bytes png(int w, int h, int channels, const Bytes& pixels) {
  Bytes out;
  stbi_write_png_to_func(append, &out, w, h, channels, pixels.data(), w * channels);
  return out;
}

Bytes jpeg(int w, int h, const Bytes& rgb, int quality) {
  Bytes out;
  stbi_write_jpg_to_func(append, &out, w, h, 3, rgb.data(), quality);
  return out;
}

Bytes rgbaWithClearColumn(int w, int h) {
  Bytes px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The cast wraps at 256: column 7 gives 280, stored as 24.
      px.push_back(static_cast<std::uint8_t>(40 * x));
      px.push_back(static_cast<std::uint8_t>(60 * y));
      px.push_back(200);
      px.push_back(x == 0 ? 0 : 255);
    }
  return px;
}

}  // namespace pictest
