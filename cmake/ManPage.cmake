# dm_man_page(NAME COMPONENT): the manual page NAME.1 from packaging/man/NAME.1.scd by scdoc,
# built with the program and installed with its component. The dist build, which makes the
# disc's program alone in a root without scdoc, makes none.
include(GNUInstallDirs)
if(NOT DISCMENU_DIST)
  find_program(DM_SCDOC scdoc REQUIRED)
endif()

function(dm_man_page name component)
  if(DISCMENU_DIST)
    return()
  endif()
  set(source ${PROJECT_SOURCE_DIR}/packaging/man/${name}.1.scd)
  set(page ${CMAKE_CURRENT_BINARY_DIR}/${name}.1)
  add_custom_command(OUTPUT ${page} COMMAND ${DM_SCDOC} < ${source} > ${page}
                     DEPENDS ${source} VERBATIM)
  add_custom_target(${name}_man_page ALL DEPENDS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${component})
endfunction()
