#pragma once
// The scenery, chapter and notebook tests use the common harness, pictures included.
#include "tests/harness.h"

namespace scenery_test {

using harness::FakePictures;
using harness::Game;
using Trace = harness::TraceLog;

}  // namespace scenery_test
