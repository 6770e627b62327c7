#!/usr/bin/env bash
# Prints the architecture the Windows program is built for here: i686, the disc's 32-bit
# program, where this machine's kernel runs 32-bit x86 programs (as Wine's 32-bit half needs);
# otherwise x86_64, so that its tests can still run under 64-bit Wine.
set -u

probe=$(mktemp)
trap 'rm -f "$probe"' EXIT
# The smallest 32-bit x86 ELF program: one loadable segment whose code is exit(0).
printf '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00' >"$probe"
printf '\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00' >>"$probe"
printf '\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00' >>"$probe"
printf '\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08' >>"$probe"
printf '\x5d\x00\x00\x00\x5d\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00' >>"$probe"
printf '\x31\xdb\xb8\x01\x00\x00\x00\xcd\x80' >>"$probe"
chmod +x "$probe"

if "$probe" 2>/dev/null; then
  echo i686
  exit 0
fi
echo "windows-arch.sh: this machine's kernel runs no 32-bit programs, so Wine's 32-bit half" \
  "cannot run here: the Windows program is built 64-bit, to be tested under 64-bit Wine" >&2
echo x86_64
