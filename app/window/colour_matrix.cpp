/*
 * Turns a clip's four adjustment values into one 4x5 matrix and runs pixels through it. Each value
 * gives a matrix of its own, and compose folds them into one. Rounding and clamping to 0..255
 * therefore happen once, at the end, and a value pushed past white by one step can still be pulled
 * back by the next.
 */
#include "app/window/colour_matrix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app::window {

namespace {
constexpr double kLumR = 0.3086, kLumG = 0.6094, kLumB = 0.0820;

ColourMatrix rgb(const std::array<double, 9>& f, double offset = 0) {
  ColourMatrix m{};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) m[r * 5 + c] = f[r * 3 + c];
    m[r * 5 + 4] = offset;
  }
  m[18] = 1;  // alpha as drawn
  return m;
}

ColourMatrix brightness(double b) { return rgb({1, 0, 0, 0, 1, 0, 0, 0, 1}, 2.55 * b); }

ColourMatrix contrast(double c) {
  // At c = 50 the factor is 1.5 and the offset -63.75, so 127.5 stays put and 200 becomes 236.25.
  double k = 1 + c / 100;
  return rgb({k, 0, 0, 0, k, 0, 0, 0, k}, 127.5 * (1 - k));
}

ColourMatrix saturation(double s) {
  // The weights sum to 1, so each row does too and greys keep their value. At s = -100, x is 0 and
  // y is 1, and all three rows are the weights alone.
  double x = 1 + s / 100, y = 1 - x;
  return rgb({y * kLumR + x, y * kLumG, y * kLumB,  //
              y * kLumR, y * kLumG + x, y * kLumB,  //
              y * kLumR, y * kLumG, y * kLumB + x});
}

ColourMatrix hue(double degrees) {
  double a = degrees * std::numbers::pi / 180, cs = std::cos(a), sn = std::sin(a) / std::sqrt(3.0);
  // Each row sums to cs + 3d = 1, so greys stay. At 120 degrees cs is -0.5 and sn and d are 0.5,
  // which moves red to green, green to blue and blue to red.
  double d = (1 - cs) / 3;
  return rgb({cs + d, d - sn, d + sn,  //
              d + sn, cs + d, d - sn,  //
              d - sn, d + sn, cs + d});
}

std::uint8_t channel(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); }
}  // namespace

ColourMatrix colourMatrix(const rt::ColourAdjust& adjust) {
  ColourMatrix m = brightness(std::clamp(adjust.brightness, -100.0, 100.0));
  m = compose(contrast(std::clamp(adjust.contrast, -100.0, 100.0)), m);
  m = compose(saturation(std::clamp(adjust.saturation, -100.0, 100.0)), m);
  return compose(hue(std::clamp(adjust.hue, -180.0, 180.0)), m);
}

ColourMatrix compose(const ColourMatrix& outer, const ColourMatrix& inner) {
  // As 5x5 matrices whose last row is (0, 0, 0, 0, 1).
  ColourMatrix r{};
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 5; ++col) {
      // The outer offset enters once; the inner one arrives scaled by the outer factors. Contrast
      // 50 over brightness 10 gives 1.5 * 25.5 - 63.75 = -25.5.
      double s = col == 4 ? outer[row * 5 + 4] : 0;
      for (int k = 0; k < 4; ++k) s += outer[row * 5 + k] * inner[k * 5 + col];
      r[row * 5 + col] = s;
    }
  return r;
}

Rgba applyColour(const ColourMatrix& m, Rgba c) {
  const double in[4] = {double(c.r), double(c.g), double(c.b), double(c.a)};
  std::uint8_t out[4];
  for (int row = 0; row < 4; ++row) {
    double s = m[row * 5 + 4];
    for (int k = 0; k < 4; ++k) s += m[row * 5 + k] * in[k];
    out[row] = channel(s);
  }
  return {out[0], out[1], out[2], out[3]};
}

void applyColour(const ColourMatrix& m, unsigned char* rgba, std::size_t pixels) {
  for (std::size_t i = 0; i < pixels; ++i, rgba += 4) {
    Rgba c = applyColour(m, {rgba[0], rgba[1], rgba[2], rgba[3]});
    rgba[0] = c.r;
    rgba[1] = c.g;
    rgba[2] = c.b;
    rgba[3] = c.a;
  }
}

}  // namespace app::window
