#pragma once
// The desktop program: the game in an SDL window.
#include "app/settings.h"
#include "runtime/services.h"

namespace app {

/// Opens the window and plays the game until it quits or the window is closed; returns the
/// program's exit status. The window provides the system service (quit, opening pages) itself;
/// the other services are used as given, absent where null.
int runWindow(const Settings& settings, rt::Services services);

}  // namespace app
