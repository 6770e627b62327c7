# The program that travels on discs (make dist): the libraries a desktop may lack are linked
# in from their static archives, so the program is one file. What stays the system's is the
# C library, the X11 client libraries and what SDL opens at run time (X11's extensions, ALSA,
# PulseAudio, the GL drivers): those must match the machine they run on.
set(dm_bundled SDL2 cairo pixman-1 fontconfig freetype png16 png z expat brotlidec brotlicommon
    uuid)

function(dm_link_statically target prefix)
  set(flags)
  foreach(flag IN LISTS ${prefix}_STATIC_LDFLAGS)
    if(flag MATCHES "^-l(.+)$" AND CMAKE_MATCH_1 IN_LIST dm_bundled)
      set(flag "-l:lib${CMAKE_MATCH_1}.a")
    endif()
    list(APPEND flags ${flag})
  endforeach()
  set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES ${flags})
endfunction()

foreach(package SDL2 CAIRO FREETYPE PNG)
  dm_link_statically(PkgConfig::${package} ${package})
endforeach()
# Only what the program calls keeps its library: cairo's archive names X11 libraries that
# its image surfaces never use.
target_link_options(discmenu PRIVATE -Wl,--as-needed)
# Only the functions reached are kept, and those that a start-up on the demo disc runs are put
# side by side (hot-code.txt, made by packaging/linux/hot-code.sh), so that its first frame
# brings a few hundred kilobytes of the program's code into memory, not the pages of a
# program-wide spread: the kernel maps a file's code 64 kB around each page first run.
set(dm_hot_code ${PROJECT_SOURCE_DIR}/packaging/linux/hot-code.txt)
# The version mark is read by the author's tool, never by the program: kept by name.
target_link_options(discmenu PRIVATE -fuse-ld=gold -Wl,--gc-sections
                    -Wl,--undefined=kProgramVersion -Wl,--section-ordering-file,${dm_hot_code})
set_property(TARGET discmenu APPEND PROPERTY LINK_DEPENDS ${dm_hot_code})
