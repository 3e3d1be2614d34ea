// The platform-neutral half of element info: control-type and window-class
// words, names as captions show them, and which element is on top at a point.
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
                                                            {50033, "panel"},
                                                            // spin box: its field
                                                            {50016, "metin_alani"},
                                                            // tree and grid rows
                                                            {50024, "liste_ogesi"},
                                                            {50029, "liste_ogesi"},
                                                            // split button
                                                            {50031, "dugme"}};
    for (const auto& [kimlik, kelime] : tablo) QCOMPARE(ot::kontrol_kelimesi(kimlik), kelime);
    // Calendar, ProgressBar, Slider, Tree, Custom, Group, past Pane, nonsense.
    for (int kimlik : {50001, 50012, 50015, 50023, 50025, 50026, 50034, 0, -1})
      QCOMPARE(ot::kontrol_kelimesi(kimlik), "bilinmeyen");
  }

  // Names as toolkits report them, and as the caption must show them.
  void ad_temizle() {
    const std::vector<std::pair<const char*, const char*>> tablo = {
        {"_Done", "Done"},                          // a header-bar button's mnemonic
        {"_Done Done", "Done"},                     // its name and its label joined
        {"Done Done", "Done"},                      // the same without a mnemonic
        {"Save _As", "Save As"},                    // a mnemonic inside the name
        {"E_xit", "Exit"},                          // ... inside a word
        {"  Preferences...\t ", "Preferences..."},  // a menu item's padding
        {"file_name.txt", "file_name.txt"},         // a file name keeps it
        {"a_b_c", "a_b_c"},                         // more than one: not a mnemonic
        {"__init__", "__init__"},
        {"_", "_"},
        {"50 _%", "50 _%"},  // not before a letter or digit
        {"New New Window", "New New Window"},
        {"Ok  Ok", "Ok  Ok"},
        {"", ""},
        {" \t", ""},
    };
    for (const auto& [ad, beklenen] : tablo) QCOMPARE(ot::ad_temizle(ad), beklenen);
  }

  // The element on top at a point among siblings that may overlap.
  void ustteki() {
    using korvane::sistem::Bolge;
    const Bolge pencere{0, 0, 800, 600};
    const Bolge satir{10, 100, 300, 20};
    const Bolge acilir{5, 90, 200, 120};  // over the row, larger than it
    struct Durum {
      const char* ne;
      std::vector<ot::Aday> adaylar;
      int x, y;
      std::optional<std::size_t> beklenen;
    };
    const std::vector<Durum> durumlar = {
        {"the smaller holds it", {{pencere}, {satir}}, 50, 105, 1},
        {"a popup over a smaller widget", {{pencere}, {acilir, true, true}, {satir}}, 50, 105, 1},
        {"a hidden popup is not there", {{pencere}, {acilir, false, true}, {satir}}, 50, 105, 2},
        {"the later of two equal", {{satir}, {satir}}, 50, 105, 1},
        {"outside every one", {{satir}}, 400, 105, std::nullopt},
        {"the right edge is outside", {{satir}}, 310, 105, std::nullopt},
        {"the left edge is inside", {{satir}}, 10, 100, 0},
        {"no size holds nothing", {{Bolge{0, 0, 0, 600}}}, 0, 10, std::nullopt},
        {"none", {}, 0, 0, std::nullopt},
    };
    for (const Durum& d : durumlar) {
      QVERIFY2(ot::ustteki(d.adaylar, d.x, d.y) == d.beklenen, d.ne);
    }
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
