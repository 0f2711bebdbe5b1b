#pragma once
// The asset server's audio side: every sound file the game requests.
#include <span>
#include <string_view>

namespace game {

/// The 45 sound files, as full paths from the product folder: the long sounds under
/// "/tarnelle/audio/" first, then the short effects under "/tarnelle/audio/mini/".
std::span<const std::string_view> soundFiles();

}  // namespace game
