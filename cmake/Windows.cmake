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
