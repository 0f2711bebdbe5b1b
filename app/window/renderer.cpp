/*
 * Draws a stage through an SDL renderer: each frame clears the window, walks the clip tree from
 * the root down, lays the caption over it and drops the textures the frame did not use. A Placer
 * hands position, 3D transform and colour adjustment from parent to child, and the primitives
 * choose by its `flat` flag between plain rectangles and projected shapes. Textures for texts,
 * pictures and adjusted pictures come from caches whose `used` flags are set while drawing and
 * cleared by sweep. draw sets box_ and perspective_ first, because the primitives read them.
 */
#include "app/window/renderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "app/window/caption.h"
#include "app/window/controls.h"

namespace app::window {

namespace {
// Type sizes in stage units: they scale with the stage.
constexpr double kLabelSize = 13;
constexpr double kSmallSize = 10;
constexpr double kCaptionSize = 9;

void setColour(SDL_Renderer* r, Rgba c) { SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a); }
SDL_Color sdlColour(Rgba c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, std::string fontPath) : r_(renderer), fontPath_(std::move(fontPath)) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(fontPath_, ec))
    throw std::runtime_error("the font " + fontPath_ + " is missing (Debian package fonts-dejavu-core)");
  // One white texel serves for the flat colours: fills stretch it and tint it through its colour
  // and alpha factors or the vertices' colour.
  white_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
  const std::uint32_t white = 0xFFFFFFFFu;
  if (!white_ || SDL_UpdateTexture(white_, nullptr, &white, 4) != 0) {
    const std::string why = SDL_GetError();
    // The destructor does not run when a constructor throws, so the texture is released by hand,
    // here and below.
    if (white_) SDL_DestroyTexture(white_);
    throw std::runtime_error("cannot make a texture: " + why);
  }
  SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
  if (!font(static_cast<int>(kLabelSize))) {
    SDL_DestroyTexture(white_);
    throw std::runtime_error("cannot read the font " + fontPath_ + ": " + TTF_GetError());
  }
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

// The SDL renderer and SDL_ttf must still be up when this runs, since the textures belong to the
// one and the fonts to the other.
Renderer::~Renderer() {
  for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
  for (auto& [k, p] : pictures_) SDL_DestroyTexture(p.texture);
  for (auto& a : adjusted_) SDL_DestroyTexture(a.texture);
  for (auto& [k, f] : fonts_) TTF_CloseFont(f);
  SDL_DestroyTexture(white_);
}

Letterbox Renderer::letterbox() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r_, &w, &h);
  return fitStage(w, h);
}

void Renderer::draw(const rt::Stage& stage) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r_, &w, &h);
  box_ = fitStage(w, h);
  awaited_.clear();
  perspective_ = stage.perspective();
  // Edges are rounded to whole pixels once and the bars are cut from the rounded area, so they
  // meet the stage without a gap. In a window 1000 wide with area.x = 100 and area.w = 800, the
  // right bar starts at 900 and is 100 wide.
  SDL_Rect area{static_cast<int>(std::lround(box_.x)), static_cast<int>(std::lround(box_.y)),
                static_cast<int>(std::lround(rt::Stage::kWidth * box_.scale)),
                static_cast<int>(std::lround(rt::Stage::kHeight * box_.scale))};
  // Cleared to the stage's colour, the bars drawn over: clearing costs next to nothing, where
  // filling the stage would be the frame's largest drawing.
  setColour(r_, palette::kStage);
  SDL_RenderClear(r_);
  const SDL_Rect bars[] = {{0, 0, area.x, h},
                           {area.x + area.w, 0, w - area.x - area.w, h},
                           {0, 0, w, area.y},
                           {0, area.y + area.h, w, h - area.y - area.h}};
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0)
      fillWindowRect(SDL_FRect{static_cast<float>(bar.x), static_cast<float>(bar.y), static_cast<float>(bar.w),
                               static_cast<float>(bar.h)},
                     palette::kBars);
  SDL_RenderSetClipRect(r_, &area);  // nothing spills into the bars
  if (const rt::Clip* root = stage.root()) {
    Placer top;
    top.toStage = identity3D();
    drawClip(*root, top);
  }
  drawCaption(stage);
  SDL_RenderSetClipRect(r_, nullptr);
  sweep();
}

void Renderer::drawClip(const rt::Clip& c, const Placer& parent) {
  // Returning here leaves out the children too.
  if (!c.visible()) return;
  const auto& t = c.transform3D();
  Placer at;
  // One transform makes its clip and all clips below it non-flat. toStage is kept up for flat
  // clips as well, because a deeper clip may have a transform and needs its ancestors' shifts. A
  // clip's own transform takes the place of its x and y.
  at.flat = parent.flat && !t;
  at.origin = {parent.origin.x + c.x(), parent.origin.y + c.y()};
  at.toStage = multiply(parent.toStage, t ? *t : translation3D(c.x(), c.y()));
  at.colour = parent.colour;
  if (const auto& adjust = c.colourAdjust()) {
    ColourMatrix own = colourMatrix(*adjust);
    // The clip's own adjustment comes first and the ancestors' after it, as if the parent adjusted
    // the finished child.
    at.colour = parent.colour ? compose(*parent.colour, own) : own;
  }
  // Own drawing comes first, so that the children lie over it.
  drawOwn(c, at);
  for (const rt::Clip* k : c.children()) drawClip(*k, at);
}

// Polls the pictures that the last draw found not yet loaded; draw rebuilds the list each time.
// The handles are held weakly, so one that has been let go meanwhile is passed over.
bool Renderer::pictureArrived() const {
  for (const auto& awaited : awaited_)
    if (auto handle = awaited.lock())
      if (handle->image()) return true;
  return false;
}

void Renderer::drawOwn(const rt::Clip& c, const Placer& at) {
  bool pictured = false;
  if (c.picture()) {
    if (auto image = c.picture()->image()) {
      if (SDL_Texture* tex = at.colour ? adjustedTexture(image, *at.colour) : pictureTexture(image)) {
        // Drawn at the image's own size, one stage unit per pixel, whatever the clip's width and
        // height are.
        texture(at, tex, 0, 0, image->width, image->height);
        pictured = true;
      }
    } else {
      awaited_.push_back(c.picture());
    }
  }
  if (!c.parent()) return;  // the game timeline itself is only the stage
  double w = c.width(), h = c.height();
  bool sized = w > 0 && h > 0;
  if (drawnAsButton(c)) {
    // A picture takes the place of the fill, but edge and label are still drawn over it.
    if (!pictured) fill(at, 0, 0, w, h, palette::kButtonFill);
    outline(at, 0, 0, w, h, palette::kButtonEdge);
    text(at, c.label(), kLabelSize, palette::kButtonText, 0, 0, w, h, true);
    return;
  }
  switch (c.kind()) {
    case rt::Kind::Button:  // a button without a size of its own: its label alone
      text(at, c.label(), kLabelSize, palette::kButtonText, 0, 0, 0, 0, false);
      break;
    case rt::Kind::Text:
      if (!c.text().empty()) text(at, c.text(), kLabelSize, palette::kText, 2, 1, sized ? w - 4 : 0, 0, false);
      break;
    case rt::Kind::Shape:
      if (sized) outline(at, 0, 0, w, h, palette::kShapeEdge);
      // On a backing, so that it reads on any picture.
      text(at, c.label(), kSmallSize, palette::kShapeText, 3, 2, sized ? w - 6 : 0, 0, false, palette::kTextBacking);
      break;
    case rt::Kind::Clip:
      if (sized && !pictured) {
        outline(at, 0, 0, w, h, palette::kBoxEdge);
        text(at, c.label(), kSmallSize, palette::kBoxText, 3, 2, w - 6, 0, false, palette::kTextBacking);
      }
      break;
  }
}

void Renderer::drawCaption(const rt::Stage& stage) {
  std::string line = captionLine(stage);
  if (line.empty()) return;
  Placer at;
  at.toStage = identity3D();
  fill(at, 0, kCaptionTop, rt::Stage::kWidth, rt::Stage::kHeight - kCaptionTop, palette::kCaptionBack);
  text(at, line, kCaptionSize, palette::kCaptionText, 4, kCaptionTop, 0, 0, false);
}

// --- primitives in a clip's coordinates

void Renderer::fill(const Placer& at, double x, double y, double w, double h, Rgba colour) {
  // Tinted here, so callers pass the plain colour; one already adjusted would be adjusted twice.
  colour = tinted(at, colour);
  if (at.flat) {
    rt::Point a = box_.toWindow({at.origin.x + x, at.origin.y + y});
    fillWindowRect(SDL_FRect{static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(w * box_.scale),
                             static_cast<float>(h * box_.scale)},
                   colour);
    return;
  }
  // One cell is enough: the colour is the same all over, so there is no picture to bend.
  Mesh mesh = projectRect(perspective_, at.toStage, x, y, w, h, box_, 1);
  std::vector<SDL_Vertex> v;
  for (const MeshVertex& m : mesh.vertices) v.push_back({{m.x, m.y}, sdlColour(colour), {m.u, m.v}});
  // The colour is the vertices' own: whatever the last flat fill left on the texel goes.
  SDL_SetTextureColorMod(white_, 255, 255, 255);
  SDL_SetTextureAlphaMod(white_, 255);
  if (!mesh.indices.empty())
    SDL_RenderGeometry(r_, white_, v.data(), static_cast<int>(v.size()), mesh.indices.data(),
                       static_cast<int>(mesh.indices.size()));
}

void Renderer::fillWindowRect(const SDL_FRect& rect, Rgba colour) {
  SDL_SetTextureColorMod(white_, colour.r, colour.g, colour.b);
  SDL_SetTextureAlphaMod(white_, colour.a);
  SDL_RenderCopyF(r_, white_, nullptr, &rect);
}

void Renderer::outline(const Placer& at, double x, double y, double w, double h, Rgba colour) {
  if (at.flat) {
    // One stage unit thick, at least one pixel.
    double t = std::max(1.0, std::floor(box_.scale)) / box_.scale;
    // At scale 2.5, t is 2 pixels or 0.8 units; at 0.4 it is one pixel or 2.5 units. The sides
    // start below the top edge and end above the bottom one, so that corners are not painted
    // twice, which would show in a translucent colour.
    fill(at, x, y, w, t, colour);
    fill(at, x, y + h - t, w, t, colour);
    fill(at, x, y + t, t, h - 2 * t, colour);
    fill(at, x + w - t, y + t, t, h - 2 * t, colour);
    return;
  }
  std::vector<SDL_FPoint> corners;
  for (auto [u, v] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}, {0.0, 0.0}}) {
    auto p = project(perspective_, transformPoint(at.toStage, x + u * w, y + v * h));
    // With one corner at or behind the eye the whole outline is left out.
    if (!p) return;
    rt::Point s = box_.toWindow(*p);
    corners.push_back({static_cast<float>(s.x), static_cast<float>(s.y)});
  }
  setColour(r_, tinted(at, colour));
  SDL_RenderDrawLinesF(r_, corners.data(), static_cast<int>(corners.size()));
}

void Renderer::texture(const Placer& at, SDL_Texture* tex, double x, double y, double w, double h) {
  if (at.flat) {
    rt::Point a = box_.toWindow({at.origin.x + x, at.origin.y + y});
    SDL_FRect rect{static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(w * box_.scale),
                   static_cast<float>(h * box_.scale)};
    SDL_RenderCopyF(r_, tex, nullptr, &rect);
    return;
  }
  Mesh mesh = projectRect(perspective_, at.toStage, x, y, w, h, box_);
  std::vector<SDL_Vertex> v;
  v.reserve(mesh.vertices.size());
  // White vertices leave the texture's colours as they are; pictures and texts arrive with the
  // adjustment already in their pixels.
  for (const MeshVertex& m : mesh.vertices) v.push_back({{m.x, m.y}, {255, 255, 255, 255}, {m.u, m.v}});
  if (!mesh.indices.empty())
    SDL_RenderGeometry(r_, tex, v.data(), static_cast<int>(v.size()), mesh.indices.data(),
                       static_cast<int>(mesh.indices.size()));
}

void Renderer::text(const Placer& at, const std::string& s, double size, Rgba colour, double x, double y, double w,
                    double h, bool centred, std::optional<Rgba> backing) {
  if (s.empty()) return;
  colour = tinted(at, colour);
  // Size 13 at scale 2 is rendered at 26 pixels; size 9 at scale 0.5 rounds to 5 and is raised to
  // 6.
  int pixels = std::max(6, static_cast<int>(std::lround(size * box_.scale)));
  // 0 tells SDL_ttf to break at newlines alone. A positive width is held to at least one pixel, so
  // that rounding cannot turn it into that 0.
  int wrap = w > 0 ? std::max(1, static_cast<int>(std::lround(w * box_.scale))) : 0;
  const TextTexture* t = textTexture(s, pixels, colour, wrap, centred);
  if (!t) return;
  // Back to stage units: texture multiplies by the scale again, so flat text shows pixel for
  // pixel.
  double tw = t->w / box_.scale, th = t->h / box_.scale;
  if (centred) {
    // A box 100 wide around text 40 wide shifts x by 30. Text larger than the box gets a negative
    // shift and sticks out equally on both sides.
    x += (w - tw) / 2;
    y += (h - th) / 2;
  }
  if (backing) fill(at, x - 2, y - 1, tw + 4, th + 2, *backing);  // fill tints it
  texture(at, t->texture, x, y, tw, th);
}

// --- caches

TTF_Font* Renderer::font(int pixels) {
  auto it = fonts_.find(pixels);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), pixels);
  if (f) fonts_[pixels] = f;
  return f;
}

const Renderer::TextTexture* Renderer::textTexture(const std::string& s, int pixels, Rgba colour, int wrap,
                                                   bool centred) {
  // The key holds what changes the rendered pixels. The text comes last, so a ':' or ',' inside it
  // cannot be mistaken for a separator.
  std::string key = std::to_string(pixels) + ':' + std::to_string(colour.r) + ',' + std::to_string(colour.g) +
                    ',' + std::to_string(colour.b) + ',' + std::to_string(colour.a) + ':' + std::to_string(wrap) +
                    (centred ? "c" : "l") + ':' + s;
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.used = true;
    return &it->second;
  }
  TTF_Font* f = font(pixels);
  if (!f) return nullptr;
  // Left-aligned and centred texts of one size share a font, and the alignment is state of that
  // font, so it is set before each rendering.
  TTF_SetFontWrappedAlign(f, centred ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_LEFT);
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), sdlColour(colour), static_cast<Uint32>(wrap));
  if (!surface) return nullptr;
  TextTexture t;
  t.texture = SDL_CreateTextureFromSurface(r_, surface);
  t.w = surface->w;
  t.h = surface->h;
  t.used = true;
  SDL_FreeSurface(surface);
  if (!t.texture) return nullptr;
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  return &texts_.emplace(std::move(key), t).first->second;
}

SDL_Texture* Renderer::pictureTexture(const std::shared_ptr<const rt::Image>& image) {
  auto it = pictures_.find(image.get());
  if (it != pictures_.end()) {
    // An equal address does not prove that it is the same picture; the weak pointer does, as it
    // locks to nothing once its image is gone. Being weak, it also keeps no pixels alive.
    if (it->second.image.lock() == image) {
      it->second.used = true;
      return it->second.texture;
    }
    SDL_DestroyTexture(it->second.texture);  // a new picture where a freed one was
    pictures_.erase(it);
  }
  SDL_Texture* tex = upload(*image, image->rgba.data());
  if (!tex) return nullptr;
  pictures_[image.get()] = {image, tex, true};
  return tex;
}

namespace {
// SDL_UpdateTexture reads width * height * 4 bytes without knowing the vector's size, so a short
// one must be refused: 100 x 50 pixels need 20000. The factors are widened first, so that the
// product does not overflow int.
bool wholeImage(const rt::Image& image) {
  return image.width > 0 && image.height > 0 &&
         image.rgba.size() >= static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}
}  // namespace

SDL_Texture* Renderer::upload(const rt::Image& image, const std::uint8_t* rgba) {
  if (!wholeImage(image)) return nullptr;
  SDL_Texture* tex =
      SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (!tex) return nullptr;
  SDL_UpdateTexture(tex, nullptr, rgba, image.width * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);  // PNG transparency shows what lies under it
  return tex;
}

SDL_Texture* Renderer::adjustedTexture(const std::shared_ptr<const rt::Image>& image, const ColourMatrix& matrix) {
  // Factors are compared exactly, so an adjustment that changes from frame to frame makes a new
  // copy each time, and sweep drops the former one.
  for (AdjustedTexture& a : adjusted_)
    if (a.matrix == matrix && a.image.lock() == image) {
      a.used = true;
      return a.texture;
    }
  if (!wholeImage(*image)) return nullptr;
  // The image is shared and const, so the adjustment works on a copy. It is done in the pixels
  // because SDL's colour factors scale each channel by itself and can neither mix channels nor add
  // an offset.
  std::vector<std::uint8_t> pixels(image->rgba.begin(),
                                   image->rgba.begin() + static_cast<std::ptrdiff_t>(image->width) * image->height * 4);
  applyColour(matrix, pixels.data(), pixels.size() / 4);
  SDL_Texture* tex = upload(*image, pixels.data());
  if (!tex) return nullptr;
  adjusted_.push_back({image, matrix, tex, true});
  return tex;
}

void Renderer::sweep() {
  // Texts and pictures not drawn this frame go: a picture kept for later is uploaded again when
  // it is shown again, which costs far less than keeping every kept picture's texture.
  for (auto it = texts_.begin(); it != texts_.end();) {
    // An entry drawn in this frame survives with its flag cleared; if the next frame does not set
    // it again, it goes at that frame's end.
    if (!it->second.used) {
      SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (!it->second.used || it->second.image.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = pictures_.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
  // Adjusted copies go as soon as a frame does without them.
  std::erase_if(adjusted_, [](AdjustedTexture& a) {
    // Read before the flag is reset. The predicate changes entries and destroys textures, which
    // works because it runs exactly once for each entry.
    bool keep = a.used && !a.image.expired();
    a.used = false;
    if (!keep) SDL_DestroyTexture(a.texture);
    return !keep;
  });
}

}  // namespace app::window
