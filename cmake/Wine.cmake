# Wine for the tests: the environment every run shares (wine.env beside this file) and
# prefixes made once per build folder, each by a test that is a fixture's set-up.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/wine.env DM_WINE_ENVIRONMENT REGEX "^[A-Z]")

# dm_wine_environment(VARIABLE PREFIX): the shared environment for Wine in PREFIX.
function(dm_wine_environment variable prefix)
  set(${variable} "WINEPREFIX=${prefix};${DM_WINE_ENVIRONMENT}" PARENT_SCOPE)
endfunction()

# dm_wine_prefix(TEST FIXTURE PREFIX): the test TEST makes PREFIX, once, for FIXTURE.
function(dm_wine_prefix test fixture prefix)
  add_test(NAME ${test} COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-prefix.sh ${prefix})
  set_tests_properties(${test} PROPERTIES FIXTURES_SETUP ${fixture} TIMEOUT 300)
endfunction()
