#include "korvane/arayuz/main.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QSessionManager>
#include <QTimer>
#include <memory>
#include <stdexcept>

#include "korvane/arayuz/ana_pencere.h"
#include "korvane/arayuz/ayarlar_penceresi.h"
#include "korvane/arayuz/png_denetimi.h"
#include "korvane/arayuz/uygulama_simgesi.h"
#include "korvane/arayuz/zentrova_tema/zentrova_tema.h"
#include "korvane/cekirdek/ayarlar.h"
#include "korvane/cekirdek/ceviri.h"
#include "korvane/cekirdek/gunluk.h"
#include "korvane/cekirdek/kanal_iletisi.h"
#include "korvane/cekirdek/yollar.h"
#include "korvane/sistem/gosterim.h"
#include "korvane/sistem/oturum_temizligi.h"
#include "korvane/sistem/sonlandirma.h"

namespace korvane::main {

namespace {

const gunluk::Gunlukcu& gunlukcu() {
  static const auto* g = new gunluk::Gunlukcu("korvane.main");
  return *g;
}

// One connection of the receiver: its socket and the message so far.
struct Baglanti {
  QLocalSocket* soket = nullptr;
  cekirdek::kanal_iletisi::IletiAlici alici;
  bool bitti = false;  // handed on (or dropped) once
};

void oku(Baglanti& b) {
  // abort() reports the disconnect at once, re-entering bitti().
  if (!b.alici.al(b.soket->readAll())) b.soket->abort();
}

void bitti(Baglanti& b, const QPointer<arayuz::AnaPencere>& pencere) {
  if (b.bitti) return;
  b.bitti = true;
  oku(b);
  if (const auto ileti = b.alici.ileti(); ileti && pencere) ileti_isle(*ileti, pencere);
  b.soket->deleteLater();
}

// Exceptions never cross the event loop.
template <typename F>
void korumali(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    gunlukcu().hata_ayrintili(e, "tek ornek kanali hatasi");
  } catch (...) {
    gunlukcu().error("tek ornek kanali hatasi");
  }
}

// A window manager that starts together with the program may lose the request
// to show the main window: look again for a while and ask again until the
// window is on the screen.
constexpr int GOSTERIM_ARALIGI_MS = 500;
constexpr int GOSTERIM_DENEMESI = 20;

void gosterimi_izle(QWidget* pencere) {
  auto* zamanlayici = new QTimer(pencere);
  zamanlayici->setInterval(GOSTERIM_ARALIGI_MS);
  QObject::connect(
      zamanlayici, &QTimer::timeout, pencere, [pencere, zamanlayici, tur = 0]() mutable {
        // A window the program has hidden meanwhile is none of this watch's business.
        if (!pencere->isVisible() ||
            sistem::gosterim::denetle(pencere->winId()) == sistem::gosterim::Durum::Gosterildi) {
          zamanlayici->stop();
          zamanlayici->deleteLater();
          return;
        }
        if (++tur == 1) gunlukcu().warning("pencere_gosterimi=yeniden_istendi");
        if (tur == GOSTERIM_DENEMESI) {
          gunlukcu().error("pencere_gosterimi=basarisiz");
          zamanlayici->stop();
          zamanlayici->deleteLater();
        }
      });
  zamanlayici->start();
}

// Only a lock that another instance holds means the program runs already; a
// lock file that cannot be made (a full disk, no permission, a folder in its
// place) is a start-up failure, not a second start.
void kilit_hatasini_denetle(const QLockFile& kilit, const QString& yol) {
  switch (kilit.error()) {
    case QLockFile::LockFailedError: {
      const QFileInfo bilgi(yol);
      // Gone meanwhile: its holder has just ended.
      if (!bilgi.isSymLink() && (!bilgi.exists() || bilgi.isFile())) return;
      throw std::runtime_error("cannot take the lock file calisiyor.lock: not a regular file");
    }
    case QLockFile::PermissionError:
      throw std::runtime_error("cannot create the lock file calisiyor.lock: permission denied");
    default:
      throw std::runtime_error("cannot create the lock file calisiyor.lock");
  }
}

// Logout and shutdown ask what a close asks, and a No cancels them where the
// system lets it; the system's request to end (SIGTERM) ends the program as a
// close answered Yes would.
void oturum_sonunu_bagla(QApplication& app, arayuz::AnaPencere* pencere) {
  const QPointer<arayuz::AnaPencere> p(pencere);
#if QT_CONFIG(sessionmanager)
  QObject::connect(
      &app, &QGuiApplication::commitDataRequest, pencere,
      [p](QSessionManager& yonetici) {
        const bool sorulabilir = yonetici.allowsInteraction();
        if (p && !p->oturum_sonu(sorulabilir)) yonetici.cancel();
        if (sorulabilir) yonetici.release();
      },
      Qt::DirectConnection);
#else
  Q_UNUSED(app);
#endif
  sistem::sonlandirma::izle([p] {
    if (p) p->sonlandir();
  });
}

}  // namespace

QString kanal_adi(const std::filesystem::path& dizin) {
  const QString metin = QDir::toNativeSeparators(QFileInfo(yollar::yerel_bicim(dizin)).filePath());
  const QByteArray ozet =
      QCryptographicHash::hash(metin.toLower().toUtf8(), QCryptographicHash::Sha256).toHex();
  return QStringLiteral("Vantik-") + QString::fromLatin1(ozet.left(16));
}

QString kanal_yolu(const QString& ad) {
#ifdef Q_OS_UNIX
  // A private runtime folder keeps other users from taking the name first.
  const QString calisma = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!calisma.isEmpty() && QDir::isAbsolutePath(calisma) && QFileInfo(calisma).isDir()) {
    return calisma + QLatin1Char('/') + ad;
  }
#endif
  return ad;
}

bool ilk_ornege_haber_ver(const QString& ad, const QByteArray& ileti) {
  QLocalSocket soket;
  soket.connectToServer(kanal_yolu(ad));
  if (!soket.waitForConnected(1000)) return false;
  soket.write(ileti);
  const QDeadlineTimer son(2000);
  while (soket.bytesToWrite() > 0 && !son.hasExpired()) soket.waitForBytesWritten(100);
  const bool yazildi = soket.bytesToWrite() == 0;
  soket.disconnectFromServer();
  if (soket.state() != QLocalSocket::UnconnectedState) soket.waitForDisconnected(1000);
  if (!yazildi) gunlukcu().warning("ikinci ornek: mesaj yazilamadi");
  return yazildi;
}

bool kanal_ac(QLocalServer* kanal, const QString& ad, arayuz::AnaPencere* pencere, QString* hata) {
  const QString yol = kanal_yolu(ad);
  kanal->setSocketOptions(QLocalServer::UserAccessOption);
  QLocalServer::removeServer(yol);
  if (!kanal->listen(yol)) {
    if (hata) *hata = kanal->errorString();
    return false;
  }
  QObject::connect(kanal, &QLocalServer::newConnection, kanal,
                   [kanal, pencere] { mesaj_al(kanal, pencere); });
  return true;
}

void mesaj_al(QLocalServer* kanal, arayuz::AnaPencere* pencere) {
  korumali([&] {
    // Take every waiting connection: several may arrive before the loop runs.
    while (QLocalSocket* soket = kanal->nextPendingConnection()) {
      auto b = std::make_shared<Baglanti>();
      b->soket = soket;
      const QPointer<arayuz::AnaPencere> p(pencere);
      QObject::connect(soket, &QLocalSocket::readyRead, soket, [b] { korumali([&] { oku(*b); }); });
      QObject::connect(soket, &QLocalSocket::disconnected, soket,
                       [b, p] { korumali([&] { bitti(*b, p); }); });
      // A sender that was already gone before the handlers were in place.
      if (soket->state() == QLocalSocket::UnconnectedState) {
        QMetaObject::invokeMethod(
            soket, [b, p] { korumali([&] { bitti(*b, p); }); }, Qt::QueuedConnection);
      }
    }
  });
}

void ileti_isle(const QByteArray& ileti, arayuz::AnaPencere* pencere) {
  if (cekirdek::kanal_iletisi::goster_mi(ileti) && pencere) pencere->one_getir();
}

int main(int argc, char** argv) {
  gunluk::Gunlukcu& log = gunluk::kur();
  log.info("baslatiliyor");

  QApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vantik"));
  QApplication::setOrganizationName(QStringLiteral("Zentrova"));
  QApplication::setWindowIcon(arayuz::uygulama_simgesi());
  arayuz::png_denetle();

  const QString ad = kanal_adi(yollar::veri_dizini());
  yollar::ozel_dizin_olustur(yollar::veri_dizini());
  const QString kilit_yolu =
      QDir::toNativeSeparators(QFileInfo(yollar::veri_dizini() / "calisiyor.lock").filePath());
  QLockFile kilit(kilit_yolu);
  if (!kilit.tryLock(100)) {
    kilit_hatasini_denetle(kilit, kilit_yolu);
    if (!ilk_ornege_haber_ver(ad)) log.info("zaten calisiyor, iletim basarisiz");
    log.info("cikis sebep=tek_ornek");
    return 0;
  }

  sistem::oturum_temizligi::eski_oturumlari_temizle();
  ayarlar::yukle();
  const QString dil_kodu = ceviri::dil_sec(ayarlar::al(ayarlar::DIL));
  ceviri::yukle(dil_kodu);
  ceviri::qt_ceviri_yukle(&app, dil_kodu);

  arayuz::zentrova_tema::uygula(app);
  arayuz::tema_uygula(ayarlar::al(ayarlar::TEMA));

  arayuz::AnaPencere pencere;
  oturum_sonunu_bagla(app, &pencere);
  pencere.show();
  gosterimi_izle(&pencere);

  auto* kanal = new QLocalServer(&app);
  QString hata;
  if (!kanal_ac(kanal, ad, &pencere, &hata)) {
    log.warning("tek ornek kanali acilamadi: %s", hata.toUtf8().constData());
  }

  log.info("hazir (dil=%s)", dil_kodu.toUtf8().constData());
  const int cikis_kodu = QApplication::exec();
  log.info("kapaniyor (kod=%d)", cikis_kodu);
  return cikis_kodu;
}

}  // namespace korvane::main
