# The Windows platform layer. Paths are relative to korvane/.
#
# Its files include no Qt header, so that they build with mingw-w64 on their own:
# VANTIK_WIN32_QTSUZ is what tests/win32 cross-compiles for its tests under Wine,
# the same list the program builds. It also names the Qt-free files of the layers
# below that the Windows layer uses (and the headers they include). The build checks
# that none of them includes Qt (cmake/katman_denetimi.cmake).
set(VANTIK_WIN32_KAYNAKLARI
  sistem/win32/dpi.h
  sistem/win32/ekrangoruntusu.cpp
  sistem/win32/ekrangoruntusu_sorgu.h
  sistem/win32/gosterim.cpp
  sistem/win32/is_parcacigi.cpp
  sistem/win32/islev_yukle.h
  sistem/win32/kisayol.cpp
  sistem/win32/kisayol.h
  sistem/win32/otomasyon.cpp
  sistem/win32/otomasyon_uia.h
  sistem/win32/surec.cpp
  sistem/win32/surec.h
  sistem/win32/tiklama.cpp
  sistem/win32/tiklama_kanca.h
  sistem/win32/uia.h
)
# Crash reports; their own library, below the core (korvane/CMakeLists.txt).
set(VANTIK_WIN32_COKME_RAPORU sistem/win32/cokme_raporu.cpp)
# The Qt-free files of the layers below that the Windows layer uses, by layer. They
# are named here only: korvane/CMakeLists.txt opens each layer's list with them.
set(VANTIK_QTSUZ_COKME_RAPORU sistem/cokme_raporu.h)
set(VANTIK_QTSUZ_CEKIRDEK
  cekirdek/adim.h
  cekirdek/kayit.cpp
  cekirdek/kayit.h
  cekirdek/metin.h
  gunluk.cpp
  gunluk.h
  yollar.cpp
  yollar.h
)
set(VANTIK_QTSUZ_SISTEM
  sistem/ekrangoruntusu.cpp
  sistem/ekrangoruntusu.h
  sistem/gosterim.h
  sistem/is_parcacigi.h
  sistem/kanca_bekcisi.cpp
  sistem/kanca_bekcisi.h
  sistem/otomasyon.cpp
  sistem/otomasyon.h
  sistem/oturum_temizligi.cpp
  sistem/oturum_temizligi.h
  sistem/pencere.h
  sistem/tiklama.h
)
set(VANTIK_QTSUZ_ARAYUZ
  kaydedici.cpp
  kaydedici.h
)
set(VANTIK_WIN32_ORTAK ${VANTIK_QTSUZ_COKME_RAPORU} ${VANTIK_QTSUZ_CEKIRDEK}
    ${VANTIK_QTSUZ_SISTEM} ${VANTIK_QTSUZ_ARAYUZ})
set(VANTIK_WIN32_QTSUZ ${VANTIK_WIN32_ORTAK} ${VANTIK_WIN32_COKME_RAPORU} ${VANTIK_WIN32_KAYNAKLARI})
# The thin Qt glue of the hotkeys (their native event filter), built only into the program.
set(VANTIK_WIN32_QT_KAYNAKLARI sistem/win32/kisayol_qt.cpp)
set(VANTIK_WIN32_KUTUPHANELERI user32 gdi32 gdiplus dwmapi ole32 oleaut32 uuid shell32)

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
