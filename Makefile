# The two set-up commands: `make demo` and `make test`. Everything else is CMake.
BUILD ?= build
WINDOWS_BUILD ?= build-windows
WINDOWS64_BUILD ?= build-windows64
DIST ?= dist
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc)
# i686, the disc's program, wherever this machine can run it under Wine; see the script.
WINDOWS_ARCH ?= $(shell scripts/windows-arch.sh)

.PHONY: deps build windows windows64 dist bare-root fuzz demo demo-windows test install clean

deps:
	scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DDISCMENU_WINDOWS_BUILD=$(abspath $(WINDOWS_BUILD)) \
	  -DDISCMENU_DIST_FOLDER=$(abspath $(DIST))/discmenu-linux-x86_64 \
	  -DDISCMENU_BARE_ROOT=$(abspath $(BUILD))/roots/debian11-bare \
	  -DDISCMENU_FUZZ_BUILD=$(abspath $(FUZZ_BUILD)) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# The Windows program, 32-bit, cross-built with MinGW-w64; its tests run under Wine (64-bit
# where this machine runs no 32-bit programs, as scripts/windows-arch.sh tells).
windows: deps
	@if [ -f $(WINDOWS_BUILD)/CMakeCache.txt ] && \
	  ! grep -q '^CMAKE_TOOLCHAIN_FILE:.*mingw-w64-$(WINDOWS_ARCH)\.cmake$$' $(WINDOWS_BUILD)/CMakeCache.txt; then \
	  echo "$(WINDOWS_BUILD) was set up for another processor than $(WINDOWS_ARCH) (a build folder keeps" \
	       "its first compiler): remove it, or name another with WINDOWS_BUILD=..." >&2; exit 1; fi
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-$(WINDOWS_ARCH).cmake \
	  -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# A 64-bit build beside it, discmenu64.exe, only to compare with: the disc takes the 32-bit one.
windows64: deps
	cmake -S . -B $(WINDOWS64_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=MinSizeRel -DDISCMENU_TESTS=OFF -DDISCMENU_PROGRAM_NAME=discmenu64 >/dev/null
	cmake --build $(WINDOWS64_BUILD) -j $(JOBS)

# The disc's Linux program for any desktop with glibc 2.31 or later: $(DIST)/discmenu-linux-x86_64/
# and its .tar.gz, built inside a Debian 11 root made once under $(BUILD)/roots (needs root).
dist: deps
	JOBS=$(JOBS) packaging/linux/make-dist.sh $(BUILD) $(DIST)

# The Debian package of the author's tool, progman and the portable programs pack puts on
# discs: $(DIST)/discmenu-author_VERSION_amd64.deb, checked by lintian. The Windows program
# goes in where it has been built (make windows).
deb: build dist
	packaging/debian/make-deb.sh $(BUILD) $(DIST) $(WINDOWS_BUILD) $(DIST)

# The bare Debian 11 desktop that the tests run the dist program on, made once.
bare-root: deps
	packaging/linux/make-root.sh bare $(BUILD)/roots/debian11-bare

# The fuzz targets alone, with clang, AddressSanitizer and UndefinedBehaviorSanitizer; the
# test run replays their seeds and makes a bounded run of mutations.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DDISCMENU_FUZZ=ON -DDISCMENU_TESTS=OFF -DDISCMENU_BENCH=OFF >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets

demo: build
	scripts/demo.sh $(BUILD)

# The demo disc's menu as the Windows program, under Wine.
demo-windows: windows
	scripts/demo-windows.sh $(WINDOWS_BUILD)

# Every build and every suite, on past any failure, then one summary of what failed or skipped.
test: deps
	MAKE="$(MAKE)" scripts/run-tests.py $(BUILD) $(WINDOWS_BUILD) $(JOBS)

# PREFIX=... installs elsewhere than CMake's default (/usr/local), e.g. PREFIX=$$HOME/.local.
install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

clean:
	rm -rf $(BUILD) $(WINDOWS_BUILD) $(WINDOWS64_BUILD) $(DIST) $(FUZZ_BUILD)
