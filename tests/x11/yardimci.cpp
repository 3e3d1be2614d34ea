/*
 * Starts the test windows as child processes, either the Qt program beside the test binary or the
 * GTK script under python3, and reads their window id and widget rectangles from the "hazir
 * name=value ..." line each one prints, while bildirim_bekle reads later lines. Input is faked
 * through XTest on one lazily opened display connection shared by every helper here. Geometry, the
 * active window and pixels are read straight from the X server.
 */
#include "yardimci.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include "korvane/cekirdek/gunluk.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace yardimci_testi {

namespace {

// Opened on first use and kept for the life of the process; if opening fails, every caller gets
// null.
Display* ekran() {
  static Display* d = XOpenDisplay(nullptr);
  return d;
}

// Parses "x,y,w,h": "10,20,300,40" gives {10, 20, 300, 40}; any other part count gives a default
// Bolge, and a non-numeric part becomes 0.
Bolge bolge_oku(const QString& metin) {
  const auto p = metin.split(',');
  if (p.size() != 4) return {};
  return {p[0].toInt(), p[1].toInt(), p[2].toInt(), p[3].toInt()};
}

void xdotool(const QStringList& argumanlar) {
  QProcess::execute(QStringLiteral("xdotool"), argumanlar);
}

}  // namespace

DisPencere::~DisPencere() {
  if (surec && surec->state() != QProcess::NotRunning) {
    // Killed so the child does not outlive the test; the wait reaps it for up to 3 s.
    surec->kill();
    surec->waitForFinished(3000);
  }
}

Bolge DisPencere::oge(const QString& ad) const { return bolge_oku(alanlar.value(ad)); }

namespace {

void alanlari_oku(DisPencere* p, const QByteArray& satir) {
  // Splits on single spaces and skips tokens without '=', like the leading "hazir". A value keeps
  // any further '=', and a repeated name overwrites the earlier value.
  for (const QString& parca : QString::fromUtf8(satir).trimmed().split(' ')) {
    if (!parca.contains('=')) continue;
    p->alanlar.insert(parca.section('=', 0, 0), parca.section('=', 1));
  }
}

}  // namespace

bool DisPencere::bildirim_bekle(const QString& onek, int ms) {
  QByteArray satir;
  // Polls in 50 ms rounds, so ms = 5000 gives 100 rounds, and any ms under 50 returns false at
  // once.
  for (int i = 0; i < ms / 50; ++i) {
    if (!surec->canReadLine()) surec->waitForReadyRead(50);
    while (surec->canReadLine()) {
      satir = surec->readLine();
      // The prefix must be followed by a space, so "a" does not match "ab ..."; lines that do not
      // match are consumed and lost.
      if (satir.startsWith(onek.toUtf8() + ' ')) {
        alanlari_oku(this, satir);
        return true;
      }
    }
  }
  return false;
}

std::unique_ptr<DisPencere> pencere_ac(Arac arac, const QString& baslik, int x, int y, int genislik,
                                       int yukseklik, bool zengin) {
  auto p = std::make_unique<DisPencere>();
  p->baslik = baslik;
  p->surec = std::make_unique<QProcess>();
  p->surec->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QStringList konum{baslik, QString::number(x), QString::number(y), QString::number(genislik),
                    QString::number(yukseklik)};
  if (zengin) konum << QStringLiteral("zengin");
  if (arac == Arac::QT) {
    p->surec->start(QCoreApplication::applicationDirPath() + QStringLiteral("/deneme_penceresi"),
                    konum);
  } else {
    p->surec->start(
        QStringLiteral("/usr/bin/python3"),
        QStringList{QStringLiteral(VANTIK_X11_TEST_KAYNAK "/gtk_penceresi.py")} + konum);
  }
  if (!p->surec->waitForStarted(5000)) return nullptr;
  QByteArray satir;
  // Gathers the first line, which may arrive in pieces, for up to 100 rounds of 100 ms.
  for (int i = 0; i < 100 && !satir.endsWith('\n'); ++i) {
    p->surec->waitForReadyRead(100);
    satir += p->surec->readLine();
  }
  if (!satir.startsWith("hazir ")) return nullptr;
  alanlari_oku(p.get(), satir);
  for (const QString& parca : QString::fromUtf8(satir).trimmed().split(' ')) {
    const QString ad = parca.section('=', 0, 0), deger = parca.section('=', 1);
    if (ad == QLatin1String("pencere")) p->kimlik = deger.toULong();
    if (ad == QLatin1String("dugme")) p->dugme = bolge_oku(deger);
    if (ad == QLatin1String("metin")) p->metin = bolge_oku(deger);
    if (ad == QLatin1String("sifre")) p->sifre = bolge_oku(deger);
  }
  // Without a window id the start counts as failed; dropping p kills its process through
  // ~DisPencere.
  return p->kimlik != 0 ? std::move(p) : nullptr;
}

bool pencere_cifti_ac(const QString& ad, std::unique_ptr<DisPencere>& qt,
                      std::unique_ptr<DisPencere>& gtk) {
  // Both windows are started even when the first fails, so each failure gets its own warning.
  qt = pencere_ac(Arac::QT, QStringLiteral("Qt ") + ad, 60, 80);
  gtk = pencere_ac(Arac::GTK, QStringLiteral("GTK ") + ad, 700, 80);
  if (!qt) qWarning("the Qt test window did not come up");
  if (!gtk) qWarning("the GTK test window did not come up");
  return qt && gtk;
}

void fare_git(int x, int y) {
  // Screen -1 means the pointer's current screen; XSync makes the server act on the motion before
  // the next call.
  XTestFakeMotionEvent(ekran(), -1, x, y, CurrentTime);
  XSync(ekran(), False);
}

void tikla(int x, int y, int dugme) {
  fare_git(x, y);
  XTestFakeButtonEvent(ekran(), static_cast<unsigned>(dugme), True, CurrentTime);
  XTestFakeButtonEvent(ekran(), static_cast<unsigned>(dugme), False, CurrentTime);
  XSync(ekran(), False);
}

void bas(int x, int y) {
  fare_git(x, y);
  XTestFakeButtonEvent(ekran(), 1, True, CurrentTime);
  XSync(ekran(), False);
}

void birak() {
  XTestFakeButtonEvent(ekran(), 1, False, CurrentTime);
  XSync(ekran(), False);
}

void basili_tikla(int x, int y, int ms) {
  bas(x, y);
  QTest::qWait(ms);
  birak();
}

void tus(const char* tuslar) { xdotool({QStringLiteral("key"), QString::fromLatin1(tuslar)}); }

std::optional<Bolge> istemci(unsigned long pencere) {
  Display* d = ekran();
  XWindowAttributes n{};
  if (!XGetWindowAttributes(d, pencere, &n)) return std::nullopt;
  Window cocuk = 0;
  int x = 0, y = 0;
  // Gives the client's top-left corner in root coordinates; width and height come from the
  // attributes and exclude any frame.
  XTranslateCoordinates(d, pencere, DefaultRootWindow(d), 0, 0, &x, &y, &cocuk);
  return Bolge{x, y, n.width, n.height};
}

std::optional<Bolge> cerceve(unsigned long pencere) {
  Display* d = ekran();
  const auto ic = istemci(pencere);
  if (!ic) return std::nullopt;
  Atom tur = None;
  int bicim = 0;
  unsigned long adet = 0, kalan = 0;
  unsigned char* veri = nullptr;
  long kenar[4] = {0, 0, 0, 0};
  if (XGetWindowProperty(d, pencere, XInternAtom(d, "_NET_FRAME_EXTENTS", False), 0, 4, False,
                         XA_CARDINAL, &tur, &bicim, &adet, &kalan, &veri) == Success &&
      veri != nullptr && adet == 4) {
    for (int i = 0; i < 4; ++i) kenar[i] = reinterpret_cast<long*>(veri)[i];
  }
  if (veri != nullptr) XFree(veri);
  // With extents 2, 2, 28, 2 (left, right, top, bottom), a client at (100, 130) sized 400x300
  // gives a frame at (98, 102) sized 404x330. Without the property, the frame equals the client.
  return Bolge{ic->x - static_cast<int>(kenar[0]), ic->y - static_cast<int>(kenar[2]),
               ic->genislik + static_cast<int>(kenar[0] + kenar[1]),
               ic->yukseklik + static_cast<int>(kenar[2] + kenar[3])};
}

unsigned long etkin() {
  Display* d = ekran();
  Atom tur = None;
  int bicim = 0;
  unsigned long adet = 0, kalan = 0;
  unsigned char* veri = nullptr;
  unsigned long sonuc = 0;
  if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_ACTIVE_WINDOW", False), 0, 1,
                         False, XA_WINDOW, &tur, &bicim, &adet, &kalan, &veri) == Success &&
      veri != nullptr && adet == 1) {
    sonuc = static_cast<unsigned long>(reinterpret_cast<long*>(veri)[0]);
  }
  if (veri != nullptr) XFree(veri);
  return sonuc;
}

void etkinlestir(unsigned long pencere) {
  xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(pencere)});
  // Waits up to 2 s for _NET_ACTIVE_WINDOW to agree; the outcome is dropped, so callers check
  // etkin() themselves.
  [[maybe_unused]] const bool oldu = QTest::qWaitFor([&] { return etkin() == pencere; }, 2000);
}

void tasi(unsigned long pencere, int x, int y) {
  XMoveWindow(ekran(), pencere, x, y);
  XSync(ekran(), False);
  // The fixed 300 ms gives the window manager time to act on the move before callers measure.
  QTest::qWait(300);
}

unsigned int ekran_pikseli(int x, int y) {
  Display* d = ekran();
  XImage* g = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
  // 0xffffffff marks failure and cannot clash with a real result, which is masked to 24 bits.
  if (g == nullptr) return 0xffffffff;
  const unsigned long p = XGetPixel(g, 0, 0);
  XDestroyImage(g);
  return static_cast<unsigned int>(p & 0xffffff);
}

}  // namespace yardimci_testi
