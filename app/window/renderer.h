#pragma once
// Draws the display tree: pictures where they have arrived, placeholders for the drawn
// content we do not have, and a caption line.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/window/colour_matrix.h"
#include "app/window/letterbox.h"
#include "app/window/palette.h"
#include "app/window/projection.h"
#include "runtime/stage.h"

namespace app::window {

/// DejaVuSans from Debian's fonts-dejavu-core.
inline constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class Renderer {
 public:
  /// Throws std::runtime_error when the font is missing or cannot be read. TTF_Init must
  /// have been called.
  explicit Renderer(SDL_Renderer* renderer, std::string fontPath = kFontPath);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Draws the whole frame into the renderer's output, without presenting it.
  void draw(const rt::Stage& stage);
  /// Whether a picture that the last frame would have shown, had it been there, has arrived
  /// since: the frame is to be drawn again.
  bool pictureArrived() const;
  /// The letterbox of the renderer's output as it is now.
  Letterbox letterbox() const;

 private:
  // How one clip's coordinates reach the window: a plain offset, or through a 3D transform
  // somewhere on its chain of parents and the stage's perspective.
  struct Placer {
    bool flat = true;
    rt::Point origin;    // the clip's stage origin, when flat
    Matrix3D toStage{};  // always kept, for children that go 3D
    std::optional<ColourMatrix> colour;  // the colour adjustments of the clip and its parents
  };
  struct TextTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    bool used = false;
  };
  struct PictureTexture {
    std::weak_ptr<const rt::Image> image;
    SDL_Texture* texture = nullptr;
    bool used = false;
  };
  // A picture drawn with a colour adjustment: a copy of its own, kept while it is drawn.
  struct AdjustedTexture {
    std::weak_ptr<const rt::Image> image;
    ColourMatrix matrix{};
    SDL_Texture* texture = nullptr;
    bool used = false;
  };

  void drawClip(const rt::Clip& clip, const Placer& parent);
  void drawOwn(const rt::Clip& clip, const Placer& at);
  void drawCaption(const rt::Stage& stage);

  void fill(const Placer& at, double x, double y, double w, double h, Rgba colour);
  void fillWindowRect(const SDL_FRect& rect, Rgba colour);
  void outline(const Placer& at, double x, double y, double w, double h, Rgba colour);
  void texture(const Placer& at, SDL_Texture* tex, double x, double y, double w, double h);
  /// Text of `size` stage units at (x, y), wrapped at `wrap` units (0: only at line breaks),
  /// or centred in the box (x, y, w, h) when `centred`; on a filled `backing` when given.
  void text(const Placer& at, const std::string& s, double size, Rgba colour, double x, double y, double w,
            double h, bool centred, std::optional<Rgba> backing = std::nullopt);

  TTF_Font* font(int pixels);
  const TextTexture* textTexture(const std::string& s, int pixels, Rgba colour, int wrapPixels, bool centred);
  SDL_Texture* pictureTexture(const std::shared_ptr<const rt::Image>& image);
  SDL_Texture* adjustedTexture(const std::shared_ptr<const rt::Image>& image, const ColourMatrix& matrix);
  /// A texture of `rgba`, the picture's size; null when the picture holds fewer pixels than it says.
  SDL_Texture* upload(const rt::Image& image, const std::uint8_t* rgba);
  static Rgba tinted(const Placer& at, Rgba colour) { return at.colour ? applyColour(*at.colour, colour) : colour; }
  void sweep();

  SDL_Renderer* r_;
  // One white texel: fills are drawn as it, stretched and coloured, so that everything the
  // window draws goes through one textured pipeline (a software GL compiles each pipeline the
  // first time it is used, and that is most of the first frame's cost).
  SDL_Texture* white_ = nullptr;
  std::string fontPath_;
  std::map<int, TTF_Font*> fonts_;
  std::unordered_map<std::string, TextTexture> texts_;
  std::unordered_map<const rt::Image*, PictureTexture> pictures_;
  std::vector<AdjustedTexture> adjusted_;
  std::vector<std::weak_ptr<const rt::PictureHandle>> awaited_;  // shown, not arrived at the last frame
  Letterbox box_;
  rt::Perspective perspective_;
};

}  // namespace app::window
