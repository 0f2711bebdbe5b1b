#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --with-test-tools

# The game's own tests once more under ASan and UBSan.
if [ ! -f build-asan/build.ninja ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARNELLE_SANITIZE=ON > /dev/null
fi
cmake --build build-asan -j"$(nproc)" --target unit_tests
ASAN_OPTIONS=detect_leaks=1 ./build-asan/tests/unit_tests --gtest_brief=1

ctest --test-dir build --output-on-failure -j"$(nproc)"
