# A 64-bit build (PE32+), for comparing against the disc's 32-bit program; it is not shipped.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
