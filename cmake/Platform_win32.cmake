# The Windows platform layer. Paths are relative to korvane/.
#
# Its files include no Qt header, so that they build with mingw-w64 on their own:
# tests/win32 cross-compiles them for its tests under Wine, the same list the program
# builds. The build checks that none of them includes Qt (cmake/katman_denetimi.cmake).
set(VANTIK_WIN32_KAYNAKLARI
  sistem/win32/dpi.h
  sistem/win32/ekrangoruntusu.cpp
  sistem/win32/ekrangoruntusu_sorgu.h
  sistem/win32/gorunurluk.h
  sistem/win32/gosterim.cpp
  sistem/win32/is_parcacigi.cpp
  sistem/win32/islev_yukle.h
  sistem/win32/kisayol.cpp
  sistem/win32/kisayol.h
  sistem/win32/otomasyon.cpp
  sistem/win32/otomasyon_uia.h
  sistem/win32/sonlandirma.cpp
  sistem/win32/surec.cpp
  sistem/win32/surec.h
  sistem/win32/tiklama.cpp
  sistem/win32/tiklama_kanca.h
  sistem/win32/uia.h
)
# The Windows layer's Qt-free files with those of the layers below that it uses
# (korvane/Kaynaklar.cmake, read before this file): what tests/win32 cross-compiles.
set(VANTIK_WIN32_QTSUZ ${TEMEL_QTSUZ} ${TEMEL_WIN32} ${CEKIRDEK_QTSUZ} ${SISTEM_QTSUZ}
    ${KAYDEDICI_QTSUZ} ${VANTIK_WIN32_KAYNAKLARI})
# The thin Qt glue of the hotkeys (their native event filter), built only into the program.
set(VANTIK_WIN32_QT_KAYNAKLARI sistem/win32/kisayol_qt.cpp)
set(VANTIK_WIN32_KUTUPHANELERI user32 gdi32 dwmapi ole32 oleaut32 uuid shell32 advapi32)

# Checked in every build of the program, whatever its platform.
if(COMMAND vantik_qtsuz)
  vantik_qtsuz(${VANTIK_WIN32_QTSUZ})
endif()

if(VANTIK_PLATFORM STREQUAL "win32")
  set(VANTIK_PLATFORM_KAYNAKLARI ${VANTIK_WIN32_KAYNAKLARI} ${VANTIK_WIN32_QT_KAYNAKLARI})
  set(VANTIK_PLATFORM_KUTUPHANELERI ${VANTIK_WIN32_KUTUPHANELERI})
  if(COMMAND vantik_platform_disi)
    vantik_platform_disi(sistem/bos sistem/x11)
  endif()
endif()
