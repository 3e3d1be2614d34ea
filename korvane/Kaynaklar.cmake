# The program's source lists: one per layer, each naming every source and header of
# its layer, one a line, in name order. Paths are relative to korvane/; each layer
# is one folder there, named as the layer (the layer check refuses a file listed
# under another layer than its folder's). Read by the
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

# The base (temel/): what the core needs of the operating system, one file per
# system (temel/posix/ or temel/win32/) behind a neutral header: crash reports, the
# log file, folders and files. It uses nothing else of ours.
vantik_kaynaklar(TEMEL
  QTSUZ
    temel/cokme_raporu.h
    temel/dosya_sistemi.h
    temel/gunluk_dosyasi.h
)
set(TEMEL_POSIX
  temel/posix/cokme_raporu.cpp
  temel/posix/dosya_sistemi.cpp
  temel/posix/gunluk_dosyasi.cpp
)
set(TEMEL_WIN32
  temel/win32/cokme_raporu.cpp
  temel/win32/dosya_sistemi.cpp
  temel/win32/gunluk_dosyasi.cpp
  temel/win32/temel_windows.h
)

# The core (cekirdek/): log, paths, settings, translations, links, the file reader,
# records, session, captions, exporters.
vantik_kaynaklar(CEKIRDEK
  QTSUZ
    cekirdek/adim.h
    cekirdek/disaaktar_olcekleme.cpp
    cekirdek/disaaktar_olcekleme.h
    cekirdek/gunluk.cpp
    cekirdek/gunluk.h
    cekirdek/islemci.cpp
    cekirdek/islemci.h
    cekirdek/kayit.cpp
    cekirdek/kayit.h
    cekirdek/metin.h
    cekirdek/rgb_genisletme.cpp
    cekirdek/rgb_genisletme.h
    cekirdek/yollar.cpp
    cekirdek/yollar.h
  QTLI
    cekirdek/adim_qt.h
    cekirdek/adim_resmi.cpp
    cekirdek/adim_resmi.h
    cekirdek/ayarlar.cpp
    cekirdek/ayarlar.h
    cekirdek/baglantilar.cpp
    cekirdek/baglantilar.h
    cekirdek/ceviri.cpp
    cekirdek/ceviri.h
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
    cekirdek/dosya_okuma.cpp
    cekirdek/dosya_okuma.h
    cekirdek/kanal_iletisi.cpp
    cekirdek/kanal_iletisi.h
    cekirdek/metin.cpp
    cekirdek/tam_yazim.cpp
    cekirdek/tam_yazim.h
    cekirdek/yol_metni.cpp
    cekirdek/yol_metni.h
)

# The operating-system services (sistem/): their platform-neutral half; each
# platform's own files (sistem/<platform>/) are in cmake/Platform_<platform>.cmake.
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
    sistem/sonlandirma.h
    sistem/tiklama.h
  QTLI
    sistem/ekrangoruntusu_qt.cpp
    sistem/kisayol.cpp
    sistem/kisayol.h
    sistem/kisayol_platform.h
)

# The recorder (kaydedici/): clicks in, steps out, over the system layer.
vantik_kaynaklar(KAYDEDICI
  QTSUZ
    kaydedici/kaydedici.cpp
    kaydedici/kaydedici.h
)

# The interface (arayuz/): windows, dialogs, the theme and start-up. A new window,
# dialog or widget goes into this list.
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
    arayuz/main.cpp
    arayuz/main.h
    arayuz/mesaj.cpp
    arayuz/mesaj.h
    arayuz/onizleme.cpp
    arayuz/onizleme.h
    arayuz/pencere_yeri.cpp
    arayuz/pencere_yeri.h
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
)
