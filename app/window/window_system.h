#pragma once
// Quitting and opening pages for the windowed program.
#include <string>
#include <string_view>

#include "runtime/services.h"

namespace app::window {

/// An http:// or https:// address with a host, and nothing a browser launcher could read as
/// an option or a second argument (no spaces, no control characters).
bool isWebAddress(std::string_view url);

class WindowSystem : public rt::SystemService {
 public:
  /// Ends the window's loop as soon as the code that asked returns.
  void quit() override { quit_ = true; }
  /// Opens web addresses in the system's browser; anything else is refused.
  void openUrl(const std::string& url) override;
  bool quitRequested() const { return quit_; }
  void requestQuit() { quit_ = true; }

 private:
  bool quit_ = false;
};

}  // namespace app::window
