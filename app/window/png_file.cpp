/*
 * Moves RGBA pixels to and from PNG files through libpng's simplified API. Both functions report
 * failure through their return value and put the reason in `error`, which they leave untouched on
 * success. Writing goes to a neighbouring ".part" file that takes the final name once it is
 * complete.
 */
#include "app/window/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace app::window {

namespace {
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

bool writePng(const std::string& path, const RgbaPixels& px, std::string& error) {
  // The encoder reads width * height * 4 bytes, so a buffer of another size is refused before a
  // file is touched: 10 x 5 pixels need exactly 200 bytes.
  if (px.width <= 0 || px.height <= 0 ||
      px.rgba.size() != static_cast<std::size_t>(px.width) * static_cast<std::size_t>(px.height) * 4) {
    error = "no pixels to write";
    return false;
  }
  std::string tmp = path + ".part";
  {
    // The handle lives in this inner block so that the file is closed before the rename below.
    File f(std::fopen(tmp.c_str(), "wb"));
    if (!f) {
      error = "cannot write " + tmp;
      return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(px.width);
    image.height = static_cast<png_uint_32>(px.height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_stdio(&image, f.get(), 0, px.rgba.data(), 0, nullptr)) {
      error = std::string("cannot encode a PNG: ") + image.message;
      std::remove(tmp.c_str());
      return false;
    }
    if (std::fflush(f.get()) != 0) {
      error = "cannot write " + tmp;
      std::remove(tmp.c_str());
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    error = "cannot move " + tmp + " to " + path;
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

std::optional<RgbaPixels> readPng(const std::string& path, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = "cannot read " + path + ": " + image.message;
    return std::nullopt;
  }
  // Set between the two calls: PNG_IMAGE_SIZE and the decoder go by this format, so both count 4
  // bytes a pixel whatever the file holds.
  image.format = PNG_FORMAT_RGBA;
  RgbaPixels px;
  px.width = static_cast<int>(image.width);
  px.height = static_cast<int>(image.height);
  px.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, px.rgba.data(), 0, nullptr)) {
    error = "cannot decode " + path + ": " + image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  return px;
}

}  // namespace app::window
