# The program's source lists: one per layer, each naming every source and header of
# its layer, one a line, in name order. Paths are relative to korvane/. Read by the
# program's build (korvane/CMakeLists.txt) and by the Windows tests (tests/win32),
# which build the Qt-free part with mingw-w64; the platform layer's own files are in
# cmake/Platform_<platform>.cmake.
#
# vantik_kaynaklar(LAYER [QTSUZ file ...] [QTLI file ...]) sets LAYER_KAYNAKLARI
# (every file) and LAYER_QTSUZ. Under QTSUZ stand the files that build without Qt:
# the Windows layer uses them, so they include no Qt header and only project headers
# that are Qt-free too (checked by cmake/katman_denetimi.cmake).
macro(vantik_kaynaklar katman)
  cmake_parse_arguments(_vk "" "" "QTSUZ;QTLI" ${ARGN})
  set(${katman}_QTSUZ ${_vk_QTSUZ})
  set(${katman}_KAYNAKLARI ${_vk_QTSUZ} ${_vk_QTLI})
endmacro()

# The base: what the core needs of the operating system, one file per system
# (sistem/posix/ or sistem/win32/) behind a neutral header: crash reports, the log
# file, folders and files. It uses nothing else of ours.
vantik_kaynaklar(TEMEL
  QTSUZ
    sistem/cokme_raporu.h
    sistem/dosya_sistemi.h
    sistem/gunluk_dosyasi.h
)
set(TEMEL_POSIX
  sistem/posix/cokme_raporu.cpp
  sistem/posix/dosya_sistemi.cpp
  sistem/posix/gunluk_dosyasi.cpp
)
set(TEMEL_WIN32
  sistem/win32/cokme_raporu.cpp
  sistem/win32/dosya_sistemi.cpp
  sistem/win32/gunluk_dosyasi.cpp
  sistem/win32/temel_windows.h
)

# The core: log, paths, settings, translations, links, and cekirdek/ (records,
# session, captions, exporters).
vantik_kaynaklar(CEKIRDEK
  QTSUZ
    cekirdek/adim.h
    cekirdek/disaaktar_olcekleme.cpp
    cekirdek/disaaktar_olcekleme.h
    cekirdek/islemci.cpp
    cekirdek/islemci.h
    cekirdek/kayit.cpp
    cekirdek/kayit.h
    cekirdek/metin.h
    cekirdek/rgb_genisletme.cpp
    cekirdek/rgb_genisletme.h
    gunluk.cpp
    gunluk.h
    yollar.cpp
    yollar.h
  QTLI
    ayarlar.cpp
    ayarlar.h
    baglantilar.cpp
    baglantilar.h
    cekirdek/adim_qt.h
    cekirdek/disaaktar.cpp
    cekirdek/disaaktar.h
    cekirdek/disaaktar_cozucu.cpp
    cekirdek/disaaktar_cozucu.h
    cekirdek/disaaktar_denetim.cpp
    cekirdek/disaaktar_denetim.h
    cekirdek/disaaktar_gif.cpp
    cekirdek/disaaktar_html.cpp
    cekirdek/disaaktar_ic.h
    cekirdek/disaaktar_nicemleme.cpp
    cekirdek/disaaktar_nicemleme.h
    cekirdek/disaaktar_ooxml.cpp
    cekirdek/disaaktar_ooxml.h
    cekirdek/disaaktar_pdf.cpp
    cekirdek/metin.cpp
    cekirdek/tam_yazim.cpp
    cekirdek/tam_yazim.h
    ceviri.cpp
    ceviri.h
    dosya_okuma.cpp
    dosya_okuma.h
    yol_metni.cpp
    yol_metni.h
)

# The platform-neutral half of the operating-system services.
vantik_kaynaklar(SISTEM
  QTSUZ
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
    sistem/png_yazici.cpp
    sistem/png_yazici.h
    sistem/tiklama.h
  QTLI
    sistem/ekrangoruntusu_qt.cpp
    sistem/kisayol.cpp
    sistem/kisayol.h
    sistem/kisayol_platform.h
)

# The recorder: clicks in, steps out, over the system layer.
vantik_kaynaklar(KAYDEDICI
  QTSUZ
    kaydedici.cpp
    kaydedici.h
)

# The interface. A new window, dialog or widget goes into this list.
vantik_kaynaklar(ARAYUZ
  QTLI
    arayuz/adim_listesi.cpp
    arayuz/adim_listesi.h
    arayuz/ana_pencere.cpp
    arayuz/ana_pencere.h
    arayuz/ayarlar_penceresi.cpp
    arayuz/ayarlar_penceresi.h
    arayuz/disaaktar_penceresi.cpp
    arayuz/disaaktar_penceresi.h
    arayuz/geri_sayim.cpp
    arayuz/geri_sayim.h
    arayuz/gorunum_ortak.cpp
    arayuz/gorunum_ortak.h
    arayuz/hakkinda.cpp
    arayuz/hakkinda.h
    arayuz/kayit_arac_cubugu.cpp
    arayuz/kayit_arac_cubugu.h
    arayuz/kayit_kontrol.cpp
    arayuz/kayit_kontrol.h
    arayuz/kayit_yonetimi.cpp
    arayuz/kayit_yonetimi.h
    arayuz/mesaj.cpp
    arayuz/mesaj.h
    arayuz/onizleme.cpp
    arayuz/onizleme.h
    arayuz/png_denetimi.cpp
    arayuz/png_denetimi.h
    arayuz/renk_semasi.cpp
    arayuz/renk_semasi.h
    arayuz/uygulama_simgesi.cpp
    arayuz/uygulama_simgesi.h
    arayuz/yardim_penceresi.cpp
    arayuz/yardim_penceresi.h
    arayuz/zentrova_tema/belirtecler.cpp
    arayuz/zentrova_tema/belirtecler.h
    arayuz/zentrova_tema/bilesenler.cpp
    arayuz/zentrova_tema/bilesenler.h
    arayuz/zentrova_tema/simgeler.cpp
    arayuz/zentrova_tema/simgeler.h
    arayuz/zentrova_tema/tema.cpp
    arayuz/zentrova_tema/tema.h
    arayuz/zentrova_tema/zentrova_tema.h
    main.cpp
    main.h
)
