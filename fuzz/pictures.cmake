# The picture decoders under libFuzzer. Run them seeded from the corpus, with a memory
# limit that no picture file justifies exceeding:
#   fuzz_bmp -malloc_limit_mb=512 -max_total_time=600 NEW_DIR ../shared/corpus/bmp
#   fuzz_ico -malloc_limit_mb=512 -max_total_time=600 NEW_DIR ../shared/corpus/ico
# Findings go to tests/graphics/data/, which the test run decodes under the sanitizers.
file(GLOB codec_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/graphics/codecs/*.cpp
  ${PROJECT_SOURCE_DIR}/platform/graphics/codecs/linux/*.cpp)
foreach(kind Bmp Ico)
  string(TOLOWER ${kind} name)
  add_executable(fuzz_${name} ${CMAKE_CURRENT_LIST_DIR}/Fuzz${kind}.cpp ${codec_sources})
  target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(fuzz_${name} PRIVATE PkgConfig::PNG)
endforeach()
