#!/usr/bin/env python3
"""The layering of the product code, read from its include lines (the README's "Where the
machine is"):

- a layer includes only itself and the layers below it: backend, system, graphics, forms,
  controls, launcher, then the programs (so system may include backend, never the reverse);
- a file that builds for both systems (anywhere but a linux/ or windows/ folder, or a
  backend of one system) includes no header of such a folder and, of the headers outside the
  project, only the C++ library's: no cairo, no windows.h;
- the code above the seam carries no preprocessor test of the system.

Prints each place that breaks a rule and exits 1; exits 0 when there is none."""
import pathlib
import re
import sys

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else __file__).resolve()
if ROOT.is_file():
    ROOT = ROOT.parents[2]

# Lowest first. The graphics area takes its decoders and its metafile reader with it; the
# resources are data that any layer may name.
LAYERS = ["resources", "platform/backend", "platform/system", "platform/graphics",
          "platform/forms", "controls", "launcher", "app|author|progman|tools"]
PRODUCT = ["resources", "platform", "controls", "launcher", "app", "author", "progman", "tools"]
# The programs that only Linux builds, whose files may use its libraries anywhere.
LINUX_PROGRAMS = ("author/", "progman/", "tools/")
# Each backend is the window system of one system, but the headless one of both.
ONE_SYSTEM = re.compile(r"(^|/)(linux|windows)/|^platform/backend/sdl/")
ABOVE_SEAM = ("launcher/", "controls/", "platform/forms/", "app/")
# The C headers both systems' libraries have, that shared code may use.
SHARED_C_HEADERS = {"strings.h"}
SYSTEM_MACRO = re.compile(
    r"\b(_WIN32|_WIN64|WIN32|WIN64|WINVER|_WIN32_WINNT|__MINGW\w*|__CYGWIN__|_MSC_VER|"
    r"__linux\w*|linux|__gnu_linux__|__unix\w*|unix|__APPLE__|__MACH__|__GLIBC\w*|_POSIX\w*|"
    r"DM_SYSTEM\w*)\b")
PROJECT_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
OUTSIDE_INCLUDE = re.compile(r"^\s*#\s*include\s+<([^>]+)>", re.M)
CONDITIONAL = re.compile(r"^\s*#\s*(if|ifdef|ifndef|elif|elifdef|elifndef)\b(.*)$", re.M)


def layer_of(path):
    for rank, names in enumerate(LAYERS):
        if any(path == name or path.startswith(name + "/") for name in names.split("|")):
            return rank
    return None


def line_of(text, match):
    return text.count("\n", 0, match.start()) + 1


def faults(path, text):
    rank = layer_of(path)
    shared = not ONE_SYSTEM.search(path) and not path.startswith(LINUX_PROGRAMS)
    for m in PROJECT_INCLUDE.finditer(text):
        included = m.group(1)
        where = f"{path}:{line_of(text, m)}"
        other = layer_of(included)
        if rank is not None and other is not None and other > rank:
            yield f"{where}: {LAYERS[rank]} includes {included}, of a layer above it"
        if shared and ONE_SYSTEM.search(included):
            yield f"{where}: builds for both systems but includes {included}, of one system"
    for m in OUTSIDE_INCLUDE.finditer(text):
        header = m.group(1)
        if shared and "." in header and header not in SHARED_C_HEADERS:
            yield f"{path}:{line_of(text, m)}: builds for both systems but includes <{header}>"
    if path.startswith(ABOVE_SEAM):
        for m in CONDITIONAL.finditer(text):
            if SYSTEM_MACRO.search(m.group(2)):
                yield f"{path}:{line_of(text, m)}: tests the system above the seam: {m.group(0).strip()}"


def main():
    found = []
    for top in PRODUCT:
        for file in sorted((ROOT / top).rglob("*")):
            if file.suffix in (".cpp", ".h", ".in") and file.is_file():
                path = file.relative_to(ROOT).as_posix()
                found.extend(faults(path, file.read_text(errors="replace")))
    for fault in found:
        print(fault)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
