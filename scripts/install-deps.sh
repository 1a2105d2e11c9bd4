#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs from Debian's packages what building, running and testing Jovik needs.
# Only packages that are missing are installed; nothing happens when all are there.
set -euo pipefail

build_pkgs=(build-essential cmake qt6-base-dev libxcb1-dev fonts-ipafont-gothic)
# The keymap's key names (XKB), for the places of the keys whatever their keycode numbers.
build_pkgs+=(libxcb-xkb-dev)
test_pkgs=(libgtest-dev libbenchmark-dev clang clang-format libclang-rt-dev xvfb xdotool xclip
  wmctrl x11-utils x11-xkb-utils x11-xserver-utils xauth locales dbus-daemon
  openbox xfwm4 mutter icewm fluxbox
  fcitx5 fcitx5-mozc fcitx5-frontend-qt6 dbus-x11 xterm imagemagick
  libsm-dev)
# A GNOME session on Wayland: mutter's XWayland, the Wayland clipboard tools, and Qt's Wayland
# plugin for the run without an X display.
test_pkgs+=(xwayland wl-clipboard qt6-wayland)
# The screen-reader tests: the AT-SPI bus, its Python client and the Orca screen reader.
test_pkgs+=(at-spi2-core python3-pyatspi orca)
# A tiling window manager that floats the program's windows and tells no frame extents.
test_pkgs+=(i3-wm)
# weston, whose XWayland window manager places every window itself (with xwayland above).
test_pkgs+=(weston)

# The benchmarks drive keys through XTEST, watch repaints through DAMAGE and count
# instructions with callgrind.
bench_pkgs=(libxtst-dev libxdamage-dev libxcb-damage0-dev valgrind)

# The icons are rendered from one SVG at build time.
icon_pkgs=(librsvg2-bin)
# The Debian package: its build (scripts/package.sh) and its checks.
package_pkgs=(dpkg-dev debhelper pkgconf lintian desktop-file-utils appstream)

case "${1:-build}" in
  build) wanted=("${build_pkgs[@]}" "${icon_pkgs[@]}") ;;
  test) wanted=("${build_pkgs[@]}" "${icon_pkgs[@]}" "${test_pkgs[@]}" "${package_pkgs[@]}") ;;
  bench) wanted=("${build_pkgs[@]}" "${icon_pkgs[@]}" "${test_pkgs[@]}" "${bench_pkgs[@]}") ;;
  package) wanted=("${build_pkgs[@]}" "${icon_pkgs[@]}" "${package_pkgs[@]}") ;;
  *) echo "usage: $0 [build|test|bench|package]" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
# Another install may hold the package lock for a while; wait for it rather than fail.
lock=(-o DPkg::Lock::Timeout=600)
"${sudo_cmd[@]}" apt-get "${lock[@]}" update -q
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" install -y -q \
  --no-install-recommends "${missing[@]}"
