// Program logging: one file "korvane.log" in the log folder, one record per line.
// Free of Qt so that the Windows platform layer can log from its own threads.
#pragma once

#include <cstdarg>
#include <exception>
#include <string>

#if defined(__GNUC__) || defined(__clang__)
#define KORVANE_PRINTF(bicim, ilk) __attribute__((format(printf, bicim, ilk)))
#else
#define KORVANE_PRINTF(bicim, ilk)
#endif

namespace korvane::gunluk {

// <windows.h> defines ERROR as a macro; keep it out of the enumerator.
#pragma push_macro("ERROR")
#undef ERROR
enum class Seviye { DEBUG = 10, INFO = 20, WARNING = 30, ERROR = 40 };
#pragma pop_macro("ERROR")

// A named logger ("korvane.kaydedici"); its records pass to the program logger.
// Cheap to copy; safe to use from any thread.
class Gunlukcu {
 public:
  explicit Gunlukcu(std::string ad);

  const std::string& ad() const { return ad_; }

  void debug(const char* bicim, ...) const KORVANE_PRINTF(2, 3);
  void info(const char* bicim, ...) const KORVANE_PRINTF(2, 3);
  void warning(const char* bicim, ...) const KORVANE_PRINTF(2, 3);
  void error(const char* bicim, ...) const KORVANE_PRINTF(2, 3);

  // ERROR with the exception's kind and text appended ("with the error's details").
  void hata_ayrintili(const std::exception& hata, const char* bicim, ...) const
      KORVANE_PRINTF(3, 4);

  void yaz(Seviye seviye, const std::string& mesaj) const;
  void vyaz(Seviye seviye, const char* bicim, std::va_list argumanlar) const;

 private:
  std::string ad_;
};

// Sets up the program logger "korvane" (log folder, file, crash report) and returns it.
// A second call returns the same logger. Throws when the log folder or file cannot be made.
Gunlukcu& kur();

}  // namespace korvane::gunluk
