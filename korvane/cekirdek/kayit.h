// The recording state and the recording session: the ordered steps of one
// recording, its state and its step counter. Free of Qt.
#pragma once

#include <atomic>
#include <mutex>
#include <string_view>
#include <vector>

#include "korvane/cekirdek/adim.h"

namespace korvane::cekirdek {

enum class KayitDurumu { BEKLIYOR, KAYDEDIYOR, DURAKLATILDI, DURDURULDU };

// The state's text value ("bekliyor", "kaydediyor", "duraklatildi", "durduruldu");
// "kayit.durum." plus it is the key of the status text.
std::string_view deger(KayitDurumu durum);

// The steps, shared by reference with the step list and the exporters.
// Thread-safe: one mutex guards the list and the counter for every operation's
// whole run; the state is atomic. Logs nothing and touches no files.
class KayitOturumu {
 public:
  KayitOturumu() = default;
  KayitOturumu(const KayitOturumu&) = delete;
  KayitOturumu& operator=(const KayitOturumu&) = delete;

  // Gives the step the next counter value as its number, appends it and returns the number.
  int adim_ekle(const AdimPtr& adim);
  // Out of range (0 <= indeks < n): nothing at all. Otherwise removes and renumbers 1..n.
  void adim_sil(int indeks);
  // Out of range (0 <= kaynak < n, 0 <= hedef <= n): nothing at all. Otherwise moves the
  // step to index `hedef` of the list without it (n and n - 1 both mean the end)
  // and renumbers 1..n.
  void adim_tasi(int kaynak, int hedef);
  // Empties the list, sets the counter to 0 and the state to BEKLIYOR.
  void temizle();

  // A copy of the list, taken under the lock; its steps are the session's own.
  std::vector<AdimPtr> adimlar() const;
  int adim_sayisi() const;

  KayitDurumu durum() const { return durum_.load(); }
  void durum_ata(KayitDurumu durum) { durum_.store(durum); }

 private:
  void yeniden_numarala();  // with the lock held

  mutable std::mutex kilit_;
  std::vector<AdimPtr> adimlar_;
  int sayac_ = 0;
  std::atomic<KayitDurumu> durum_{KayitDurumu::BEKLIYOR};
};

}  // namespace korvane::cekirdek
