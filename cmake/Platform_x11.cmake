# The X11 stand-in of the platform layer: RECORD (libXtst) for clicks, Xlib and
# MIT-SHM (libXext) for window queries and captures, AT-SPI for element info,
# and Qt's own xcb connection for hotkeys. Paths are relative to korvane/.
set(VANTIK_PLATFORM_KAYNAKLARI
  sistem/posix/is_parcacigi.cpp
  sistem/posix/sonlandirma.cpp
  sistem/x11/ekrangoruntusu.cpp
  sistem/x11/gosterim.cpp
  sistem/x11/kisayol.cpp
  sistem/x11/otomasyon.cpp
  sistem/x11/tiklama.cpp
  sistem/x11/x11_baglanti.cpp
  sistem/x11/x11_baglanti.h
)
vantik_platform_disi(sistem/bos sistem/win32)

find_package(PkgConfig REQUIRED)
pkg_check_modules(VANTIK_X11 REQUIRED IMPORTED_TARGET GLOBAL x11 xtst xext xcb atspi-2 glib-2.0 gobject-2.0)
set(VANTIK_PLATFORM_KUTUPHANELERI PkgConfig::VANTIK_X11 pthread)
