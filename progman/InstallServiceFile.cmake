# Runs while installing: writes the session bus's service file for progman's installed path.
set(PROGMAN_PATH "${CMAKE_INSTALL_PREFIX}/${PROGMAN_BINDIR}/progman")
set(service_file
    "${CMAKE_INSTALL_PREFIX}/${PROGMAN_DATADIR}/dbus-1/services/org.discmenu.DDE.PROGMAN.service")
message(STATUS "Installing: $ENV{DESTDIR}${service_file}")
configure_file("${PROGMAN_SERVICE_TEMPLATE}" "$ENV{DESTDIR}${service_file}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${service_file}")
