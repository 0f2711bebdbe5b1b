#pragma once
// PNG and JPEG files made in memory for the picture tests.
#include <cstdint>
#include <vector>

namespace pictest {

using Bytes = std::vector<std::uint8_t>;

/// `pixels` holds `channels` bytes a pixel (1 grey, 3 RGB, 4 RGBA), rows top to bottom.
Bytes png(int w, int h, int channels, const Bytes& pixels);
Bytes jpeg(int w, int h, const Bytes& rgb, int quality = 95);

/// A w x h RGBA picture: opaque colours, with the left column fully transparent.
Bytes rgbaWithClearColumn(int w, int h);

}  // namespace pictest
