# Cross-building the Windows program with Debian's MinGW-w64 (the POSIX threads flavour,
# whose libstdc++ has std::thread and std::mutex). The toolchain files of the two machines set
# CMAKE_SYSTEM_PROCESSOR and the triple, then include this one.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One file on the disc, nothing beside it: the C++ runtime, libgcc and winpthread go into
# every program, so only the DLLs of Windows itself are imported.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Tests and probes run under Wine on this machine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
