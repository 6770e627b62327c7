# Program Manager's command parser, fed any bytes:
#   build/fuzz/fuzz_progman_commands -dict=fuzz/progman.dict
add_executable(fuzz_progman_commands ${CMAKE_CURRENT_LIST_DIR}/ProgmanCommandsFuzz.cpp)
target_link_libraries(fuzz_progman_commands PRIVATE dm_progman)
target_compile_options(fuzz_progman_commands PRIVATE -fsanitize=fuzzer)
target_link_options(fuzz_progman_commands PRIVATE -fsanitize=fuzzer)
target_compile_options(dm_progman PRIVATE -fsanitize=fuzzer-no-link)
