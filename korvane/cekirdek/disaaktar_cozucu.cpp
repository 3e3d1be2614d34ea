#include "korvane/cekirdek/disaaktar_cozucu.h"

#include <libdeflate.h>

#include <QBuffer>
#include <QImageReader>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>

#include "korvane/cekirdek/adim.h"
#include "korvane/cekirdek/adim_resmi.h"
#include "korvane/cekirdek/rgb_genisletme.h"

namespace korvane::cekirdek::disaaktar_cozucu {

static_assert(EN_BUYUK_RESIM_BELLEGI ==
              qsizetype{EN_BUYUK_RESIM_KENARI} * EN_BUYUK_RESIM_KENARI * 4);

namespace {

std::uint32_t buyuk_uc(const unsigned char* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// A chunk's CRC covers its type and data.
bool crc_dogru(const unsigned char* parca, std::size_t uzunluk) {
  return libdeflate_crc32(0, parca + 4, uzunluk + 4) == buyuk_uc(parca + 8 + uzunluk);
}

struct LibdeflateSilici {
  void operator()(libdeflate_decompressor* c) const { libdeflate_free_decompressor(c); }
};

unsigned char paeth(unsigned a, unsigned b, unsigned c) {
  const int p = static_cast<int>(a + b) - static_cast<int>(c);
  const int pa = std::abs(p - static_cast<int>(a));
  const int pb = std::abs(p - static_cast<int>(b));
  const int pc = std::abs(p - static_cast<int>(c));
  if (pa <= pb && pa <= pc) return static_cast<unsigned char>(a);
  return static_cast<unsigned char>(pb <= pc ? b : c);
}

// Undoes the filter of one row of `n` bytes at 3 bytes a pixel, in place; `ust`
// is the row above, already undone (null for the first row). False for a
// filter type PNG does not have.
bool filtreyi_coz(unsigned char filtre, unsigned char* s, const unsigned char* ust, std::size_t n) {
  constexpr std::size_t B = 3;
  switch (filtre) {
    case 0:
      return true;
    case 1:
      for (std::size_t i = B; i < n; ++i) s[i] = static_cast<unsigned char>(s[i] + s[i - B]);
      return true;
    case 2:
      if (ust != nullptr) {
        for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<unsigned char>(s[i] + ust[i]);
      }
      return true;
    case 3:
      for (std::size_t i = 0; i < n; ++i) {
        const unsigned sol = i >= B ? s[i - B] : 0;
        const unsigned yukari = ust != nullptr ? ust[i] : 0;
        s[i] = static_cast<unsigned char>(s[i] + ((sol + yukari) >> 1));
      }
      return true;
    case 4:
      for (std::size_t i = 0; i < n; ++i) {
        const unsigned sol = i >= B ? s[i - B] : 0;
        const unsigned yukari = ust != nullptr ? ust[i] : 0;
        const unsigned capraz = ust != nullptr && i >= B ? ust[i - B] : 0;
        s[i] = static_cast<unsigned char>(s[i] + paeth(sol, yukari, capraz));
      }
      return true;
    default:
      return false;
  }
}

// Qt's reader refuses pictures over 128 MiB unless told otherwise; the limit is
// the process's own, set once to what a step image may take.
void qt_sinirini_kur() {
  static std::once_flag bir_kez;
  std::call_once(bir_kez, [] {
    QImageReader::setAllocationLimit(static_cast<int>(EN_BUYUK_RESIM_BELLEGI >> 20));
  });
}

bool qt_ile_coz(const QByteArray& veri, QImage* resim) {
  qt_sinirini_kur();
  QByteArray kopya = veri;  // QBuffer wants a non-const array; shared, not copied
  QBuffer tampon(&kopya);
  if (!tampon.open(QIODevice::ReadOnly)) return false;
  QImageReader okuyucu(&tampon);
  const QSize boyut = okuyucu.size();
  if (boyut.isValid() &&
      (boyut.width() > EN_BUYUK_RESIM_KENARI || boyut.height() > EN_BUYUK_RESIM_KENARI)) {
    return false;
  }
  return okuyucu.read(resim) && !resim->isNull();
}

}  // namespace

bool dogrudan_coz(const QByteArray& veri, QImage* resim) {
  static constexpr unsigned char IMZA[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  const auto* p = reinterpret_cast<const unsigned char*>(veri.constData());
  const auto n = static_cast<std::size_t>(veri.size());
  if (n < 8 + 25 || std::memcmp(p, IMZA, 8) != 0) return false;
  // IHDR: 8-bit truecolour, deflate, the standard filters, not interlaced.
  const unsigned char* ihdr = p + 8;
  if (buyuk_uc(ihdr) != 13 || std::memcmp(ihdr + 4, "IHDR", 4) != 0 || !crc_dogru(ihdr, 13)) {
    return false;
  }
  const std::uint32_t w = buyuk_uc(ihdr + 8), h = buyuk_uc(ihdr + 12);
  static constexpr unsigned char BICIM[] = {8, 2, 0, 0, 0};
  if (std::memcmp(ihdr + 16, BICIM, sizeof BICIM) != 0) return false;
  if (w == 0 || h == 0 || w > EN_BUYUK_RESIM_KENARI || h > EN_BUYUK_RESIM_KENARI) return false;

  // Then IDAT chunks, one after the other, and IEND: anything else (a palette,
  // transparency, colour space, text) is Qt's to read.
  std::size_t i = 8 + 25;
  const unsigned char* akis = nullptr;
  std::size_t akis_uzunlugu = 0;
  QByteArray birlesik;  // the stream when it spans several chunks
  bool son = false;
  while (!son) {
    if (n - i < 12) return false;
    const std::size_t uzunluk = buyuk_uc(p + i);
    if (uzunluk > n - i - 12) return false;
    const unsigned char* parca = p + i;
    if (std::memcmp(parca + 4, "IDAT", 4) == 0) {
      if (son || !crc_dogru(parca, uzunluk)) return false;
      if (akis == nullptr) {
        akis = parca + 8;
        akis_uzunlugu = uzunluk;
      } else {
        if (birlesik.isEmpty()) birlesik.append(reinterpret_cast<const char*>(akis), akis_uzunlugu);
        birlesik.append(reinterpret_cast<const char*>(parca + 8), static_cast<qsizetype>(uzunluk));
      }
    } else if (std::memcmp(parca + 4, "IEND", 4) == 0) {
      if (uzunluk != 0 || akis == nullptr || !crc_dogru(parca, 0)) return false;
      son = true;
    } else {
      return false;
    }
    i += 12 + uzunluk;
  }
  if (!birlesik.isEmpty()) {
    akis = reinterpret_cast<const unsigned char*>(birlesik.constData());
    akis_uzunlugu = static_cast<std::size_t>(birlesik.size());
  }

  thread_local std::unique_ptr<libdeflate_decompressor, LibdeflateSilici> acici;
  if (!acici) acici.reset(libdeflate_alloc_decompressor());
  if (!acici) return false;
  const std::size_t satir = 1 + 3 * std::size_t{w};
  const std::size_t ham_uzunlugu = satir * h;
  const QSize boyut(static_cast<int>(w), static_cast<int>(h));
  if (resim->size() != boyut || resim->format() != QImage::Format_RGB32 || !resim->isDetached()) {
    *resim = QImage(boyut, QImage::Format_RGB32);
    if (resim->isNull()) return false;
  }
  // The rows inflate into the end of the picture's own memory (4 bytes a
  // pixel against their 3 and a filter byte) and are widened from the top
  // down: row y's pixels end where row y + 1's inflated bytes may begin, and
  // no sooner. No inflate buffer the size of the picture is needed.
  unsigned char* const bitler = resim->bits();
  const auto boyutu = static_cast<std::size_t>(resim->sizeInBytes());
  if (static_cast<std::size_t>(resim->bytesPerLine()) != 4 * std::size_t{w} ||
      boyutu < ham_uzunlugu) {
    return false;
  }
  unsigned char* const ham = bitler + (boyutu - ham_uzunlugu);
  // The whole stream inflates to exactly the rows: no more, no less.
  if (libdeflate_zlib_decompress(acici.get(), akis, akis_uzunlugu, ham, ham_uzunlugu, nullptr) !=
      LIBDEFLATE_SUCCESS) {
    return false;
  }
  // Each row is taken out before its pixels overwrite it, its filter undone
  // against the row above, kept aside for the next, and widened at once.
  std::vector<unsigned char> ust(satir - 1), bu(satir - 1);
  for (std::uint32_t y = 0; y < h; ++y) {
    const unsigned char* s = ham + y * satir;
    std::memcpy(bu.data(), s + 1, satir - 1);
    if (!filtreyi_coz(s[0], bu.data(), y == 0 ? nullptr : ust.data(), satir - 1)) return false;
    rgb_genisletme::genislet(bu.data(),
                             reinterpret_cast<std::uint32_t*>(bitler + y * 4 * std::size_t{w}), w);
    std::swap(ust, bu);
  }
  return true;
}

bool coz(const QByteArray& veri, QImage* resim) {
  try {
    if (dogrudan_coz(veri, resim) || qt_ile_coz(veri, resim)) return true;
  } catch (...) {
    // Out of memory for this picture: it counts as one that does not decode.
  }
  *resim = QImage();
  return false;
}

qsizetype resim_bellegi(QSize boyut) {
  return boyut.isValid() ? qsizetype{boyut.width()} * boyut.height() * 4 : 0;
}

qsizetype cozulmus_bellek(const QByteArray& veri) {
  static constexpr unsigned char IMZA[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  const auto* p = reinterpret_cast<const unsigned char*>(veri.constData());
  if (veri.size() >= 8 + 25 && std::memcmp(p, IMZA, 8) == 0 &&
      std::memcmp(p + 12, "IHDR", 4) == 0) {
    const std::uint32_t w = buyuk_uc(p + 16), h = buyuk_uc(p + 20);
    // Past the largest capture it does not decode.
    if (w > EN_BUYUK_RESIM_KENARI || h > EN_BUYUK_RESIM_KENARI) return 0;
    // Qt widens 16-bit samples to 64-bit pixels.
    return qsizetype{w} * h * (p[24] == 16 ? 8 : 4);
  }
  QByteArray kopya = veri;  // shared, not copied
  QBuffer tampon(&kopya);
  if (!tampon.open(QIODevice::ReadOnly)) return 0;
  QImageReader okuyucu(&tampon);
  const QSize boyut = okuyucu.size();
  if (!boyut.isValid() || boyut.width() > EN_BUYUK_RESIM_KENARI ||
      boyut.height() > EN_BUYUK_RESIM_KENARI) {
    return 0;
  }
  const int bit = QImage::toPixelFormat(okuyucu.imageFormat()).bitsPerPixel();
  return qsizetype{boyut.width()} * boyut.height() * std::max(4, bit / 8);
}

void BellekSiniri::ayir(qsizetype bayt) {
  std::unique_lock kilit(kilit_);
  degisti_.wait(kilit, [&] { return tutulan_ == 0 || tutulan_ + bayt <= azami_; });
  tutulan_ += bayt;
  en_cok_ = std::max(en_cok_, tutulan_);
}

void BellekSiniri::birak(qsizetype bayt) {
  {
    std::lock_guard kilit(kilit_);
    tutulan_ -= bayt;
  }
  degisti_.notify_all();
}

qsizetype BellekSiniri::en_cok() const {
  std::lock_guard kilit(kilit_);
  return en_cok_;
}

void BellekPayi::al(BellekSiniri& sinir, qsizetype bayt) {
  birak();
  sinir.ayir(bayt);
  sinir_ = &sinir;
  bayt_ = bayt;
}

void BellekPayi::birak() {
  if (sinir_ != nullptr) sinir_->birak(bayt_);
  sinir_ = nullptr;
}

bool oku(const QString& dosya, QImage* resim) { return oku(dosya, resim, {}); }

bool oku(const QString& dosya, QImage* resim, const std::function<void(qsizetype)>& once) {
  // The file's bytes, read into this thread's array: a run of step pictures
  // reads into the same memory instead of mapping fresh pages for each.
  thread_local QByteArray veri;
  bool okundu = false;
  try {
    if (adim_resmi::oku(dosya, &veri)) {
      if (once) once(cozulmus_bellek(veri));
      okundu = coz(veri, resim);
    }
  } catch (...) {
    // Out of memory for the file: it counts as one that does not decode.
  }
  if (veri.capacity() > TUTULAN_DOSYA) veri = QByteArray();
  if (!okundu) *resim = QImage();
  return okundu;
}

int is_sayisi() { return std::clamp(QThread::idealThreadCount(), 1, 4); }

OnCozucu::OnCozucu(std::vector<QString> dosyalar, int isci, std::size_t pencere,
                   std::vector<qsizetype> baytlar, qsizetype azami_bayt)
    : dosyalar_(std::move(dosyalar)),
      pencere_(std::max<std::size_t>(pencere, 1)),
      baytlar_(std::move(baytlar)),
      azami_bayt_(azami_bayt),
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

void OnCozucu::tut(qsizetype fark) {
  tutulan_ += fark;
  en_cok_ = std::max(en_cok_, tutulan_);
}

// Under the lock: whether a picture of `bayt` may be decoded now, beside what
// is held. Memory kept for reuse gives way to it.
bool OnCozucu::yer_var(qsizetype bayt) {
  if (tutulan_ + bayt <= azami_bayt_) return true;
  for (const QImage& resim : havuz_) {
    if (bayt > 0 && resim.sizeInBytes() == bayt) return true;
  }
  for (const QImage& resim : havuz_) tutulan_ -= resim.sizeInBytes();
  havuz_.clear();
  return tutulan_ == 0 || tutulan_ + bayt <= azami_bayt_;
}

// Under the lock: memory to decode a picture of `bayt` into, from the pool
// when it has some of that size (any, when the size is not known); the
// memory is then held for the picture, as is `bayt` when none is taken.
QImage OnCozucu::tampon_al(qsizetype bayt) {
  for (auto it = havuz_.rbegin(); it != havuz_.rend(); ++it) {
    if (bayt == 0 || it->sizeInBytes() == bayt) {
      QImage resim = std::move(*it);
      havuz_.erase(std::next(it).base());
      return resim;
    }
  }
  tut(bayt);
  return {};
}

// Under the lock: a picture's memory back to the pool, when it has room and
// the bound allows, else let go.
void OnCozucu::tampon_birak(QImage&& resim) {
  if (resim.isNull()) return;
  if (resim.isDetached() && havuz_.size() <= pencere_ && tutulan_ <= azami_bayt_) {
    havuz_.push_back(std::move(resim));
  } else {
    tutulan_ -= resim.sizeInBytes();
  }
  resim = QImage();
}

qsizetype OnCozucu::en_cok_tutulan() const {
  std::lock_guard kilit(kilit_);
  return en_cok_;
}

void OnCozucu::calis() {
  for (;;) {
    std::size_t i;
    QImage resim;
    qsizetype ayrilan;
    {
      std::unique_lock kilit(kilit_);
      degisti_.wait(kilit, [&] {
        const std::size_t j = sonraki_dosya();
        return dur_ || j >= dosyalar_.size() ||
               (hazir_ + cozuluyor_ < pencere_ && yer_var(bayt(j)));
      });
      i = sonraki_dosya();
      if (dur_ || i >= dosyalar_.size()) return;
      sonraki_ = i + 1;
      durum_[i] = Durum::COZULUYOR;
      ++cozuluyor_;
      resim = tampon_al(bayt(i));
      ayrilan = resim.isNull() ? bayt(i) : resim.sizeInBytes();
    }
    oku(dosyalar_[i], &resim);
    {
      std::lock_guard kilit(kilit_);
      tut(resim.sizeInBytes() - ayrilan);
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
  qsizetype ayrilan;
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
    // The reader never waits for memory: it only makes room.
    yer_var(bayt(i));
    resim = tampon_al(bayt(i));
    ayrilan = resim.isNull() ? bayt(i) : resim.sizeInBytes();
  }
  // Not decoded ahead: out of order, asked again, or no workers.
  oku(dosyalar_[i], &resim);
  std::lock_guard kilit(kilit_);
  tut(resim.sizeInBytes() - ayrilan);
  verilen_ = resim;
  return resim;
}

}  // namespace korvane::cekirdek::disaaktar_cozucu
