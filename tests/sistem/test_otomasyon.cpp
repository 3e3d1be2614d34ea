// The control-type and window-class words of element info.
#include <QtTest>

#include "korvane/sistem/otomasyon.h"

namespace ot = korvane::sistem::otomasyon;

class TestOtomasyonTablolari : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void kontrol_turleri() {
    const std::vector<std::pair<int, const char*>> tablo = {{50000, "dugme"},
                                                            {50002, "onay_kutusu"},
                                                            {50003, "secim_kutusu"},
                                                            {50004, "metin_alani"},
                                                            {50005, "baglanti"},
                                                            {50006, "resim"},
                                                            {50007, "liste_ogesi"},
                                                            {50008, "liste"},
                                                            {50009, "menu"},
                                                            {50010, "menu_cubugu"},
                                                            {50011, "menu_ogesi"},
                                                            {50013, "radyo_dugmesi"},
                                                            {50014, "kaydirma_cubugu"},
                                                            {50018, "sekme"},
                                                            {50019, "sekme_ogesi"},
                                                            {50020, "metin"},
                                                            {50021, "arac_cubugu"},
                                                            {50032, "pencere"},
                                                            {50033, "panel"}};
    for (const auto& [kimlik, kelime] : tablo) QCOMPARE(ot::kontrol_kelimesi(kimlik), kelime);
    // Calendar, Slider, Tree, Group, Custom, past Pane, nonsense.
    for (int kimlik : {50001, 50012, 50015, 50023, 50025, 50026, 50034, 0, -1})
      QCOMPARE(ot::kontrol_kelimesi(kimlik), "bilinmeyen");
  }

  void siniflar_harf_buyuklugune_duyarli() {
    QCOMPARE(ot::sinif_kelimesi("Button"), "dugme");
    QCOMPARE(ot::sinif_kelimesi("Edit"), "metin_alani");
    QCOMPARE(ot::sinif_kelimesi("Static"), "metin");
    QCOMPARE(ot::sinif_kelimesi("ComboBox"), "secim_kutusu");
    QCOMPARE(ot::sinif_kelimesi("ListBox"), "liste");
    QCOMPARE(ot::sinif_kelimesi("SysTreeView32"), "agac");
    QCOMPARE(ot::sinif_kelimesi("SysListView32"), "liste");
    QCOMPARE(ot::sinif_kelimesi("#32768"), "menu");
    for (const char* ad : {"", "edit", "BUTTON", "Edit ", "RichEdit20W"})
      QCOMPARE(ot::sinif_kelimesi(ad), "bilinmeyen");
  }
};

QTEST_GUILESS_MAIN(TestOtomasyonTablolari)
#include "test_otomasyon.moc"
