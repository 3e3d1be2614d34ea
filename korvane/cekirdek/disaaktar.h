// The guide exporters: a list of steps becomes an HTML page, an A4 PDF, an
// animated GIF or a DOCX document.
//
// Every exporter writes its file whole or not at all (an earlier file at the
// target survives a failure byte for byte) and returns the target. A step image
// that cannot be read is skipped (HTML, PDF, DOCX) or drawn grey (GIF); every
// other failure is thrown to the caller as std::runtime_error.
#pragma once

#include <QImage>
#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "korvane/cekirdek/adim.h"

namespace korvane::cekirdek::disaaktar {

using Adimlar = std::vector<AdimPtr>;

inline constexpr int KARE_GENISLIK = 1280;
inline constexpr int KARE_YUKSEKLIK = 720;
inline constexpr QRgb TIKLAMA_RENK = 0xffe53935;  // (229, 57, 53), #e53935 of the page
inline constexpr int TIKLAMA_YARICAP = 12;
inline constexpr int TIKLAMA_KALINLIK = 3;
inline constexpr int ADIM_SURE_SN = 3;

// The page template; its fields are filled in by _html_uret.
extern const char* const HTML_SABLONU;

QString html_aktar(const Adimlar& adimlar, const QString& hedef, const QString& baslik = {});
// Needs a QGuiApplication and runs on its thread.
QString pdf_aktar(const Adimlar& adimlar, const QString& hedef, const QString& baslik = {});
// Needs a QGuiApplication (the caption font). An empty list writes nothing.
QString gif_aktar(const Adimlar& adimlar, const QString& hedef, const QString& baslik = {});
QString docx_aktar(const Adimlar& adimlar, const QString& hedef, const QString& baslik = {});

// The pieces below are shared by the exporters and open to the tests.

// "uygulama.ad" unless `baslik` is given.
QString rehber_basligi(const QString& baslik);
// "Adım 3: caption" from "adim.baslik".
QString adim_basligi(const Adim& adim);
// "Vantik v1.0.0".
QString altbilgi();

// "data:image/png;base64,..." of the file's bytes, or empty when it cannot be read.
std::string _resim_base64(const std::filesystem::path& dosya);
// One step's block of the page, lines joined by LF.
std::string _adim_html(const Adim& adim);
// The whole page in UTF-8 with LF line ends; html_aktar writes them as CR LF.
std::string _html_uret(const Adimlar& adimlar, const QString& baslik);
// A click offset as a percentage of `boyut` with one decimal, whatever the locale.
std::string yuzde(std::int32_t ofset, std::int32_t boyut);

// One GIF frame (1280 x 720, RGB32) and whether its image could be read.
std::pair<QImage, bool> _kare_ve_durum(const Adim& adim);
// The size an image of `w` x `h` is shrunk to so that it fits the frame.
QSize sigdirilmis_boyut(int w, int h);

}  // namespace korvane::cekirdek::disaaktar
