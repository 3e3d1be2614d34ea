// Reading step images for the exporters: the one function that decodes them,
// and decoding ahead of a reader on worker threads.
#pragma once

#include <QImage>
#include <QString>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace korvane::cekirdek::disaaktar_cozucu {

// Decodes the picture in `dosya` into *resim, reusing its memory when the size
// and format match. False (and *resim left null) when it does not decode.
bool oku(const QString& dosya, QImage* resim);

// Threads an export may use for decoding, the calling thread included.
int is_sayisi();

// Decodes every file, on `is_sayisi` threads with the calling one, and gives
// the size of each picture, or an empty size when it does not decode. Only
// one decoded picture per thread is alive at a time.
std::vector<QSize> hepsini_coz(const std::vector<QString>& dosyalar, int is_sayisi);

// Decodes `dosyalar` in order on `isci` worker threads ahead of a reader that
// takes them in that order, with at most `pencere` pictures decoded and not yet
// taken. A picture asked for out of order, or again, is decoded by the asking
// thread. With no workers every picture is decoded by the asking thread.
class OnCozucu {
 public:
  OnCozucu(std::vector<QString> dosyalar, int isci, std::size_t pencere);
  ~OnCozucu();
  OnCozucu(const OnCozucu&) = delete;
  OnCozucu& operator=(const OnCozucu&) = delete;

  // The picture of file `i`; a null image when it does not decode.
  QImage al(std::size_t i);

 private:
  void calis();
  void durdur();

  const std::vector<QString> dosyalar_;
  const std::size_t pencere_;
  std::mutex kilit_;
  std::condition_variable degisti_;
  std::map<std::size_t, QImage> hazir_;  // decoded, not yet taken
  std::set<std::size_t> cozuluyor_;      // handed to a worker, not yet done
  std::size_t sonraki_ = 0;              // the next file for a worker
  std::size_t istenen_ = 0;              // files before it are no longer wanted
  bool dur_ = false;
  std::vector<std::thread> isciler_;
};

}  // namespace korvane::cekirdek::disaaktar_cozucu
