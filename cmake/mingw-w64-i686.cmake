# The program that goes on the disc: 32-bit x86 (PE32), which every Windows from 7 on runs,
# the 32-bit editions and Windows on ARM included.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(triple i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
