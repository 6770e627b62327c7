# The Windows build: the programs cross-built with MinGW-w64, and their tests, which run
# under Wine in a prefix of this build folder's own (made once, by the wine_prefix fixture).
enable_testing()
set(DISCMENU_WINEPREFIX ${PROJECT_BINARY_DIR}/wineprefix)
set(DISCMENU_WINE_ENVIRONMENT
    "WINEPREFIX=${DISCMENU_WINEPREFIX};WINEDEBUG=-all;WINEDLLOVERRIDES=winemenubuilder.exe=d")

add_test(NAME wine_prefix COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-prefix.sh ${DISCMENU_WINEPREFIX})
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
# Ends a server the tests left running; none running is the usual case, which Debian's
# wineserver -k answers with status 1.
add_test(NAME wine_server_stop COMMAND sh -c "wineserver -k 2>/dev/null || true")
set_tests_properties(wine_server_stop PROPERTIES FIXTURES_CLEANUP wine
  ENVIRONMENT "${DISCMENU_WINE_ENVIRONMENT}")

# Marks tests as run under Wine: they need the prefix and share its environment.
function(dm_wine_tests)
  set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED wine
    ENVIRONMENT "${DISCMENU_WINE_ENVIRONMENT}")
endfunction()
add_subdirectory(${PROJECT_SOURCE_DIR}/tests/oracle/probes ${PROJECT_BINARY_DIR}/oracle)

# Tests that show windows have a prefix of their own: Wine's desktop process, which holds
# Program Manager's DDE server and the shell's windows, lives on the display of the first
# program of a prefix's session, and a program without a display would leave it blind. They
# run one at a time, each on an X server of its own, and end their session with
# `wineserver -k`, which would end any other program of the prefix.
set(DISCMENU_WINEPREFIX_X11 ${PROJECT_BINARY_DIR}/wineprefix-x11)
add_test(NAME wine_prefix_x11
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-prefix.sh ${DISCMENU_WINEPREFIX_X11})
set_tests_properties(wine_prefix_x11 PROPERTIES FIXTURES_SETUP wine_x11 TIMEOUT 300)
# The prefix script mends the prefixes it finds broken (in a prefix of the test's own).
add_test(NAME wine_prefix_mends COMMAND ${PROJECT_SOURCE_DIR}/tests/scripts/wine_prefix_test.sh)
set_tests_properties(wine_prefix_mends PROPERTIES TIMEOUT 300)

# dm_wine_display_tests(TEST ENVIRONMENT): the test needs that prefix and an environment of
# its own beside it; each has two minutes.
function(dm_wine_display_tests test environment)
  set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED wine_x11 RESOURCE_LOCK wine_x11
    TIMEOUT 120
    ENVIRONMENT "WINEPREFIX=${DISCMENU_WINEPREFIX_X11};WINEDEBUG=-all;WINEDLLOVERRIDES=winemenubuilder.exe=d;${environment}")
endfunction()

# --- The Win32 backend, the program's resources and the programs on them. ---
enable_language(RC)
file(GLOB win32_backend_sources CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/platform/backend/win32/*.cpp)
add_library(dm_backend_win32 OBJECT ${win32_backend_sources})
target_include_directories(dm_backend_win32 PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(dm_backend_win32 PUBLIC user32 gdi32 shell32 winmm)

# MAINICON, FINGER and FINGERDOWN as real resources of the program.
add_library(dm_win32_resources OBJECT ${PROJECT_SOURCE_DIR}/resources/discmenu.rc)
set_source_files_properties(${PROJECT_SOURCE_DIR}/resources/discmenu.rc PROPERTIES
  OBJECT_DEPENDS "${PROJECT_SOURCE_DIR}/resources/FINGER.cur;${PROJECT_SOURCE_DIR}/resources/FINGERDOWN.cur;${PROJECT_SOURCE_DIR}/resources/MAINICON.ico")

add_executable(backend_probe ${PROJECT_SOURCE_DIR}/tests/win32/backend_probe.cpp)
target_link_libraries(backend_probe PRIVATE dm_backend_win32 dm_win32_resources)
add_test(NAME e2e_win32_backend
  COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/win32/test_backend.py)
dm_wine_display_tests(e2e_win32_backend
  "BACKEND_PROBE=$<TARGET_FILE:backend_probe>;DISCMENU_RESOURCES=${PROJECT_SOURCE_DIR}/resources")

# The programs are single files that import only what every Windows has.
function(dm_check_imports target)
  add_test(NAME ${target}_imports COMMAND ${PROJECT_SOURCE_DIR}/tests/win32/check_imports.sh
    ${CMAKE_OBJDUMP} $<TARGET_FILE:${target}>)
endfunction()
dm_check_imports(backend_probe)

# The start-up benchmark's baseline (bench/run-startup-windows.sh).
add_executable(bench_startup_baseline ${PROJECT_SOURCE_DIR}/bench/startup_baseline_win32.cpp)
target_link_libraries(bench_startup_baseline PRIVATE user32 gdi32 winmm)

# The program itself: a window program (no console), stripped, one file.
add_executable(discmenu WIN32 ${PROJECT_SOURCE_DIR}/app/main.cpp)
target_link_libraries(discmenu PRIVATE dm_launcher dm_backend_win32 dm_win32_resources)
target_link_options(discmenu PRIVATE -s)
dm_check_imports(discmenu)

add_test(NAME e2e_windows_program
  COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/win32/test_program.py)
dm_wine_display_tests(e2e_windows_program
  "DISCMENU_EXE=$<TARGET_FILE:discmenu>;BACKEND_PROBE=$<TARGET_FILE:backend_probe>;DISCMENU_RESOURCES=${PROJECT_SOURCE_DIR}/resources")
set_tests_properties(e2e_windows_program PROPERTIES TIMEOUT 300)

# Start-up to the first frame on the demo disc (bench/run-startup-windows.sh).
add_executable(bench_startup_launcher ${PROJECT_SOURCE_DIR}/bench/startup_launcher.cpp)
target_link_libraries(bench_startup_launcher PRIVATE dm_launcher dm_backend_win32 dm_win32_resources)
