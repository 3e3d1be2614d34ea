# The X11 stand-in of the platform layer: RECORD (libXtst) for clicks, Xlib and
# MIT-SHM (libXext) for window queries and captures, AT-SPI for element info,
# and Qt's own xcb connection for hotkeys.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VANTIK_X11 REQUIRED IMPORTED_TARGET GLOBAL x11 xtst xext xcb atspi-2 glib-2.0 gobject-2.0)
target_link_libraries(korvane PUBLIC PkgConfig::VANTIK_X11 pthread)
# Step images: our own PNG rows, deflated by libdeflate (zlib for the CRCs and
# the benchmark's other candidates).
pkg_check_modules(VANTIK_PNG REQUIRED IMPORTED_TARGET GLOBAL libdeflate zlib)
target_link_libraries(korvane PUBLIC PkgConfig::VANTIK_PNG)
