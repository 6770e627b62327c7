#!/usr/bin/env bash
# Installs the Debian packages that building, the demo and the tests need; only what is
# missing, so a second run does nothing. Runs as root or through sudo.
set -euo pipefail

packages=(
  # build
  build-essential cmake pkg-config libsdl2-dev libx11-dev libxdamage-dev libxfixes-dev libcairo2-dev libfontconfig-dev libfreetype-dev libpng-dev libglib2.0-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  # the disc's Linux program for older desktops: built in a Debian 11 root, tested in another
  debootstrap debian-archive-keyring
  # the DDE client's session bus and progman (sd-bus, GLib for its name digests)
  libsystemd-dev libglib2.0-dev
  # the author's tool's disc and stick images (xorriso, mkfs.fat, mtools), the tool the tests
  # read them back with besides (isoinfo), and its Debian package (its manual pages from
  # scdoc, Debian's checker lintian, man to read the pages back)
  xorriso dosfstools mtools genisoimage scdoc lintian man-db
  # the virtual X server and what the tests use to drive and read it
  xvfb xauth x11-utils x11-xserver-utils xdotool imagemagick libfaketime
  # what the end-to-end tests watch the menu's file calls with
  strace
  # the MIME database that GIO judges documents by when it picks their handler
  shared-mime-info
  # a real session bus, and the freedesktop tools that read progman's menu files back
  dbus-daemon desktop-file-utils python3-xdg
  # end-to-end helpers and benchmarks
  python3 python3-pil python3-numpy python3-xlib sox hyperfine time fonts-dejavu-core
  # GIO from Python: how the author's tool's packed discs are judged on mount
  python3-gi gir1.2-glib-2.0
  # metric-compatible faces for the fonts metafiles name (Arial, Times New Roman, Courier New,
  # Calibri, Symbol)
  fonts-liberation fonts-liberation2 fonts-crosextra-carlito fonts-urw-base35
  # the Windows program, 32-bit (and a 64-bit build to compare with): MinGW-w64 (POSIX
  # threads), its resource compiler, Wine to run its tests (wine32, below, where it can run),
  # and wrestool to read its resources back
  g++-mingw-w64-i686-posix binutils-mingw-w64-i686
  g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64 wine64 wine icoutils
  # the pictures that Wingdings, Wingdings 2, Wingdings 3 and Webdings codes stand for
  fonts-symbola
  # the languages whose ANSI code pages both programs are tested in
  locales
  # the drawing program whose metafiles the author's tool advises on, exported and scaled in
  # its tests
  inkscape
)

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive

# Wine's 32-bit half comes from the i386 architecture, which a fresh machine lacks, and only
# where the kernel runs 32-bit programs; elsewhere the Windows program is tested 64-bit.
if [ "$("$(dirname "$0")"/windows-arch.sh 2>/dev/null)" = i686 ]; then
  packages+=(wine32:i386)
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${as_root[@]}" dpkg --add-architecture i386
    "${as_root[@]}" apt-get update -qq
  fi
elif dpkg-query -W -f='${db:Status-Status}\n' wine32:i386 2>/dev/null | grep -qx installed; then
  # Wine's own wrapper picks its 32-bit loader whenever it is installed, and fails here.
  echo "install-deps.sh: wine32 is installed, but this machine's kernel runs no 32-bit programs;" \
    "remove it (apt-get remove wine32:i386) so that wine runs the 64-bit Windows program" >&2
  exit 1
fi

# One locale for each ANSI code page Windows knows (Wine takes its code page from the locale):
# generated once, only those that are missing.
locales=(en_US ja_JP zh_CN ko_KR zh_TW th_TH pl_PL ru_RU el_GR tr_TR he_IL ar_EG lt_LT vi_VN)

generate_locales() {
  local wanted=() name
  for name in "${locales[@]}"; do
    locale -a 2>/dev/null | grep -qx "$name.utf8" || wanted+=("$name")
  done
  [ ${#wanted[@]} -eq 0 ] && return 0
  echo "Generating locales: ${wanted[*]}"
  for name in "${wanted[@]}"; do
    grep -qx "$name.UTF-8 UTF-8" /etc/locale.gen || echo "$name.UTF-8 UTF-8" | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
  done
  "${as_root[@]}" locale-gen >/dev/null
}

missing=()
for package in "${packages[@]}"; do
  # dpkg -s calls a name installed for two architectures ambiguous; dpkg-query lists both.
  dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed ||
    missing+=("$package")
done
if [ ${#missing[@]} -eq 0 ]; then
  generate_locales
  exit 0
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
generate_locales
