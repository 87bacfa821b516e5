#!/usr/bin/env bash
# Everyday commands on a Debian 12 machine. Each installs the Debian packages that are
# missing (with sudo only when not root), then builds into build/.
#   ./project.sh demo    build and start the viewer on the bundled example molecules
#   ./project.sh test    build and run every test
#   ./project.sh build   just build
#   ./project.sh bench   build and run the benchmarks
#   ./project.sh fuzz [s] build and run every fuzz target for s seconds each (default 600)
set -euo pipefail
cd "$(dirname "$0")"

BuildPackages=(build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev
  libbenchmark-dev libsdl2-dev libpng-dev libchafa-dev
  libopenbabel-dev
  libcairo2-dev libcups2-dev fonts-dejavu-core)
TestPackages=(xvfb xdotool x11-apps imagemagick cups cups-client cups-bsd faketime tmux
  xterm
  clang libclang-rt-14-dev clang-format
  chemical-structures-data poppler-utils)
BenchPackages=(fpc-source pymol-data)

InstallMissing() {
  local missing=() package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}

Build() {
  cmake -S . -B build -G Ninja >/dev/null
  cmake --build build
}

case "${1:-}" in
  demo)
    InstallMissing "${BuildPackages[@]}"
    Build
    cd examples
    echo "Example molecules here: $(ls ./*.ZEV | tr '\n' ' ')"
    echo "Try: BENZENE, rotation x60y30, magnification 1, light 0 / -6000 / 3000, j, 50; then K."
    exec ../build/bin/vistal
    ;;
  test)
    InstallMissing "${BuildPackages[@]}" "${TestPackages[@]}"
    Build
    ctest --test-dir build --output-on-failure -j "$(nproc)"
    ;;
  build)
    InstallMissing "${BuildPackages[@]}"
    Build
    ;;
  bench)
    InstallMissing "${BuildPackages[@]}" "${BenchPackages[@]}"
    Build
    for bench in build/*/*_bench build/platform/*/*_bench; do
      echo "== $bench"
      "$bench"
    done
    ;;
  fuzz)
    InstallMissing "${BuildPackages[@]}" clang libclang-rt-14-dev
    exec .ci/fuzz "${2:-600}"
    ;;
  *)
    echo "usage: $0 demo|test|build|bench|fuzz" >&2
    exit 2
    ;;
esac
