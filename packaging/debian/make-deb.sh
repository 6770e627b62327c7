#!/usr/bin/env bash
# Makes the Debian package of the author's tool: discmenu-author and progman (with its
# session bus service file) from the build folder, the portable menu programs pack puts on
# discs (make dist's, and the Windows build's where it is built) in /usr/lib/discmenu, the
# manual pages and the licence texts; then runs lintian on it.
# Usage: make-deb.sh BUILD_FOLDER DIST_FOLDER WINDOWS_BUILD_FOLDER OUTPUT_FOLDER
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
here="$top/packaging/debian"
build=$(realpath -m "$1")
dist=$(realpath -m "$2")/discmenu-linux-x86_64
windows=$(realpath -m "$3")
output=$(realpath -m "$4")
version=$(cat "$top/VERSION")
package=discmenu-author
work="$build/deb"
root="$work/root"
deb="$output/${package}_${version}_amd64.deb"

[ -x "$dist/discmenu" ] || { echo "no $dist/discmenu: make dist makes it" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$root/DEBIAN" "$output"

# The tool and progman, with their manual pages, by the project's own install rules; the
# programs stripped and the pages compressed as Debian ships them.
for component in author progman; do
  DESTDIR="$root" cmake --install "$build" --prefix /usr --component "$component" >/dev/null
done
for program in "$root/usr/bin/"*; do
  strip --strip-unneeded --remove-section=.comment --remove-section=.note "$program"
done
gzip -9n "$root/usr/share/man/man1/"*.1

# The programs that go onto discs, where pack looks for them, with their licences beside.
lib="$root/usr/lib/discmenu"
install -d "$lib"
install -m 755 "$dist/discmenu" "$lib/discmenu"
cp -r "$dist/licenses" "$lib/licenses"
chmod -R u=rwX,go=rX "$lib/licenses"
if [ -f "$windows/discmenu.exe" ]; then
  install -m 644 "$windows/discmenu.exe" "$lib/discmenu.exe"
fi

doc="$root/usr/share/doc/$package"
install -d "$doc" "$root/usr/share/lintian/overrides"
install -m 644 "$here/copyright" "$doc/copyright"
gzip -9n <"$here/changelog" >"$doc/changelog.gz"
install -m 644 "$here/lintian-overrides" "$root/usr/share/lintian/overrides/$package"
find "$root/usr/share" -type f -exec chmod 644 {} +

# What the tool and progman link, as Debian's own tools reckon it.
mkdir -p "$work/debian"
printf 'Source: discmenu\n\nPackage: %s\nArchitecture: amd64\n' "$package" >"$work/debian/control"
depends=$(cd "$work" && dpkg-shlibdeps -O -e"$root/usr/bin/discmenu-author" -e"$root/usr/bin/progman" |
  sed -n 's/^shlibs:Depends=//p')
size=$(du -sk --exclude=DEBIAN "$root" | cut -f1)
sed -e "s/@VERSION@/$version/" -e "s/@SIZE@/$size/" -e "s/@DEPENDS@/$depends/" \
  "$here/control.in" >"$root/DEBIAN/control"
(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum >DEBIAN/md5sums)

rm -f "$deb"
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
lintian --fail-on error "$deb" || { echo "lintian found errors in $deb" >&2; exit 1; }
