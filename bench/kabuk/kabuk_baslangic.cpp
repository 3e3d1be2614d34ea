// Start-up cost of Vantik against an empty Qt Widgets window, both started the same
// way: time to the "hazir" point and to the window being shown, each pair of runs
// with its own ratio, then the medians and their ratio. Needs an X display with a
// window manager:
//   tests/oturum.sh build/bench/kabuk_baslangic [runs]
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

// After Qt: X11's macros clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

Display* ekran = nullptr;
int x_hatalari = 0;

// Windows of other clients come and go between listing and reading them: a
// BadWindow there is expected, and Xlib's default handler would end the process.
int x_hatasi(Display*, XErrorEvent*) {
  ++x_hatalari;
  return 0;
}

Window pid_penceresi(qint64 pid) {
  const Atom liste = XInternAtom(ekran, "_NET_CLIENT_LIST", False);
  const Atom pid_atomu = XInternAtom(ekran, "_NET_WM_PID", False);
  Atom tur;
  int bicim;
  unsigned long n, kalan;
  unsigned char* veri = nullptr;
  Window bulunan = 0;
  if (XGetWindowProperty(ekran, DefaultRootWindow(ekran), liste, 0, 1024, False, XA_WINDOW, &tur,
                         &bicim, &n, &kalan, &veri) != Success ||
      !veri) {
    return 0;
  }
  const auto* pencereler = reinterpret_cast<const Window*>(veri);
  for (unsigned long i = 0; i < n && !bulunan; ++i) {
    unsigned char* p = nullptr;
    unsigned long m;
    if (XGetWindowProperty(ekran, pencereler[i], pid_atomu, 0, 1, False, XA_CARDINAL, &tur, &bicim,
                           &m, &kalan, &p) == Success &&
        p) {
      if (m == 1 && static_cast<qint64>(*reinterpret_cast<const unsigned long*>(p)) == pid) {
        XWindowAttributes a{};
        if (XGetWindowAttributes(ekran, pencereler[i], &a) && a.map_state == IsViewable)
          bulunan = pencereler[i];
      }
      XFree(p);
    }
  }
  XFree(veri);
  return bulunan;
}

void kapat(Window w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(ekran, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(ekran, "WM_DELETE_WINDOW", False));
  XSendEvent(ekran, w, False, NoEventMask, &e);
  XFlush(ekran);
}

// A run that saw no window or no "hazir" within its time is left out of the figures.
struct Olcum {
  double hazir = 0;
  double pencere = 0;
  bool tamam = false;
};

// "hazir" time from Vantik's log line (local time with milliseconds).
qint64 log_hazir(const QString& log, qint64 sonra) {
  QFile f(log);
  if (!f.open(QIODevice::ReadOnly)) return 0;
  qint64 son = 0;
  for (const QByteArray& satir : f.readAll().split('\n')) {
    if (!satir.contains(" korvane: hazir (dil=")) continue;
    const QDateTime z =
        QDateTime::fromString(QString::fromLatin1(satir.left(23)), "yyyy-MM-dd HH:mm:ss,zzz");
    if (z.isValid() && z.toMSecsSinceEpoch() >= sonra - 1) son = z.toMSecsSinceEpoch();
  }
  return son;
}

Olcum olc(const QString& program, const QString& veri, const QString& log) {
  QProcess p;
  QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
  e.insert("LOCALAPPDATA", veri);
  p.setProcessEnvironment(e);
  p.setProcessChannelMode(QProcess::SeparateChannels);
  const qint64 bas = QDateTime::currentMSecsSinceEpoch();
  QElapsedTimer sure;
  sure.start();
  p.start(program);
  Olcum o;
  Window w = 0;
  while (sure.elapsed() < 20000 && !(w = pid_penceresi(p.processId()))) QThread::usleep(500);
  o.pencere = sure.nsecsElapsed() / 1e6;
  qint64 hazir = 0;
  for (int i = 0; i < 2000 && !hazir; ++i) {
    if (log.isEmpty()) {
      p.waitForReadyRead(10);
      const QByteArray cikti = p.readAllStandardOutput();
      if (cikti.startsWith("hazir ")) hazir = cikti.mid(6).trimmed().toLongLong();
    } else {
      hazir = log_hazir(log, bas);
      if (!hazir) QThread::msleep(5);
    }
  }
  o.hazir = static_cast<double>(hazir - bas);
  o.tamam = w != 0 && hazir != 0;
  if (w) kapat(w);
  if (!p.waitForFinished(10000)) p.kill();
  p.waitForFinished(2000);
  return o;
}

double ortanca(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication uyg(argc, argv);
  const int tur = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
  ekran = XOpenDisplay(nullptr);
  if (!ekran) {
    std::fprintf(stderr, "no X display: run under tests/oturum.sh\n");
    return 2;
  }
  XSetErrorHandler(x_hatasi);
  const QString dizin = QCoreApplication::applicationDirPath();
  const QString vantik = dizin + "/../vantik";
  const QString bos = dizin + "/bos_pencere";
  QTemporaryDir veri;
  const QString log = veri.path() + "/Vantik/log/korvane.log";
  std::vector<double> vh, vp, bh, bp;
  olc(vantik, veri.path(), log);  // first run makes the data folder; not counted
  olc(bos, veri.path(), {});
  // Each pair runs back to back, so the machine's load of the moment weighs on
  // both sides of its ratio alike.
  std::printf("       to \"hazir\" (ms)             to the window shown (ms)\n");
  std::printf("run    vantik    empty   ratio     vantik    empty   ratio\n");
  int eksik = 0;
  for (int i = 0; i < tur; ++i) {
    const Olcum a = olc(vantik, veri.path(), log);
    const Olcum b = olc(bos, veri.path(), {});
    if (!a.tamam || !b.tamam) {
      ++eksik;
      std::printf("%3d   failed: %s\n", i + 1,
                  !a.tamam ? "vantik showed no window or no \"hazir\""
                           : "the empty window showed no window or no \"hazir\"");
      continue;
    }
    std::printf("%3d   %7.1f  %7.1f   %5.2f    %7.1f  %7.1f   %5.2f\n", i + 1, a.hazir, b.hazir,
                a.hazir / b.hazir, a.pencere, b.pencere, a.pencere / b.pencere);
    vh.push_back(a.hazir);
    vp.push_back(a.pencere);
    bh.push_back(b.hazir);
    bp.push_back(b.pencere);
  }
  const int sayilan = tur - eksik;
  if (sayilan == 0) {
    std::printf("no run completed\n");
    XCloseDisplay(ekran);
    return 1;
  }
  std::printf("\nstart-up, median of %d runs (ms)   vantik   empty window   ratio\n", sayilan);
  std::printf("  to \"hazir\"                       %7.1f   %12.1f   %5.2f\n", ortanca(vh),
              ortanca(bh), ortanca(vh) / ortanca(bh));
  std::printf("  to the window shown               %7.1f   %12.1f   %5.2f\n", ortanca(vp),
              ortanca(bp), ortanca(vp) / ortanca(bp));
  if (eksik > 0) std::printf("%d of %d runs failed and are not counted\n", eksik, tur);
  if (x_hatalari > 0) std::printf("X errors on windows that vanished meanwhile: %d\n", x_hatalari);
  XCloseDisplay(ekran);
  return 0;
}
