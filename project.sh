#!/usr/bin/env bash
# Everyday commands on a Debian 12 machine. Each installs the Debian packages that are
# missing (with sudo only when not root), then builds into build/.
#   ./project.sh demo    build and start the viewer on the bundled example molecules
#   ./project.sh test    build and run every test
#   ./project.sh build   just build
#   ./project.sh bench   build and run the benchmarks
#   ./project.sh package build the Debian package (Release) into build-package/ and check it
#   ./project.sh fuzz [s] build and run every fuzz target for s seconds each (default 600)
set -euo pipefail
cd "$(dirname "$0")"

BuildPackages=(build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev
  libbenchmark-dev libsdl2-dev libpng-dev libchafa-dev
  libopenbabel-dev
  libcairo2-dev libcups2-dev fonts-dejavu-core)
BuildPackages+=(libx11-dev scdoc)
TestPackages=(xvfb xdotool x11-apps imagemagick cups cups-client cups-bsd faketime tmux
  xterm
  clang libclang-rt-14-dev clang-format
  chemical-structures-data poppler-utils)
TestPackages+=(man-db dpkg-dev file lintian)
TestPackages+=(clang-tidy)
PackagePackages=(dpkg-dev file lintian)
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

# Builds into build/ with warnings as errors; arguments go to cmake --build (--target ...).
Build() {
  cmake -S . -B build -G Ninja -DWARNINGS_AS_ERRORS=ON >/dev/null
  cmake --build build "$@"
}

DemoHint="Try: BENZENE, turn x60y30, magnify 1, light 0 / -6000 / 3000, j, 50; then K"

# Keeps the demo's hint on the terminal's bottom row while the viewer asks: the viewer clears
# the screen at the start of each dialogue, so the hint is drawn again each time it begins to
# wait for a typed line (seen in /proc on Linux: a read of standard input, in line mode). Not
# while it waits for single keys, so a picture drawn in the terminal stays whole. Ends with
# the viewer.
KeepHintVisible() {
  local pid=$1 readCall call drawn=0 size rows columns
  case "$(uname -m)" in
    x86_64) readCall=0 ;;
    aarch64 | riscv64 | loongarch64) readCall=63 ;;
    *) return 0 ;;
  esac
  while kill -0 "$pid" 2>/dev/null; do
    call=$(cut -d' ' -f1-2 "/proc/$pid/syscall" 2>/dev/null || true)
    if [ "$call" = "$readCall 0x0" ] && ! stty -a </dev/tty 2>/dev/null | grep -qw -- -icanon; then
      if [ "$drawn" -eq 0 ]; then
        size=$(stty size </dev/tty)
        rows=${size% *}
        columns=${size#* }
        # Cut to the row, so the terminal never wraps or scrolls the dialogue.
        printf '\0337\033[%s;1H\033[1m%s\033[0m\033[K\0338' "$rows" \
          "${DemoHint:0:$((columns - 1))}" >/dev/tty
        drawn=1
      fi
    else
      drawn=0
    fi
    sleep 0.2
  done
}

case "${1:-}" in
  demo)
    InstallMissing "${BuildPackages[@]}"
    Build --target vistal
    cd examples
    echo "Example molecules here: $(ls ./*.ZEV | tr '\n' ' ')"
    echo "$DemoHint"
    if [ -t 0 ] && [ -t 1 ] && [ -r "/proc/$$/syscall" ]; then
      KeepHintVisible $$ </dev/null &
    fi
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
  package)
    InstallMissing "${BuildPackages[@]}" "${PackagePackages[@]}"
    cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DWARNINGS_AS_ERRORS=ON \
      -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
    cmake --build build-package
    (cd build-package && cpack -G DEB)
    lintian --fail-on error build-package/*.deb
    ;;
  fuzz)
    InstallMissing "${BuildPackages[@]}" clang libclang-rt-14-dev
    exec .ci/fuzz "${2:-600}"
    ;;
  *)
    echo "usage: $0 demo|test|build|bench|package|fuzz" >&2
    exit 2
    ;;
esac
