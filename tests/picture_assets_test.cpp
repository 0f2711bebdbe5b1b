// The placeholder asset maker writes every picture of the catalogue, decodable, as named.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "game/scenery/picture_catalogue.h"
#include "tests/temp_dir.h"

namespace {

namespace fs = std::filesystem;

#ifndef MAKE_ASSETS_BINARY
#define MAKE_ASSETS_BINARY ""  // built without the asset maker: the tests say so and skip
#endif

// Runs the asset maker through the shell, with both paths quoted so that spaces survive. A failed
// run is recorded but the path is still returned, since a fatal assertion can't be used in a
// function that returns a value.
fs::path makeAssets(const testing_support::TempDir& into) {
  const fs::path& root = into.path();
  std::string cmd = std::string("\"") + MAKE_ASSETS_BINARY + "\" \"" + root.string() + "\" > /dev/null";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  return root / "tarnelle" / "images" / "fonds";
}

// One run's pictures, shared by the tests that only read them.
const fs::path& madeOnce() {
  // Both are made on the first call only, so a skipped test never starts the maker. `into` comes
  // first because `dir` is built from it, and it lasts until the program ends.
  static const testing_support::TempDir into("pictures");
  static const fs::path dir = makeAssets(into);
  return dir;
}

// A file that can't be opened reads as an empty string, which the size check in the decoding test
// turns into a failure.
std::string bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PictureAssets, EveryCatalogueFileIsWrittenDecodableAndAsNamed) {
  if (!*MAKE_ASSETS_BINARY) GTEST_SKIP() << "no asset maker in this build";
  const fs::path& dir = madeOnce();
  // Sets, so a file named by several rows counts once, and the comparison fails on a missing file
  // as well as on an extra one.
  std::set<std::string> expected;
  for (const game::PictureRow& row : game::pictureCatalogue()) expected.insert(std::string(row.file));
  std::set<std::string> written;
  for (const auto& e : fs::directory_iterator(dir)) written.insert(e.path().filename().string());
  EXPECT_EQ(written, expected);

  for (const std::string& file : expected) {
    SCOPED_TRACE(file);
    const std::string data = bytes(dir / file);
    ASSERT_GT(data.size(), 8u);
    const bool png = file.ends_with(".png");
    if (png)
      EXPECT_EQ(data.substr(0, 4), "\x89PNG");
    else
      EXPECT_EQ(data.substr(0, 2), "\xFF\xD8");
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels gives RGBA pixels for either format, while `n` still tells how many
    // the file itself holds.
    stbi_uc* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(data.data()), static_cast<int>(data.size()),
                                        &w, &h, &n, 4);
    ASSERT_NE(px, nullptr) << stbi_failure_reason();
    EXPECT_TRUE(w > 0 && w <= 550 && h > 0 && h <= 400) << w << "x" << h;
    int clear = 0, opaque = 0;
    // Byte 3 of each pixel is its alpha. Partly transparent pixels count in neither total; a JPEG,
    // having no alpha, comes out wholly opaque.
    for (int i = 0; i < w * h; ++i) {
      clear += px[i * 4 + 3] == 0;
      opaque += px[i * 4 + 3] == 255;
    }
    stbi_image_free(px);
    EXPECT_GT(opaque, 0);
    if (png) {
      EXPECT_EQ(n, 4);
      EXPECT_GT(clear, 0) << "a PNG with no see-through part";
    }
  }
}

// Compares a fresh run in its own directory with the shared one, byte for byte.
TEST(PictureAssets, TheSameFilesEachTime) {
  if (!*MAKE_ASSETS_BINARY) GTEST_SKIP() << "no asset maker in this build";
  testing_support::TempDir second("pictures");
  const fs::path& a = madeOnce();
  const fs::path b = makeAssets(second);
  for (const game::PictureRow& row : game::pictureCatalogue())
    EXPECT_EQ(bytes(a / std::string(row.file)), bytes(b / std::string(row.file))) << row.file;
}

}  // namespace
