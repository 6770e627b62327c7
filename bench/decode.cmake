# Bitmap decoding against SDL_LoadBMP_RW on the same bytes: the corpus's bitmaps and large
# ones the benchmark makes. bench_decode --benchmark_filter=4096 for the large ones only.
find_package(benchmark REQUIRED)
add_executable(bench_decode ${CMAKE_CURRENT_LIST_DIR}/decode_bitmaps.cpp
  ${PROJECT_SOURCE_DIR}/tests/graphics/BmpBuilder.cpp)
target_include_directories(bench_decode PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(bench_decode PRIVATE dm_codecs benchmark::benchmark PkgConfig::SDL2)
target_compile_definitions(bench_decode PRIVATE
  DISCMENU_CORPUS_DIR="${PROJECT_SOURCE_DIR}/../shared/corpus")
