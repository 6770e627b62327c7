# The metafile player under libFuzzer, one target for each kind. Seed them from the corpus
# (the Windows target takes files without their placeable header):
#   fuzz_emf -malloc_limit_mb=512 -max_total_time=600 -timeout=10 NEW_DIR ../shared/corpus/metafile/emf
#   fuzz_wmf -malloc_limit_mb=512 -max_total_time=600 -timeout=10 NEW_DIR SEEDS
# where SEEDS holds the corpus's .wmf files with their first 22 bytes cut, both with
# LSAN_OPTIONS=suppressions=tests/graphics/lsan.supp (fontconfig keeps what it parses). Findings
# go to tests/graphics/data/, which the test run plays under the sanitizers.
target_compile_options(dm_metafile PRIVATE -fsanitize=fuzzer-no-link)
target_compile_options(dm_codecs PRIVATE -fsanitize=fuzzer-no-link)
foreach(kind Emf Wmf)
  string(TOLOWER ${kind} name)
  add_executable(fuzz_${name} ${CMAKE_CURRENT_LIST_DIR}/Fuzz${kind}.cpp)
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(fuzz_${name} PRIVATE dm_metafile)
endforeach()
