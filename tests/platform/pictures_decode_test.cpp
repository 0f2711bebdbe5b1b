// Decoding picture files made here, whole, damaged and oversized.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/pictures/decode.h"
#include "tests/platform/pictures_test_images.h"

namespace {

using pictest::Bytes;

// The size goes along with the pointer, so an empty vector reaches the decoder as zero bytes. A
// test that names no cap gets the program's own.
std::optional<rt::Image> decode(const Bytes& b, int maxSide = platform::kMaxPictureSide) {
  return platform::decodePicture(b.data(), b.size(), maxSide);
}

// Gives w * h * 3 bytes, the three channels a pixel that the JPEG writer reads; with one colour
// throughout, row order does not matter.
Bytes solidRgb(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  Bytes px;
  for (int i = 0; i < w * h; ++i) px.insert(px.end(), {r, g, b});
  return px;
}

TEST(PicturesDecode, PngKeepsItsTransparency) {
  Bytes pixels = pictest::rgbaWithClearColumn(5, 3);
  auto image = decode(pictest::png(5, 3, 4, pixels));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 5);
  EXPECT_EQ(image->height, 3);
  EXPECT_EQ(image->rgba, pixels);  // lossless, alpha 0 where it was clear
  // Four bytes a pixel: index 3 is the alpha of the clear left column, index 7 that of its right
  // neighbour.
  EXPECT_EQ(image->rgba[3], 0);
  EXPECT_EQ(image->rgba[4 + 3], 255);
}

TEST(PicturesDecode, GreyAndRgbPngBecomeOpaqueRgba) {
  // One byte a pixel goes in, four come out: 80 becomes 80, 80, 80, 255.
  auto grey = decode(pictest::png(2, 2, 1, {0, 80, 160, 255}));
  ASSERT_TRUE(grey);
  EXPECT_EQ(grey->rgba, (Bytes{0, 0, 0, 255, 80, 80, 80, 255, 160, 160, 160, 255, 255, 255, 255, 255}));
  auto rgb = decode(pictest::png(1, 1, 3, {10, 20, 30}));
  ASSERT_TRUE(rgb);
  EXPECT_EQ(rgb->rgba, (Bytes{10, 20, 30, 255}));
}

TEST(PicturesDecode, JpegDecodesAtItsOwnSize) {
  // JPEG codes pixels in blocks of at least 8 x 8, and neither side is a multiple of 8, so padding
  // kept by mistake would show in the size.
  auto image = decode(pictest::jpeg(37, 21, solidRgb(37, 21, 200, 40, 90)));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 37);
  EXPECT_EQ(image->height, 21);
  ASSERT_EQ(image->rgba.size(), 37u * 21u * 4u);
  // JPEG is lossy, so colours may be off by up to 6; it stores no alpha, so that must be exactly
  // 255.
  for (std::size_t i = 0; i < image->rgba.size(); i += 4) {
    EXPECT_NEAR(image->rgba[i], 200, 6);
    EXPECT_NEAR(image->rgba[i + 1], 40, 6);
    EXPECT_NEAR(image->rgba[i + 2], 90, 6);
    EXPECT_EQ(image->rgba[i + 3], 255);
  }
}

// The first bytes decide, so one kind's file under the other's name still decodes.
TEST(PicturesDecode, KindComesFromTheBytes) {
  // The widths differ, 3 and 4, so each result shows which file it came from.
  Bytes png = pictest::png(3, 2, 4, pictest::rgbaWithClearColumn(3, 2));
  Bytes jpg = pictest::jpeg(4, 4, solidRgb(4, 4, 0, 0, 0));
  ASSERT_TRUE(decode(png));
  ASSERT_TRUE(decode(jpg));
  EXPECT_EQ(decode(png)->width, 3);
  EXPECT_EQ(decode(jpg)->width, 4);
}

TEST(PicturesDecode, DamagedFilesFailCleanly) {
  Bytes png = pictest::png(64, 64, 4, pictest::rgbaWithClearColumn(64, 64));
  // Noise so that the JPEG has a body worth cutting.
  Bytes noise;
  // A fixed seed gives the same noise on each run with the same C library.
  std::srand(1);
  for (int i = 0; i < 64 * 64 * 3; ++i) noise.push_back(static_cast<std::uint8_t>(std::rand()));
  Bytes jpg = pictest::jpeg(64, 64, noise);
  // n must not exceed b.size(), or the range would run past the end of the vector.
  auto cut = [](const Bytes& b, std::size_t n) { return Bytes(b.begin(), b.begin() + static_cast<long>(n)); };
  Bytes garbage = {0x12, 0x34, 0x56, 0x78, 'h', 'e', 'l', 'l', 'o'};
  Bytes pngHead(png.begin(), png.begin() + 8);
  Bytes badPngBody = png;
  // Damage starts at byte 60, beyond the 8-byte signature and the 25-byte IHDR chunk, so the
  // header stays readable and the failure has to come from the image data.
  for (std::size_t i = 60; i < badPngBody.size() - 20; ++i) badPngBody[i] ^= 0x5a;

  const std::pair<const char*, Bytes> cases[] = {
      {"empty", {}},
      {"garbage", garbage},
      {"png signature only", pngHead},
      {"png cut in half", cut(png, png.size() / 2)},
      {"png cut near its end", cut(png, png.size() - 20)},
      {"png with a damaged body", badPngBody},
      {"jpeg marker only", {0xff, 0xd8, 0xff}},
      {"jpeg cut in half", cut(jpg, jpg.size() / 2)},
      {"jpeg cut after its header", cut(jpg, 700)},
  };
  // EXPECT lets the loop go on after a failure, and the name says which case it was.
  for (const auto& [name, bytes] : cases) EXPECT_FALSE(decode(bytes)) << name;
}

TEST(PicturesDecode, PicturesOverTheSizeCapAreRefused) {
  // The cap is inclusive: a side of 16 passes at 16, and 17 fails whether it is the width or, in
  // the JPEG below, the height.
  EXPECT_TRUE(decode(pictest::png(16, 16, 1, Bytes(256, 9)), 16));
  EXPECT_FALSE(decode(pictest::png(17, 16, 1, Bytes(17 * 16, 9)), 16));
  EXPECT_FALSE(decode(pictest::jpeg(16, 17, solidRgb(16, 17, 1, 2, 3)), 16));
  // The default cap: 8192 a side.
  EXPECT_TRUE(decode(pictest::png(8192, 1, 1, Bytes(8192, 9))));
  // The cap holds for each side, not for the area: 8193 pixels in one row are refused, and so are
  // they in one column.
  EXPECT_FALSE(decode(pictest::png(8193, 1, 1, Bytes(8193, 9))));
  EXPECT_FALSE(decode(pictest::png(1, 8193, 1, Bytes(8193, 9))));
}

}  // namespace
