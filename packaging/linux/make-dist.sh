#!/usr/bin/env bash
# Builds the disc's Linux program inside a Debian 11 root, so that it asks for no newer C
# library than 2.31, with the libraries a desktop may lack linked in (cmake/Dist.cmake), and
# lays out the folder an author copies onto a disc, with its archive beside it.
# Usage: make-dist.sh BUILD_FOLDER OUTPUT_FOLDER   (needs root: debootstrap, chroot, mounts)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
here="$top/packaging/linux"
build=$(realpath -m "$1")
output=$(realpath -m "$2")
root="$build/roots/debian11-build"
name=discmenu-linux-x86_64
jobs=${JOBS:-4}

"$here/make-root.sh" build "$root"

# The sources and the build folder appear inside the root through mounts that end with
# this namespace; the root's own tree is never written outside /build.
mkdir -p "$build/dist-build" "$root/src" "$root/build"
unshare --mount --fork bash -euo pipefail -c '
  root=$1 top=$2 build=$3 jobs=$4
  mount --bind "$top" "$root/src" && mount -o remount,bind,ro "$root/src"
  mount --bind "$build/dist-build" "$root/build"
  chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/root \
    PKG_CONFIG_PATH=/opt/sdl2/lib/pkgconfig sh -ec "
      cmake -S /src -B /build -DCMAKE_BUILD_TYPE=Release -DDISCMENU_DIST=ON \
        -DDISCMENU_TESTS=OFF -DDISCMENU_BENCH=OFF >/dev/null
      cmake --build /build -j $jobs --target discmenu"
' make-dist "$root" "$top" "$build" "$jobs"

folder="$output/$name"
rm -rf "$folder" "$output/$name.tar.gz"
mkdir -p "$folder/licenses"
install -m 755 "$build/dist-build/app/discmenu" "$folder/discmenu"
strip --strip-all --remove-section=.comment "$folder/discmenu"
install -m 755 "$here/autorun.sh" "$folder/autorun.sh"
version=$(cat "$top/VERSION")
{
  title="discmenu $version for Linux (x86-64)"
  printf '%s\n%s\n' "$title" "$(printf '%s' "$title" | tr '[:print:]' '=')"
  tail -n +3 "$here/README.txt"
} >"$folder/README.txt"
chmod 644 "$folder/README.txt"
# The program's own licence, and those of what is linked in, from the packages it came from;
# the Windows program's runtime (MinGW-w64's, from this machine's packages) where it is built.
install -m 644 "$top/LICENSE" "$folder/licenses/discmenu"
install -m 644 "$here/licenses.txt" "$folder/licenses/README.txt"
install -m 644 "$root/opt/sdl2/LICENSE.txt" "$folder/licenses/libsdl2"
for package in libcairo2 libpixman-1-0 libfontconfig1 libfreetype6 libpng16-16 zlib1g libexpat1 \
  libbrotli1 libuuid1 libstdc++6 libgcc-s1; do
  install -m 644 "$root/usr/share/doc/$package/copyright" "$folder/licenses/$package"
done
for package in mingw-w64-common gcc-mingw-w64-base; do
  if [ -f "/usr/share/doc/$package/copyright" ]; then
    install -m 644 "/usr/share/doc/$package/copyright" "$folder/licenses/$package"
  fi
done
tar -C "$output" --owner=0 --group=0 -czf "$output/$name.tar.gz" "$name"
echo "$folder"
