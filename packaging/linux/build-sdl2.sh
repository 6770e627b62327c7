#!/bin/sh
# Builds SDL2 from Debian's source inside the build root, as a static library that opens the
# X11 libraries, ALSA and PulseAudio when it starts rather than naming them: a desktop has
# its own, and one without PulseAudio still plays through ALSA. Each function in a section of
# its own, so that the program's link drops what it never calls and puts together the code a
# start-up runs (cmake/Dist.cmake). Installs into /opt/sdl2.
set -eu
mkdir -p /tmp/sdl2 && cd /tmp/sdl2
apt-get source -qq libsdl2
cd libsdl2-*/
mkdir build && cd build
../configure -q CFLAGS="-g -O2 -ffunction-sections -fdata-sections" --prefix=/opt/sdl2 --disable-shared --enable-static --disable-rpath \
  --enable-x11-shared --enable-alsa-shared --enable-pulseaudio-shared \
  --disable-video-wayland --disable-video-kmsdrm --disable-video-vulkan --disable-directfb \
  --disable-pipewire --disable-jack --disable-sndio --disable-esd --disable-arts --disable-nas \
  --disable-libsamplerate --disable-dbus --disable-ime --disable-ibus --disable-fcitx \
  --disable-libudev --disable-hidapi
make -s -j "${JOBS:-4}"
make -s install
install -m 644 ../LICENSE.txt /opt/sdl2/LICENSE.txt
cd / && rm -rf /tmp/sdl2
