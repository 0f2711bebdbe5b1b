#pragma once
// The background pictures placed on the game timeline's location and hand-off frames.
#include <span>
#include <string>
#include <string_view>

#include "runtime/content.h"

namespace game {

/// One picture instance on a span of frames of one scene.
struct Backdrop {
  std::string_view scene;
  int first = 1;
  int last = 1;
  std::string_view picture;  ///< a class of the picture catalogue
};

std::span<const Backdrop> timelineBackdrops();
/// The instance name of the backdrop at that index (`pays101`, `pays102`, ...).
std::string backdropInstanceName(std::size_t index);

/// Puts the backdrops at the front of the game timeline's placements.
void placeTimelineBackdrops(rt::SymbolDef& def);

/// A picture instance that another family's clip shows beneath its own content.
struct HostBackdrop {
  std::string_view host;      ///< the clip symbol that holds it
  std::string_view instance;  ///< its instance name there
  std::string_view picture;   ///< a class of the picture catalogue
  int first = 1;
  int last = 0;  ///< 0: the host's last frame
};

std::span<const HostBackdrop> hostBackdrops();
/// Puts each host's picture at the front of its placements, for the hosts already in the
/// library; hosts not built yet are left for later.
void placeHostBackdrops(rt::Library& library);

}  // namespace game
