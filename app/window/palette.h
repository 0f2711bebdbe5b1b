#pragma once
// The placeholder colours. The window test looks for them in screenshots.
#include <cstdint>

namespace app::window {

struct Rgba {
  std::uint8_t r, g, b, a;
};

namespace palette {
inline constexpr Rgba kBars{0, 0, 0, 255};         // around the stage when the window's shape differs
inline constexpr Rgba kStage{34, 38, 46, 255};     // the stage where nothing is drawn
inline constexpr Rgba kButtonFill{58, 104, 168, 255};
inline constexpr Rgba kButtonEdge{190, 206, 230, 255};
inline constexpr Rgba kButtonText{255, 255, 255, 255};
inline constexpr Rgba kBoxEdge{130, 134, 146, 255};  // clips with a size of their own
inline constexpr Rgba kBoxText{160, 164, 176, 255};
inline constexpr Rgba kShapeEdge{112, 150, 112, 255};  // drawn art
inline constexpr Rgba kShapeText{150, 190, 150, 255};
inline constexpr Rgba kText{236, 232, 220, 255};       // text fields
inline constexpr Rgba kTextBacking{0, 0, 0, 150};  // behind drawn captions, so they read on any picture
inline constexpr Rgba kCaptionBack{0, 0, 0, 170};
inline constexpr Rgba kCaptionText{255, 255, 255, 255};
}  // namespace palette

}  // namespace app::window
