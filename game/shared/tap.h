#pragma once
// Registering a tap handler on a button that a frame shows.
#include <string_view>

#include "runtime/clip.h"

namespace game {

/// Registers a tap handler on the named child of `owner` shown on its current frame.
/// A frame names only instances it holds; a missing one is a content fault, so it throws.
void registerTap(rt::Clip& owner, std::string_view instance, std::string_view handler, rt::Handler fn);

}  // namespace game
