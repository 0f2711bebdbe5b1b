#pragma once
// Counts the heap allocations made on the calling thread. Linking allocation_count.cpp
// replaces the global operator new of the whole program.
#include <cstdint>

namespace bench {

/// Allocations made so far by the calling thread.
std::uint64_t allocationsOnThisThread();

}  // namespace bench
