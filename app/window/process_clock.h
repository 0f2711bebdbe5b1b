#pragma once
// Start-up figures as the kernel counts them, for the window's report and for the bare window
// it is measured against. Header only: the bare window links nothing of ours.
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace app::window {

/// Milliseconds since the kernel started this process (to within its clock tick), or -1.
inline long long msSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  // The command name may hold blanks and brackets: the fields after it follow the last ')'.
  std::size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  unsigned long long startTicks = 0;
  for (int i = 3; i <= 22 && fields >> field; ++i)
    if (i == 22) startTicks = std::stoull(field);
  long perSecond = sysconf(_SC_CLK_TCK);
  timespec now{};
  if (startTicks == 0 || perSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
  long long nowMs = static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
  return nowMs - static_cast<long long>(startTicks * 1000 / static_cast<unsigned long long>(perSecond));
}

/// Wall-clock milliseconds since the epoch: a bench compares it with the launch time.
inline long long wallClockMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace app::window
