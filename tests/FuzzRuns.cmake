# Every fuzz target over its seeds and regression files, then a bounded run of mutations from
# a fixed seed, under AddressSanitizer and UndefinedBehaviorSanitizer. The targets come from a
# clang build folder of their own, built once (`make fuzz`); without it these are skipped.
# An input that crashes a run is left in fuzz-findings/ here; it goes into
# fuzz/regressions/NAME/, which every run replays, and gets a test of its own where it shows.
set(DISCMENU_FUZZ_BUILD "" CACHE PATH "The clang build folder of the fuzz targets")
set(fuzz_script ${PROJECT_SOURCE_DIR}/fuzz/run_bounded.py)
set(shared_corpus ${PROJECT_SOURCE_DIR}/../shared/corpus)
set(found_before ${PROJECT_SOURCE_DIR}/tests/graphics/data)

function(dm_fuzz_run name runs)
  add_test(NAME fuzz_${name}
    COMMAND /usr/bin/python3 ${fuzz_script} ${DISCMENU_FUZZ_BUILD}/fuzz/fuzz_${name}
            ${PROJECT_BINARY_DIR}/fuzz-findings/${name} --runs ${runs} --seed 1 ${ARGN}
            ${PROJECT_SOURCE_DIR}/fuzz/regressions/${name})
  set_tests_properties(fuzz_${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/graphics/lsan.supp")
endfunction()

dm_fuzz_run(profile 30000 --option=-dict=${PROJECT_SOURCE_DIR}/fuzz/profile.dict
            -- ${PROJECT_SOURCE_DIR}/fuzz/corpus/profile)
dm_fuzz_run(progman_commands 50000 --option=-dict=${PROJECT_SOURCE_DIR}/fuzz/progman.dict
            -- ${PROJECT_SOURCE_DIR}/fuzz/corpus/progman)
dm_fuzz_run(bmp 30000 -- ${shared_corpus}/bmp ${found_before}/*.bmp)
dm_fuzz_run(ico 30000 -- ${shared_corpus}/ico ${found_before}/*.ico)
dm_fuzz_run(wmf 10000 --cut-placeable -- ${shared_corpus}/metafile/wmf ${found_before}/*.wmf)
dm_fuzz_run(emf 3000 -- ${shared_corpus}/metafile/emf ${found_before}/*.emf)
