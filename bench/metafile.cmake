# Drawing the corpus's metafiles at their pictures' sizes; the slowest files at the end.
add_executable(bench_metafiles ${CMAKE_CURRENT_LIST_DIR}/draw_metafiles.cpp)
target_link_libraries(bench_metafiles PRIVATE dm_graphics benchmark::benchmark)
target_compile_definitions(bench_metafiles PRIVATE
  DISCMENU_CORPUS_DIR="${PROJECT_SOURCE_DIR}/../shared/corpus")
