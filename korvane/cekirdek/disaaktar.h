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

QString html_aktar(const Adimlar& adimlar, const QString& hedef, const QString& baslik = {});
// Needs a QGuiApplication and runs on its thread.
QString pdf_aktar(const Adimlar& adimlar, const QString& hedef, const QString& baslik = {});
// Needs a QGuiApplication (the caption font). An empty list writes nothing.
QString gif_aktar(const Adimlar& adimlar, const QString& hedef, const QString& baslik = {});
QString docx_aktar(const Adimlar& adimlar, const QString& hedef, const QString& baslik = {});

// How a guide shows its title, a step's title and its footer: the exporters and the
// interface's step list and preview share them.

// "uygulama.ad" unless `baslik` is given.
QString rehber_basligi(const QString& baslik);
// "Adım 3", the text of "adim.baslik" with the step's number.
QString adim_numarasi(const Adim& adim);
// "Adım 3: caption": the number and the step's caption.
QString adim_basligi(const Adim& adim);
// "Vantik v1.0.0".
QString altbilgi();

}  // namespace korvane::cekirdek::disaaktar
