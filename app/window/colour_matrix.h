#pragma once
// The colour adjustment a clip is drawn with, as a 4x5 colour matrix on 0..255 channels.
//
// The four values become, in this order: brightness, an offset of 2.55 per step; contrast, a
// scale of 1 + c/100 about mid-grey; saturation, Haeberli's matrix ("Matrix Operations for
// Image Processing", 1993) with his luminance weights 0.3086, 0.6094 and 0.0820 and a factor
// of 1 + s/100; hue, a rotation by that many degrees about the grey axis. Brightness, contrast
// and saturation are held to -100..100 and hue to -180..180.
#include <array>

#include "app/window/palette.h"
#include "runtime/clip.h"

namespace app::window {

/// Row-major, four rows (red, green, blue, alpha) of four factors and an offset:
/// out = M · (r, g, b, a, 1).
using ColourMatrix = std::array<double, 20>;

ColourMatrix colourMatrix(const rt::ColourAdjust& adjust);
/// `inner` first, then `outer`.
ColourMatrix compose(const ColourMatrix& outer, const ColourMatrix& inner);
Rgba applyColour(const ColourMatrix& m, Rgba c);
/// Applies `m` to every pixel of an RGBA buffer in place.
void applyColour(const ColourMatrix& m, unsigned char* rgba, std::size_t pixels);

}  // namespace app::window
