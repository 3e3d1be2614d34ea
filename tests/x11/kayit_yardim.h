// What the recording display tests share: a recording over the real platform
// layer, and the test for a pixelated region.
#pragma once

#include <QImage>
#include <QTemporaryDir>
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "korvane/kaydedici/kaydedici.h"
#include "korvane/sistem/pencere.h"

namespace yardimci_testi {

using namespace korvane;

// A recording over the real platform layer whose clock readings (one per click
// the hook delivers while recording) are kept, so that the debounce's decisions
// can be checked against them, and whose finished element reads are counted.
struct Kayit {
  QTemporaryDir dizin;
  std::mutex kilit;
  std::vector<std::int64_t> okumalar;
  std::atomic<int> oge_okumalari{0};
  std::vector<cekirdek::AdimPtr> adimlar;
  std::unique_ptr<kaydedici::Kaydedici> kaydedici;

  explicit Kayit(const std::vector<sistem::PencereKimligi>& haric = {}) {
    auto ortam = kaydedici::varsayilan_ortam();
    auto saat = ortam.monotonik_ns;
    ortam.monotonik_ns = [this, saat] {
      const auto t = saat();
      std::lock_guard<std::mutex> k(kilit);
      okumalar.push_back(t);
      return t;
    };
    ortam.oge_oku = [this, oku = ortam.oge_oku](int x, int y, std::chrono::milliseconds sure) {
      auto sonuc = oku(x, y, sure);
      ++oge_okumalari;
      return sonuc;
    };
    const auto yol = std::filesystem::path(dizin.path().toStdString());
    ortam.oturum_dizini = [yol] { return yol; };
    kaydedici = std::make_unique<kaydedici::Kaydedici>(
        [this](const cekirdek::AdimPtr& adim) {
          std::lock_guard<std::mutex> k(kilit);
          adimlar.push_back(adim);
        },
        nullptr, haric, std::move(ortam));
    kaydedici->baslat();
  }

  std::size_t adim_sayisi() {
    std::lock_guard<std::mutex> k(kilit);
    return adimlar.size();
  }

  // How many of the delivered clicks the 150-ms rule accepts.
  std::size_t kabul_edilen() {
    std::lock_guard<std::mutex> k(kilit);
    std::int64_t son = 0;
    std::size_t n = 0;
    for (std::int64_t t : okumalar) {
      const std::int64_t ms = t / 1'000'000;
      if (ms - son >= kaydedici::MIN_TIKLAMA_ARASI_MS) {
        son = ms;
        ++n;
      }
    }
    return n;
  }
};

// The region is a mosaic of blocks about 8 pixels wide: along each row the
// colour changes at most once in eight pixels. The password fields carry a
// gradient that changes at every pixel unless pixelated.
inline bool mozaik(const QImage& resim, const sistem::Bolge& b) {
  int degisen = 0, toplam = 0;
  for (int y = b.y; y < b.y + b.yukseklik; ++y) {
    for (int x = b.x + 1; x < b.x + b.genislik; ++x) {
      ++toplam;
      if (resim.pixel(x, y) != resim.pixel(x - 1, y)) ++degisen;
    }
  }
  return toplam > 0 && degisen * 7 <= toplam;
}

}  // namespace yardimci_testi
