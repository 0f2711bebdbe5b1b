// The placeholder background pictures: every file of the picture catalogue, each showing its
// own name, JPEG or PNG as named, the PNGs see-through around a drawn object.
#include <cstdint>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#include <stb/stb_easy_font.h>

#include "game/scenery/picture_catalogue.h"
#include "tools/assets.h"

namespace tools {
namespace {

struct Canvas {
  int w, h, channels;
  std::vector<std::uint8_t> px;
  Canvas(int w_, int h_, int c) : w(w_), h(h_), channels(c), px(static_cast<std::size_t>(w_ * h_ * c), 0) {}
  void set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    std::uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * channels)];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    if (channels == 4) p[3] = a;
  }
  void fill(int x0, int y0, int x1, int y1, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) set(x, y, r, g, b);
  }
};

// The same name always gives the same colours.
std::uint32_t fnv(std::string_view s) {
  std::uint32_t h = 2166136261u;
  for (char c : s) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return h;
}

// Draws text with stb_easy_font's segment font, scaled, centred on (cx, cy).
void text(Canvas& c, const std::string& s, int cx, int cy, int maxWidth, std::uint8_t shade) {
  std::vector<char> buf(s.begin(), s.end());
  buf.push_back('\0');
  int tw = stb_easy_font_width(buf.data());
  int th = stb_easy_font_height(buf.data());
  int scale = std::max(1, std::min(3, maxWidth / std::max(1, tw)));
  int ox = cx - tw * scale / 2, oy = cy - th * scale / 2;
  static char vbuf[64 * 1024];
  int quads = stb_easy_font_print(0, 0, buf.data(), nullptr, vbuf, sizeof vbuf);
  const int stride = 16;  // x, y, z floats and four colour bytes
  for (int q = 0; q < quads; ++q) {
    const float* v0 = reinterpret_cast<const float*>(vbuf + (q * 4) * stride);
    const float* v2 = reinterpret_cast<const float*>(vbuf + (q * 4 + 2) * stride);
    int x0 = ox + static_cast<int>(v0[0] * scale), y0 = oy + static_cast<int>(v0[1] * scale);
    int x1 = ox + static_cast<int>(v2[0] * scale), y1 = oy + static_cast<int>(v2[1] * scale);
    c.fill(x0 + 2, y0 + 2, x1 + 2, y1 + 2, 0, 0, 0);  // shadow
    c.fill(x0, y0, x1, y1, shade, shade, shade);
  }
}

void writeJpeg(const std::filesystem::path& path, const std::string& name) {
  Canvas c(550, 400, 3);
  std::uint32_t h = fnv(name);
  std::uint8_t r = 40 + h % 120, g = 40 + (h >> 8) % 120, b = 40 + (h >> 16) % 120;
  for (int y = 0; y < c.h; ++y) {
    // A sky fading to a darker ground, like a place seen from the path.
    double t = static_cast<double>(y) / c.h;
    double k = y < 260 ? 1.0 - 0.3 * t : 0.55;
    for (int x = 0; x < c.w; ++x)
      c.set(x, y, static_cast<std::uint8_t>(r * k + 60 * (1 - t)), static_cast<std::uint8_t>(g * k + 60 * (1 - t)),
            static_cast<std::uint8_t>(b * k + 40 * (1 - t)));
  }
  c.fill(0, 0, c.w, 4, 230, 230, 230);
  c.fill(0, c.h - 4, c.w, c.h, 230, 230, 230);
  text(c, name, c.w / 2, c.h / 2, c.w - 40, 250);
  if (!stbi_write_jpg(path.string().c_str(), c.w, c.h, 3, c.px.data(), 85))
    throw std::runtime_error("cannot write " + path.string());
}

void writePng(const std::filesystem::path& path, const std::string& name) {
  // An object on nothing: an opaque ellipse, clear around it.
  Canvas c(240, 180, 4);
  std::uint32_t h = fnv(name);
  std::uint8_t r = 80 + h % 150, g = 80 + (h >> 8) % 150, b = 80 + (h >> 16) % 150;
  const double cx = c.w / 2.0, cy = c.h / 2.0, rx = c.w / 2.0 - 6, ry = c.h / 2.0 - 6;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      double d = dx * dx + dy * dy;
      if (d <= 1.0) c.set(x, y, r, g, b, d > 0.85 ? 160 : 255);  // a soft edge
    }
  text(c, name, c.w / 2, c.h / 2, c.w - 50, 250);
  if (!stbi_write_png(path.string().c_str(), c.w, c.h, 4, c.px.data(), c.w * 4))
    throw std::runtime_error("cannot write " + path.string());
}

void pictures(const std::filesystem::path& root) {
  const std::filesystem::path dir = root / "tarnelle" / "images" / "fonds";
  std::filesystem::create_directories(dir);
  std::set<std::string_view> done;  // one file may have two classes
  for (const game::PictureRow& row : game::pictureCatalogue()) {
    if (!done.insert(row.file).second) continue;
    const std::string name(row.file);
    if (row.png())
      writePng(dir / name, name);
    else
      writeJpeg(dir / name, name);
  }
}

const RegisterGenerator reg("pictures", &pictures);

}  // namespace
}  // namespace tools
