#pragma once
// The desktop program: the game in an SDL window.
#include <functional>

#include "app/settings.h"
#include "runtime/services.h"

namespace app {

/// Opens the window and plays the game until it quits or the window is closed; returns the
/// program's exit status. The window provides the system service (quit, opening pages) itself;
/// the other services are used as given, absent where null. `afterFirstFrame` runs once the
/// first frame is shown, before the first tick.
int runWindow(const Settings& settings, rt::Services services, const std::function<void()>& afterFirstFrame = {});

}  // namespace app
