#pragma once
// Registering a tap handler on a button that a frame shows.
#include <string_view>

#include "runtime/clip.h"

namespace game {

/// Registers a tap handler on the named child of `owner` shown on its current frame.
/// A frame names only instances it holds; a missing one is a content fault, so it throws.
void registerTap(rt::Clip& owner, std::string_view instance, std::string_view handler, rt::Handler fn);

/// A tap that sends `owner` to `frame` of its current scene, stopped, or playing when `play`.
void registerGoto(rt::Clip& owner, std::string_view instance, std::string_view handler, int frame, bool play = false);
/// A tap that plays `owner` on from the frame where it stopped.
void registerPlayOn(rt::Clip& owner, std::string_view instance, std::string_view handler);

}  // namespace game
