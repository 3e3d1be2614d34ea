#include "korvane/cekirdek/disaaktar_cozucu.h"

#include <QImageReader>
#include <QThread>
#include <algorithm>
#include <utility>

namespace korvane::cekirdek::disaaktar_cozucu {

bool oku(const QString& dosya, QImage* resim) {
  try {
    QImageReader okuyucu(dosya);
    if (okuyucu.read(resim) && !resim->isNull()) return true;
  } catch (...) {
    // Out of memory for this picture: it counts as one that does not decode.
  }
  *resim = QImage();
  return false;
}

int is_sayisi() { return std::clamp(QThread::idealThreadCount(), 1, 4); }

OnCozucu::OnCozucu(std::vector<QString> dosyalar, int isci, std::size_t pencere)
    : dosyalar_(std::move(dosyalar)),
      pencere_(std::max<std::size_t>(pencere, 1)),
      durum_(dosyalar_.size(), Durum::BEKLIYOR),
      resimler_(dosyalar_.size()) {
  havuz_.reserve(pencere_ + 1);
  try {
    for (int i = 0; i < isci && static_cast<std::size_t>(i) < dosyalar_.size(); ++i) {
      isciler_.emplace_back([this] { calis(); });
    }
  } catch (...) {
    durdur();
    throw;
  }
}

OnCozucu::~OnCozucu() { durdur(); }

void OnCozucu::durdur() {
  {
    std::lock_guard kilit(kilit_);
    dur_ = true;
  }
  degisti_.notify_all();
  for (std::thread& t : isciler_) {
    if (t.joinable()) t.join();
  }
}

// Under the lock: the next file for a worker, past those the reader has gone
// by and those decoded or being decoded already.
std::size_t OnCozucu::sonraki_dosya() {
  std::size_t i = std::max(sonraki_, istenen_);
  while (i < dosyalar_.size() && durum_[i] != Durum::BEKLIYOR) ++i;
  sonraki_ = i;
  return i;
}

// Under the lock: memory to decode into, from the pool when it has some.
QImage OnCozucu::tampon_al() {
  if (havuz_.empty()) return {};
  QImage resim = std::move(havuz_.back());
  havuz_.pop_back();
  return resim;
}

// Under the lock: a picture's memory back to the pool, when it has room.
void OnCozucu::tampon_birak(QImage&& resim) {
  if (!resim.isNull() && resim.isDetached() && havuz_.size() <= pencere_) {
    havuz_.push_back(std::move(resim));
  }
  resim = QImage();
}

void OnCozucu::calis() {
  for (;;) {
    std::size_t i;
    QImage resim;
    {
      std::unique_lock kilit(kilit_);
      degisti_.wait(kilit, [&] {
        return dur_ || sonraki_dosya() >= dosyalar_.size() || hazir_ + cozuluyor_ < pencere_;
      });
      i = sonraki_dosya();
      if (dur_ || i >= dosyalar_.size()) return;
      sonraki_ = i + 1;
      durum_[i] = Durum::COZULUYOR;
      ++cozuluyor_;
      resim = tampon_al();
    }
    oku(dosyalar_[i], &resim);
    {
      std::lock_guard kilit(kilit_);
      --cozuluyor_;
      if (i >= istenen_) {
        durum_[i] = Durum::HAZIR;
        resimler_[i] = std::move(resim);
        ++hazir_;
      } else {
        // The reader has gone past it.
        durum_[i] = Durum::BEKLIYOR;
        tampon_birak(std::move(resim));
      }
    }
    degisti_.notify_all();
  }
}

QImage OnCozucu::al(std::size_t i) {
  QImage resim;
  {
    std::unique_lock kilit(kilit_);
    // The reader is done with the picture it took last: unless it kept a
    // copy, its memory goes back to the workers.
    tampon_birak(std::exchange(verilen_, QImage()));
    if (i >= istenen_ && i < dosyalar_.size()) {
      // Those before it will not be asked for in order any more.
      for (std::size_t j = istenen_; j < i; ++j) {
        if (durum_[j] == Durum::HAZIR) {
          durum_[j] = Durum::BEKLIYOR;
          --hazir_;
          tampon_birak(std::move(resimler_[j]));
        }
      }
      istenen_ = i;
      degisti_.notify_all();
      degisti_.wait(kilit, [&] { return durum_[i] != Durum::COZULUYOR; });
      istenen_ = i + 1;
      sonraki_ = std::max(sonraki_, istenen_);
      if (durum_[i] == Durum::HAZIR) {
        durum_[i] = Durum::BEKLIYOR;
        --hazir_;
        resim = std::move(resimler_[i]);
        verilen_ = resim;
        kilit.unlock();
        degisti_.notify_all();
        return resim;
      }
      degisti_.notify_all();
    }
    if (i >= dosyalar_.size()) return {};
    resim = tampon_al();
  }
  // Not decoded ahead: out of order, asked again, or no workers.
  if (!oku(dosyalar_[i], &resim)) return {};
  verilen_ = resim;
  return resim;
}

}  // namespace korvane::cekirdek::disaaktar_cozucu
