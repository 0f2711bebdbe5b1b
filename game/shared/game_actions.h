#pragma once
// The operations the title, the options panel and the final conversation share.
#include <functional>
#include <string>
#include <string_view>

#include "runtime/clip.h"

namespace game {

/// The addresses of the two outside pages; settings the program hands the game.
struct WebPages {
  std::string social;  ///< the game's page on a social network
  std::string store;   ///< the game's store page
};
void setWebPages(WebPages pages);
const WebPages& webPages();

/// Stops every sound, runs `between` (the options panel's click), and sends the game timeline
/// to frame 1 of intro, stopped; that frame silences everything again and plays on to the title.
void GoHome(rt::Clip& anyClip, const std::function<void()>& between = {});

/// The application exits at once; nothing is saved. Traces `quit`.
void QuitGame(rt::Clip& anyClip);

/// Only an http or https address with a host and no blanks or control characters.
bool isOpenableUrl(std::string_view url);
/// Opens the page in the system browser; the game goes on on the frame it shows. Any other
/// address is not opened. Traces `open <url>`; reports nothing.
void OpenWebPage(rt::Clip& anyClip, std::string_view url);

}  // namespace game
