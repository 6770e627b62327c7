#!/usr/bin/env bash
# Makes a Debian 11 root file system from Debian's packages, once: a second run with the same
# script finds its stamp and does nothing. Needs root (debootstrap, chroot).
#   make-root.sh build DIR   the compiler, the libraries discmenu links in, SDL2 built from
#                            Debian's source so that it opens X11 and ALSA at run time
#   make-root.sh bare DIR    a bare desktop: the C library, the X11 client libraries, ALSA's
#                            library and one font package, nothing else of discmenu's
# Downloaded packages are kept in DIR/../debs, which both roots share.
set -euo pipefail
kind=$1
root=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
stamp="$root/.discmenu-root"
expected="$kind $(cat "$0" "$here/build-sdl2.sh" | sha256sum | cut -c1-16)"
[ -f "$stamp" ] && [ "$(cat "$stamp")" = "$expected" ] && exit 0

suite=bullseye
debs=$(dirname "$root")/debs
rm -rf "$root"
mkdir -p "$root" "$debs"

# The libraries SDL opens for its X11 video and ALSA audio, and what they need.
x11_and_alsa=libx11-6,libxext6,libxcursor1,libxi6,libxfixes3,libxrandr2,libxrender1,libxss1,libasound2

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }

echo "Making a Debian 11 $kind root in $root"
case $kind in
  bare)
    debootstrap --variant=minbase --cache-dir="$debs" --include="$x11_and_alsa,fonts-dejavu-core" \
      "$suite" "$root" >"$root.log" 2>&1 || { tail -20 "$root.log"; exit 1; }
    # A desktop may have none of these; the package tools that brought them go with them.
    in_root dpkg --purge --force-depends,remove-essential apt libapt-pkg6.0 libsystemd0 libudev1 \
      >>"$root.log" 2>&1
    rm -rf "$root"/var/cache/apt "$root"/var/lib/apt/lists
    ;;
  build)
    debootstrap --variant=minbase --cache-dir="$debs" "$suite" "$root" >"$root.log" 2>&1 ||
      { tail -20 "$root.log"; exit 1; }
    # SDL2 as the normal build has it (Debian 12's source), built for the old C library.
    sed -n "s/^deb \(.*\) $suite main/deb-src \1 bookworm main/p" "$root/etc/apt/sources.list" \
      >"$root/etc/apt/sources.list.d/sdl2-source.list"
    in_root apt-get update -qq >>"$root.log" 2>&1
    in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
      g++ make cmake pkg-config dpkg-dev xz-utils \
      libcairo2-dev libfontconfig-dev libfreetype-dev libpng-dev zlib1g-dev libexpat1-dev \
      libglib2.0-dev libsystemd-dev libx11-dev \
      libxext-dev libxcursor-dev libxi-dev libxfixes-dev libxrandr-dev libxss-dev \
      libasound2-dev libpulse-dev >>"$root.log" 2>&1 || { tail -20 "$root.log"; exit 1; }
    cp "$here/build-sdl2.sh" "$root/tmp/"
    in_root JOBS="${JOBS:-4}" sh /tmp/build-sdl2.sh >>"$root.log" 2>&1 || { tail -20 "$root.log"; exit 1; }
    in_root apt-get clean
    ;;
  *)
    echo "unknown root kind: $kind" >&2
    exit 2
    ;;
esac
echo "$expected" >"$stamp"
