// A helper process for the logging tests: sets logging up in the data folder of its
// environment, then does what its first argument asks.
//   yaz <etiket> <kayit_sayisi> <is_sayisi> <bayt>: records from several threads
//   cokme <segv|abrt|fpe>: dies of that signal with two more threads running
//   cokme <ikisi_birden|rapor_sirasinda>: two threads fault, at the same moment or
//     the second while the first one's report is being written
//   cikis1: exits with code 1
//   yollar: prints the data paths, one a line, without setting logging up
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <fcntl.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "korvane/cekirdek/gunluk.h"
#include "korvane/cekirdek/yollar.h"

using korvane::gunluk::Gunlukcu;

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string is = argv[1];
  if (is == "yollar") {
    namespace y = korvane::yollar;
    for (const auto& yol :
         {y::veri_dizini(), y::gunluk_dizini(), y::oturum_dizini(), y::ayarlar_dosyasi()}) {
      std::printf("%s\n", yol.c_str());
    }
    return 0;
  }
  korvane::gunluk::kur();
  if (is == "yaz" && argc == 6) {
    const std::string etiket = argv[2];
    const int sayi = std::atoi(argv[3]);
    const int is_sayisi = std::atoi(argv[4]);
    const std::string dolgu(static_cast<std::size_t>(std::atoi(argv[5])), 'x');
    std::vector<std::thread> isler;
    for (int t = 0; t < is_sayisi; ++t) {
      isler.emplace_back([&, t] {
        Gunlukcu g("korvane.test");
        for (int i = 0; i < sayi; ++i)
          g.info("kayit %s-%d-%d %s", etiket.c_str(), t, i, dolgu.c_str());
      });
    }
    for (auto& t : isler) t.join();
    return 0;
  }
  if (is == "cokme" && argc == 3) {
    std::atomic<bool> hazir1{false}, hazir2{false};
    std::thread a([&] {
      pthread_setname_np(pthread_self(), "yardimci-bir");
      hazir1 = true;
      for (;;) pause();
    });
    std::thread b([&] {
      pthread_setname_np(pthread_self(), "yardimci-iki");
      hazir2 = true;
      for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    while (!hazir1 || !hazir2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Gunlukcu("korvane").info("cokme oncesi");
    const std::string tur = argv[2];
    if (tur == "ikisi_birden" || tur == "rapor_sirasinda") {
      const bool birden = tur == "ikisi_birden";
      static std::atomic<int> hazir{0};
      static std::atomic<bool> adlandi{false};
      std::thread ikinci([birden] {
        pthread_setname_np(pthread_self(), "cokucu-iki");
        adlandi = true;
        if (birden) {
          ++hazir;
          while (hazir.load() < 2) {
          }
        } else {
          // Until the first report line is in the file.
          const std::string yol = korvane::gunluk::dosya_yolu().string();
          for (;;) {
            char tampon[65536];
            const int fd = ::open(yol.c_str(), O_RDONLY | O_CLOEXEC);
            const ssize_t n = fd >= 0 ? ::read(fd, tampon, sizeof tampon - 1) : 0;
            if (fd >= 0) ::close(fd);
            tampon[n > 0 ? n : 0] = '\0';
            if (std::strstr(tampon, " CRITICAL ")) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
        }
        volatile int* bos = nullptr;
        *bos = 2;
      });
      // The report names the second thread only once it has named itself.
      while (!adlandi) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (birden) {
        ++hazir;
        while (hazir.load() < 2) {
        }
      }
      volatile int* bos = nullptr;
      *bos = 1;
      ikinci.join();
    } else if (tur == "segv") {
      volatile int* bos = nullptr;
      *bos = 1;
    } else if (tur == "abrt") {
      std::abort();
    } else if (tur == "fpe") {
      raise(SIGFPE);
    }
    return 3;
  }
  if (is == "cikis1") {
    Gunlukcu("korvane").info("hata ile cikiliyor");
    std::exit(1);
  }
  return 2;
}
