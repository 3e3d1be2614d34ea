// Reading step images for the exporters: the one function that decodes them,
// and decoding ahead of a reader on worker threads.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace korvane::cekirdek::disaaktar_cozucu {

// Decodes the picture in `dosya` into *resim, reusing its memory when the size
// and format match. False (and *resim left null) when it does not decode. Only
// a step picture is read (adim_resmi::oku: a FIFO, a link or a file of another
// kind in its place is never read, nor one larger than the recorder writes), and only a
// picture that fits in EN_BUYUK_RESIM_BELLEGI once decoded. Every reader of
// step images goes through here, so all of them accept the same pictures.
bool oku(const QString& dosya, QImage* resim);

// The same for a file's bytes already in memory.
bool coz(const QByteArray& veri, QImage* resim);

// The file bytes a reader of many step images keeps between files; a file far
// larger than a step image gives its memory back at once.
inline constexpr qsizetype TUTULAN_DOSYA = qsizetype{32} << 20;

// The most memory one decoded step image may take: the largest capture the
// recorder writes (EN_BUYUK_RESIM_KENARI on each side) as 32-bit pixels.
inline constexpr qsizetype EN_BUYUK_RESIM_BELLEGI = qsizetype{1} << 30;

// What the decoded pictures of one export may take together; a larger picture
// is still decoded, alone. Eight steps that share one picture of the largest
// size would otherwise hold eight of them at once.
inline constexpr qsizetype COZULMUS_BELLEK_SINIRI = qsizetype{512} << 20;

// The memory a picture of `boyut` takes decoded, at 32 bits a pixel.
qsizetype resim_bellegi(QSize boyut);

// The memory the picture in the file bytes `veri` takes decoded, from its
// header alone; 0 when the header says nothing (it does not decode).
qsizetype cozulmus_bellek(const QByteArray& veri);

// oku, with `once` told the picture's decoded memory before any of it is
// taken (once the file is read); it may wait until that memory may be taken.
bool oku(const QString& dosya, QImage* resim, const std::function<void(qsizetype)>& once);

// Decoded memory that threads hold at once, bounded: ayir waits until `bayt`
// more fit under the bound, or until nothing else is held.
class BellekSiniri {
 public:
  explicit BellekSiniri(qsizetype azami) : azami_(azami) {}
  void ayir(qsizetype bayt);
  void birak(qsizetype bayt);
  // The most that was held at once.
  qsizetype en_cok() const;

 private:
  const qsizetype azami_;
  mutable std::mutex kilit_;
  std::condition_variable degisti_;
  qsizetype tutulan_ = 0, en_cok_ = 0;
};

// A share of a BellekSiniri, given back when it goes or another is taken.
class BellekPayi {
 public:
  BellekPayi() = default;
  ~BellekPayi() { birak(); }
  BellekPayi(const BellekPayi&) = delete;
  BellekPayi& operator=(const BellekPayi&) = delete;
  void al(BellekSiniri& sinir, qsizetype bayt);
  void birak();

 private:
  BellekSiniri* sinir_ = nullptr;
  qsizetype bayt_ = 0;
};

// The direct path of coz for the PNGs the recorder writes (8-bit RGB, not
// interlaced, nothing but IHDR, IDAT and IEND, every CRC right): decodes them
// as Qt's reader would, into RGB32. False, with *resim untouched, for any
// other file; coz then hands it to Qt's reader.
bool dogrudan_coz(const QByteArray& veri, QImage* resim);

// Threads an export may use for decoding, the calling thread included.
int is_sayisi();

// Decodes `dosyalar` in order on `isci` worker threads ahead of a reader that
// takes them in that order, with at most `pencere` pictures decoded, or being
// decoded, and not yet taken. A picture asked for out of order, or again, is
// decoded by the asking thread; with no workers every one is. The memory of a
// picture the reader has let go of is decoded into again, so that a long run
// of pictures allocates no more than a few. `baytlar` holds each file's
// decoded memory where it is known (resim_bellegi): a worker starts a picture
// only while those held (decoded ahead, the reader's last, kept for reuse)
// and it fit in `azami_bayt`, or while nothing else is held.
class OnCozucu {
 public:
  OnCozucu(std::vector<QString> dosyalar, int isci, std::size_t pencere,
           std::vector<qsizetype> baytlar = {}, qsizetype azami_bayt = COZULMUS_BELLEK_SINIRI);
  ~OnCozucu();
  OnCozucu(const OnCozucu&) = delete;
  OnCozucu& operator=(const OnCozucu&) = delete;

  // The picture of file `i`; a null image when it does not decode.
  QImage al(std::size_t i);

  // The most decoded memory held at once so far.
  qsizetype en_cok_tutulan() const;

 private:
  enum class Durum : unsigned char { BEKLIYOR, COZULUYOR, HAZIR };

  void calis();
  void durdur();
  std::size_t sonraki_dosya();
  qsizetype bayt(std::size_t i) const { return i < baytlar_.size() ? baytlar_[i] : 0; }
  bool yer_var(qsizetype bayt);
  void tut(qsizetype fark);
  QImage tampon_al(qsizetype bayt);
  void tampon_birak(QImage&& resim);

  const std::vector<QString> dosyalar_;
  const std::size_t pencere_;
  const std::vector<qsizetype> baytlar_;
  const qsizetype azami_bayt_;
  mutable std::mutex kilit_;
  std::condition_variable degisti_;
  // Per file, sized once: no allocation happens on a worker.
  std::vector<Durum> durum_;
  std::vector<QImage> resimler_;  // decoded, not yet taken
  std::size_t hazir_ = 0, cozuluyor_ = 0;
  std::size_t sonraki_ = 0;    // the next file for a worker
  std::size_t istenen_ = 0;    // files before it are no longer wanted
  std::vector<QImage> havuz_;  // memory free to decode into
  QImage verilen_;             // the last picture taken; the reader's own
  qsizetype tutulan_ = 0;      // the memory of all of the above, and of those being decoded
  qsizetype en_cok_ = 0;
  bool dur_ = false;
  std::vector<std::thread> isciler_;
};

}  // namespace korvane::cekirdek::disaaktar_cozucu
