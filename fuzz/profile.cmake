add_executable(fuzz_profile ${CMAKE_CURRENT_LIST_DIR}/ProfileFuzzer.cpp)
target_compile_options(fuzz_profile PRIVATE -fsanitize=fuzzer)
target_link_options(fuzz_profile PRIVATE -fsanitize=fuzzer)
target_link_libraries(fuzz_profile PRIVATE dm_launcher)
