// Load: ten thousand clicks from a hook thread while, after the stop, the GUI
// thread deletes, moves and reads steps as the late worker still adds them.
#include <QRandomGenerator>
#include <QtTest>
#include <chrono>

#include "sahte_ortam.h"

using namespace std::chrono_literals;
using namespace kaydedici_testi;

class TestKaydediciYuk : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void on_bin_tiklama_kayipsiz_ve_tekrarsiz() {
    constexpr int N = 10000;
    Ortam o;
    std::thread kanca_is;
    o.kanca_basladi = [&](Kanca* k) {
      kanca_is = std::thread([&o, k] {
        for (int i = 0; i < N; ++i) {
          // Every click exactly 150 ms after the one before: none is dropped.
          o.saat_ns = 1'000'000'000'000 + std::int64_t{i} * 150'000'000;
          k->tikla(i, i % 7, static_cast<std::uint32_t>(i + 1));
        }
      });
    };
    o.kanca_durduruluyor = [&] { kanca_is.join(); };
    auto ortam = o.ortam();
    ortam.isci_bekleme = 1ms;  // the worker outlives the stop

    std::mutex kilit;
    std::vector<int> bildirilen;
    kd::Kaydedici k(
        [&](const ck::AdimPtr& a) {
          std::lock_guard l(kilit);
          bildirilen.push_back(a->tiklama_x);
        },
        {}, {}, ortam);
    k.baslat();
    k.durdur();
    QCOMPARE(k.oturum().durum(), ck::KayitDurumu::DURDURULDU);

    QRandomGenerator rg(3);
    std::vector<int> silinen;
    int tur = 0;
    while (o.kapanis.load() == 0 || tur < 10) {
      ++tur;
      const auto adimlar = k.oturum().adimlar();
      long toplam = 0;
      for (const auto& a : adimlar) toplam += a->numara + static_cast<long>(a->metin.size());
      QVERIFY(toplam >= 0);
      const int n = static_cast<int>(adimlar.size());
      if (n > 0 && tur % 3 == 0) {
        const int i = rg.bounded(n);
        const auto once = k.oturum().adimlar();
        k.oturum().adim_sil(i);
        silinen.push_back(once[i]->tiklama_x);  // the list only grows at its end meanwhile
      }
      if (n > 1) k.oturum().adim_tasi(rg.bounded(n), rg.bounded(n + 1));
    }

    // Every click became exactly one step, reported once.
    std::vector<int> hepsi = silinen;
    for (const auto& a : k.oturum().adimlar()) hepsi.push_back(a->tiklama_x);
    std::sort(hepsi.begin(), hepsi.end());
    std::vector<int> beklenen(N);
    std::iota(beklenen.begin(), beklenen.end(), 0);
    QCOMPARE(hepsi, beklenen);
    std::sort(bildirilen.begin(), bildirilen.end());
    QCOMPARE(bildirilen, beklenen);

    // Numbering 1..n after a renumbering operation.
    k.oturum().adim_tasi(0, 0);
    const auto son = k.oturum().adimlar();
    for (std::size_t i = 0; i < son.size(); ++i) QCOMPARE(son[i]->numara, int(i) + 1);

    // No image replaced another.
    std::set<std::filesystem::path> yollar;
    for (const auto& y : o.yakalamalar_kopyasi()) QVERIFY(yollar.insert(y.yol).second);
    QCOMPARE(int(yollar.size()), N);
  }
};

QTEST_GUILESS_MAIN(TestKaydediciYuk)
#include "test_kaydedici_yuk.moc"
