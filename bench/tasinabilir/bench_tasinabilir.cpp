// Figures of the Qt-free code that Windows and Linux share: the step images' PNG
// writer and the exporters' vector paths (the GIF frames' shrink, the PNG
// reader's row widening), each beside its portable path. Built for Linux here
// and, with mingw-w64, for Windows by tests/win32 (run under Wine), so the two
// can be set side by side:
//   build/bench/bench_tasinabilir [runs]
//   wine build/win32/bench_tasinabilir.exe [runs]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "korvane/cekirdek/disaaktar_olcekleme.h"
#include "korvane/cekirdek/islemci.h"
#include "korvane/cekirdek/rgb_genisletme.h"
#include "korvane/sistem/png_yazici.h"

namespace {

constexpr int G = 1920, Y = 1080;

// A window-like picture: a flat background, a title bar, rows of glyph-sized
// marks (text) and a gradient panel (a photo or a chart).
std::vector<std::uint32_t> ekran_resmi() {
  std::vector<std::uint32_t> p(static_cast<std::size_t>(G) * Y, 0xfff3f3f3u);
  std::uint32_t tohum = 12345;
  const auto rastgele = [&tohum] {
    tohum = tohum * 1103515245u + 12345u;
    return tohum >> 16;
  };
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < G; ++x) p[static_cast<std::size_t>(y) * G + x] = 0xff2b579au;
  for (int satir = 60; satir + 14 < Y; satir += 22) {
    for (int x = 20; x < G * 2 / 3;) {
      const int genislik = 4 + static_cast<int>(rastgele() % 7);
      const std::uint32_t bit = rastgele();
      for (int y = 0; y < 12; ++y)
        for (int i = 0; i < genislik; ++i)
          if ((bit >> ((y * 3 + i) % 16)) & 1u)
            p[static_cast<std::size_t>(satir + y) * G + x + i] = 0xff202020u;
      x += genislik + 2 + (rastgele() % 9 == 0 ? 8 : 0);
    }
  }
  for (int y = 80; y < Y - 80; ++y)
    for (int x = G * 2 / 3 + 20; x < G - 20; ++x)
      p[static_cast<std::size_t>(y) * G + x] =
          0xff000000u | static_cast<std::uint32_t>(x * 255 / G) << 16 |
          static_cast<std::uint32_t>(y * 255 / Y) << 8 | ((x ^ y) & 0xff);
  return p;
}

// The median of `tekrar` runs of `is`, in milliseconds.
double olc(int tekrar, const std::function<void()>& is) {
  std::vector<double> sureler;
  for (int i = 0; i < tekrar; ++i) {
    const auto bas = std::chrono::steady_clock::now();
    is();
    sureler.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas).count());
  }
  std::sort(sureler.begin(), sureler.end());
  return sureler[sureler.size() / 2];
}

void yaz(const char* ad, double ms) { std::printf("%-44s %9.2f ms\n", ad, ms); }

}  // namespace

int main(int argc, char** argv) {
  const int tekrar = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  namespace py = korvane::sistem::png_yazici;
  namespace ol = korvane::cekirdek::disaaktar_olcekleme;
  const std::vector<std::uint32_t> resim = ekran_resmi();
#if VANTIK_X86_64
  std::printf("processor: ssse3=%d avx2=%d\n", korvane::cekirdek::islemci::ssse3_var(),
              korvane::cekirdek::islemci::avx2_var());
#endif
  std::printf("picture %dx%d, median of %d runs\n", G, Y, tekrar);

  std::size_t boyut = 0;
  yaz("PNG encode (step images' writer)",
      olc(tekrar, [&] { boyut = py::png_kodla(resim.data(), G, Y, G * 4).size(); }));
  std::printf("%-44s %9zu bytes\n", "PNG size", boyut);
  const auto dosya = std::filesystem::temp_directory_path() / "vantik_bench_adim.png";
  int hata = 0;
  bool yazildi = true;
  yaz("PNG encode and write, whole or not at all", olc(tekrar, [&] {
        yazildi = py::png_yaz(resim.data(), G, Y, G * 4, dosya, &hata) && yazildi;
      }));
  std::filesystem::remove(dosya);
  if (!yazildi) {
    std::fprintf(stderr, "PNG write failed: %d\n", hata);
    return 1;
  }

  // A GIF frame of the export: the step picture shrunk to 960 wide.
  std::vector<std::uint8_t> kucuk(static_cast<std::size_t>(960) * 540 * 4);
  ol::Olcekleyici olcekleyici;
  yaz("GIF frame shrink 1920x1080 -> 960x540", olc(tekrar, [&] {
        olcekleyici.lanczos3(reinterpret_cast<const std::uint8_t*>(resim.data()), G, Y, G * 4,
                             kucuk.data(), 960, 540, 960 * 4);
      }));
  // Its weighted sums alone, vector and portable: six taps over 1080 rows' bytes.
  const std::int16_t w[6] = {-600, 2400, 6600, 6600, 2400, -600};
  std::vector<std::uint8_t> toplam(static_cast<std::size_t>(G) * 4);
  const auto* bayt = reinterpret_cast<const std::uint8_t*>(resim.data());
  for (const bool genis : {true, false}) {
    yaz(genis ? "weighted sums, vector path" : "weighted sums, portable path", olc(tekrar, [&] {
          for (int y = 0; y + 6 <= Y; ++y)
            ol::agirlikli_topla(bayt + static_cast<std::size_t>(y) * G * 4, G * 4, w, 6, G * 4,
                                toplam.data(), genis);
        }));
  }

  // The PNG reader's last step: RGB rows widened to 32-bit pixels.
  std::vector<unsigned char> rgb(static_cast<std::size_t>(G) * Y * 3);
  for (std::size_t i = 0; i < resim.size(); ++i) {
    rgb[3 * i] = static_cast<unsigned char>(resim[i] >> 16);
    rgb[3 * i + 1] = static_cast<unsigned char>(resim[i] >> 8);
    rgb[3 * i + 2] = static_cast<unsigned char>(resim[i]);
  }
  std::vector<std::uint32_t> genis_pikseller(resim.size());
  for (const bool genis : {true, false}) {
    yaz(genis ? "RGB rows widened, vector path" : "RGB rows widened, portable path",
        olc(tekrar, [&] {
          for (int y = 0; y < Y; ++y)
            korvane::cekirdek::rgb_genisletme::genislet(
                rgb.data() + static_cast<std::size_t>(y) * G * 3,
                genis_pikseller.data() + static_cast<std::size_t>(y) * G, G, genis);
        }));
  }
  return 0;
}
