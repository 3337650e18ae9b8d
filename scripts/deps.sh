#!/usr/bin/env bash
# Installs the Debian packages the suite needs, when missing: those to build
# and run the program, and those of the script's own job on top
# (suite_install_deps test|bench|fuzz). The fonts are those the program pins
# its faces to (platform/ui/FontFaces.cpp). ccache and mold only make builds
# faster. Sourced by run.sh, test.sh, bench.sh and fuzz.sh.
suite_packages_run=(
  cmake ninja-build g++ pkg-config ccache mold
  qt6-base-dev libxvidcore-dev
  fonts-dejavu-core fonts-liberation fonts-ipafont-gothic fonts-ipafont-mincho
  libssl-dev libabsl-dev
  # zstd packs the tree file's copy kept for merges; the program runs on libzstd1
  libzstd-dev
  # xcb: dialogs ask the X window manager for their title bar in its own terms
  libxcb1-dev
)
suite_packages_test=(
  libgtest-dev libgmock-dev clang-format iproute2 util-linux
  # the sanitizer build's compiler and its sanitizer runtimes
  clang libclang-rt-14-dev
  # the desktop tests: an X server, a window manager, the X tools and two platform themes
  xvfb openbox x11-apps x11-utils xdotool python3 qt6-gtk-platformtheme qt6ct
  # and a desktop of two screens: Xorg's dummy video driver, arranged with xrandr
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
)
suite_packages_bench=(libbenchmark-dev iproute2 util-linux)
suite_packages_fuzz=(clang libclang-rt-14-dev)

suite_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

suite_install_deps() {
  # suite_install_deps [test|bench|fuzz...]
  local wanted=("${suite_packages_run[@]}") missing=() p kind
  for kind in "$@"; do
    local -n extra="suite_packages_$kind"
    wanted+=("${extra[@]}")
  done
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  suite_as_root apt-get update -q || return 1
  suite_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" || return 1
}

suite_configure_build() {
  # suite_configure_build <dir> <cmake options...>
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null || return 1
  cmake --build "$dir" -j "$(nproc)"
}
