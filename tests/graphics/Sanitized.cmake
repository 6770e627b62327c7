# The decoders and their tables built once more under AddressSanitizer and
# UndefinedBehaviorSanitizer: the picture decoders and the metafile player need no backend,
# so this is a small build. An allocation above 512 MB counts as a failure: no file in the
# corpus justifies one.
file(GLOB codec_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/graphics/codecs/*.cpp
  ${PROJECT_SOURCE_DIR}/platform/graphics/codecs/linux/*.cpp)
file(GLOB metafile_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/platform/graphics/metafile/*.cpp
  ${PROJECT_SOURCE_DIR}/platform/graphics/metafile/linux/*.cpp)
set(sanitized_dir ${CMAKE_CURRENT_LIST_DIR})
add_executable(test_decoders_sanitized ${codec_sources} ${metafile_sources}
  ${PROJECT_SOURCE_DIR}/platform/graphics/Metafile.cpp
  ${PROJECT_SOURCE_DIR}/platform/graphics/PictureMaking.cpp
  # the code page of the system's character set
  ${PROJECT_SOURCE_DIR}/platform/system/AnsiCodePage.cpp
  ${PROJECT_SOURCE_DIR}/platform/system/linux/AnsiText.cpp
  ${sanitized_dir}/BmpCorpusTest.cpp ${sanitized_dir}/IconCorpusTest.cpp
  ${sanitized_dir}/DecoderEdgeTest.cpp ${sanitized_dir}/IconFileTest.cpp
  ${sanitized_dir}/EveryFileTest.cpp ${sanitized_dir}/PixelCompare.cpp
  ${sanitized_dir}/BmpBuilder.cpp ${sanitized_dir}/MetafileBuilder.cpp
  ${sanitized_dir}/MetafileLoadTest.cpp ${sanitized_dir}/linux/MetafileDrawTest.cpp
  ${sanitized_dir}/linux/MetafileBadInputTest.cpp ${sanitized_dir}/MetafileCorpusTest.cpp)
target_include_directories(test_decoders_sanitized PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(test_decoders_sanitized PRIVATE
  -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
target_link_options(test_decoders_sanitized PRIVATE -fsanitize=address,undefined)
target_link_libraries(test_decoders_sanitized PRIVATE PkgConfig::PNG PkgConfig::CAIRO
                      PkgConfig::FREETYPE GTest::gtest_main Threads::Threads)
target_compile_definitions(test_decoders_sanitized PRIVATE
  DISCMENU_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  DISCMENU_CORPUS_DIR="${PROJECT_SOURCE_DIR}/../shared/corpus")
add_test(NAME decoders_sanitized COMMAND test_decoders_sanitized)
set_tests_properties(decoders_sanitized PROPERTIES ENVIRONMENT
  "ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:max_allocation_size_mb=512:allocator_may_return_null=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;LSAN_OPTIONS=suppressions=${sanitized_dir}/lsan.supp")
