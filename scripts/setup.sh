#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are missing,
# then configures and builds. Quick when nothing changed.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake g++ ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core
  libcurl4-openssl-dev libmpg123-dev libpng-dev libturbojpeg0-dev
  libmp3lame-dev libstb-dev libcpp-httplib-dev
)
for option in "$@"; do
  case $option in
    --with-test-tools) packages+=(xvfb xauth xdotool x11-apps) ;;
    # The servers and the client the benchmarks measure the game against (see the README).
    --with-bench-peers) packages+=(nginx python3 curl time xvfb xauth) ;;
    *) echo "unknown option: $option" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "installing: ${missing[*]}"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build -j"$(nproc)"
