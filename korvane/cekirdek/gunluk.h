// Program logging: one file "korvane.log" in the log folder, one record per line.
// Free of Qt so that the Windows platform layer can log from its own threads.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <string>

#if defined(__GNUC__) || defined(__clang__)
#define KORVANE_PRINTF(bicim, ilk) __attribute__((format(printf, bicim, ilk)))
#else
#define KORVANE_PRINTF(bicim, ilk)
#endif

namespace korvane::gunluk {

// <windows.h> (wingdi.h) defines ERROR as a macro; keep the level's name usable.
#pragma push_macro("ERROR")
#undef ERROR
enum class Seviye { DEBUG = 10, INFO = 20, WARNING = 30, ERROR = 40, CRITICAL = 50 };
#pragma pop_macro("ERROR")

inline constexpr std::size_t MAX_BAYT = 1048576;
inline constexpr int YEDEK_SAYISI = 3;
inline constexpr const char* DOSYA_ADI = "korvane.log";

// A named logger ("korvane.kaydedici"); its records pass to the program logger.
// Only "korvane" and the names below it reach the file. Cheap to copy; safe to
// use from any thread; records made before kur() are dropped.
class Gunlukcu {
 public:
  explicit Gunlukcu(std::string ad);

  const std::string& ad() const { return ad_; }

  void debug(const char* bicim, ...) const KORVANE_PRINTF(2, 3);
  void info(const char* bicim, ...) const KORVANE_PRINTF(2, 3);
  void warning(const char* bicim, ...) const KORVANE_PRINTF(2, 3);
  void error(const char* bicim, ...) const KORVANE_PRINTF(2, 3);

  // ERROR with the exception's kind and text appended ("with the error's details")
  // on the following line. The text of a filesystem_error is left out: it carries paths.
  void hata_ayrintili(const std::exception& hata, const char* bicim, ...) const
      KORVANE_PRINTF(3, 4);

  // Runs `is`; an exception it throws goes no further than an ERROR "<ne>: <its
  // kind>" (never its text: it may carry a path). For the edges nothing may cross:
  // a thread's loop, a slot.
  template <typename Is>
  void korumali(const char* ne, Is&& is) const;

  void yaz(Seviye seviye, const std::string& mesaj) const;
  void vyaz(Seviye seviye, const char* bicim, std::va_list argumanlar) const;

 private:
  void kaydet(Seviye seviye, const std::string& mesaj, const std::string* ayrinti) const;
  std::string ad_;
};

// The levels' shorthands: only vyaz, which they all pass to, is the logger's own
// (the Windows tests put a logger of theirs in its place).
#pragma push_macro("ERROR")
#undef ERROR
#define KORVANE_SEVIYE(ad, seviye)                         \
  inline void Gunlukcu::ad(const char* bicim, ...) const { \
    std::va_list a;                                        \
    va_start(a, bicim);                                    \
    vyaz(Seviye::seviye, bicim, a);                        \
    va_end(a);                                             \
  }
KORVANE_SEVIYE(debug, DEBUG)
KORVANE_SEVIYE(info, INFO)
KORVANE_SEVIYE(warning, WARNING)
KORVANE_SEVIYE(error, ERROR)
#undef KORVANE_SEVIYE
#pragma pop_macro("ERROR")

// Sets up the program logger "korvane" (log folder, file, crash report, "cikis" at
// exit) and returns it. A second call returns the same logger. Throws when the log
// folder or file cannot be made.
Gunlukcu& kur();

// The readable type name of an exception, never its text (texts may carry paths).
std::string tur_adi(const std::exception& hata);

template <typename Is>
void Gunlukcu::korumali(const char* ne, Is&& is) const {
  try {
    is();
  } catch (const std::exception& hata) {
    error("%s: %s", ne, tur_adi(hata).c_str());
  } catch (...) {
    error("%s: %s", ne, "bilinmeyen");
  }
}

// The path of the log file in use (empty before kur()).
std::filesystem::path dosya_yolu();

// One record's line without its line end: time, padded level, name and message, with
// CR and LF of the message escaped so a record stays one line.
std::string satir(Seviye seviye, const std::string& ad, const std::string& mesaj);

}  // namespace korvane::gunluk
