/*
 * Turns the bytes of a PNG or JPEG into RGBA pixels, or gives nothing. `decodePicture` matches the
 * leading bytes and hands the whole buffer to one decoder; a failure there is not followed by a
 * try with the other. Both decoders read the header first, check the sides against `maxSide`, and
 * only then allocate the pixels and decode. No state is kept between calls.
 */
#include "platform/pictures/decode.h"

#include <png.h>
#include <turbojpeg.h>

#include <cstring>

namespace platform {

namespace {

bool isPng(const std::uint8_t* b, std::size_t n) {
  static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return n >= 8 && std::memcmp(b, sig, 8) == 0;
}

bool isJpeg(const std::uint8_t* b, std::size_t n) {
  return n >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff;
}

// Zero sides are refused as well as large ones. The limit also bounds the memory asked for: with
// 8192, at most 8192 * 8192 * 4 = 268435456 bytes.
bool sizeOk(long w, long h, int maxSide) { return w > 0 && h > 0 && w <= maxSide && h <= maxSide; }

std::optional<rt::Image> decodePng(const std::uint8_t* bytes, std::size_t size, int maxSide) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes, size)) return std::nullopt;
  if (!sizeOk(png.width, png.height, maxSide)) {
    png_image_free(&png);
    return std::nullopt;
  }
  // Set before PNG_IMAGE_SIZE, which reckons from it: four bytes a pixel, so 10 by 5 takes 200.
  png.format = PNG_FORMAT_RGBA;
  rt::Image out;
  out.width = static_cast<int>(png.width);
  out.height = static_cast<int>(png.height);
  out.rgba.resize(PNG_IMAGE_SIZE(png));
  // finish_read frees the image's memory itself, also on failure.
  if (!png_image_finish_read(&png, nullptr, out.rgba.data(), 0, nullptr)) return std::nullopt;
  if (PNG_IMAGE_FAILED(png)) return std::nullopt;
  return out;
}

std::optional<rt::Image> decodeJpeg(const std::uint8_t* bytes, std::size_t size, int maxSide) {
  tjhandle tj = tjInitDecompress();
  if (!tj) return std::nullopt;
  // Stays empty unless the decoding succeeds; failures fall through to tjDestroy rather than
  // returning early.
  std::optional<rt::Image> result;
  int w = 0, h = 0, subsamp = 0, colorspace = 0;
  auto* src = const_cast<unsigned char*>(bytes);
  auto len = static_cast<unsigned long>(size);
  if (tjDecompressHeader3(tj, src, len, &w, &h, &subsamp, &colorspace) == 0 && sizeOk(w, h, maxSide)) {
    rt::Image out;
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // A warning (a truncated file among them) counts as a failure: half a picture is not shown.
    if (tjDecompress2(tj, src, len, out.rgba.data(), w, 0, h, TJPF_RGBA, TJFLAG_STOPONWARNING) == 0)
      result = std::move(out);
  }
  tjDestroy(tj);
  return result;
}

}  // namespace

std::optional<rt::Image> decodePicture(const std::uint8_t* bytes, std::size_t size, int maxSide) {
  if (!bytes) return std::nullopt;
  if (isPng(bytes, size)) return decodePng(bytes, size, maxSide);
  if (isJpeg(bytes, size)) return decodeJpeg(bytes, size, maxSide);
  return std::nullopt;
}

}  // namespace platform
