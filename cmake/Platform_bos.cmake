# A platform layer that records nothing: no clicks, no element info, no captures,
# no hotkeys. Paths are relative to korvane/.
set(VANTIK_PLATFORM_KAYNAKLARI
  sistem/bos/ekrangoruntusu.cpp
  sistem/bos/gosterim.cpp
  sistem/bos/kisayol.cpp
  sistem/bos/otomasyon.cpp
  sistem/bos/tiklama.cpp
  sistem/posix/is_parcacigi.cpp
  sistem/posix/sonlandirma.cpp
)
vantik_platform_disi(sistem/win32 sistem/x11)
set(VANTIK_PLATFORM_KUTUPHANELERI)
