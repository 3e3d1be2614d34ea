// Every exporter writes its file whole or not at all, and its failures reach the caller.
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

#include "disaaktar_ornekleri.h"
#include "korvane/cekirdek/disaaktar.h"

using namespace korvane::cekirdek;
using namespace korvane::cekirdek::disaaktar;

namespace {

using Aktarici = QString (*)(const Adimlar&, const QString&, const QString&);
struct Bicim {
  const char* ad;
  Aktarici aktar;
};
const Bicim BICIMLER[] = {
    {"html", html_aktar}, {"pdf", pdf_aktar}, {"gif", gif_aktar}, {"docx", docx_aktar}};

// Files larger than this cannot be written while it is in force (EFBIG).
class DosyaSiniri {
 public:
  explicit DosyaSiniri(rlim_t bayt) {
    getrlimit(RLIMIT_FSIZE, &onceki_);
    rlimit yeni = onceki_;
    yeni.rlim_cur = bayt;
    setrlimit(RLIMIT_FSIZE, &yeni);
  }
  ~DosyaSiniri() { setrlimit(RLIMIT_FSIZE, &onceki_); }

 private:
  rlimit onceki_{};
};

}  // namespace

class AtomikTesti : public QObject {
  Q_OBJECT

  QTemporaryDir resimler_;
  Adimlar adimlar_;

 private slots:
  void initTestCase() {
    std::signal(SIGXFSZ, SIG_IGN);
    for (int i = 0; i < 4; ++i) {
      const QString png = resimler_.filePath(QStringLiteral("%1.png").arg(i));
      QVERIFY(disaaktar_test::ekran_goruntusu_uret(20 + i).save(png));
      adimlar_.push_back(
          disaaktar_test::adim(i + 1, "Adım", disaaktar_test::yol(png), 1920, 1080, 700, 400));
    }
  }

  void bicimler_data() {
    QTest::addColumn<int>("sira");
    for (int i = 0; i < static_cast<int>(std::size(BICIMLER)); ++i) {
      QTest::newRow(BICIMLER[i].ad) << i;
    }
  }

  void eksik_klasor_hata_verir_bir_sey_birakmaz_data() { bicimler_data(); }
  void eksik_klasor_hata_verir_bir_sey_birakmaz() {
    QFETCH(int, sira);
    QTemporaryDir dizin;
    const QString hedef = dizin.filePath(QStringLiteral("yok/alt/rehber.") + BICIMLER[sira].ad);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, BICIMLER[sira].aktar(adimlar_, hedef, {}));
    QVERIFY(!QFileInfo::exists(dizin.filePath(QStringLiteral("yok"))));
    QCOMPARE(QDir(dizin.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
  }

  // A write that fails halfway (the file-size limit) leaves the earlier file
  // byte for byte and no temporary file beside it.
  void yarida_kalan_yazim_eskiyi_korur_data() { bicimler_data(); }
  void yarida_kalan_yazim_eskiyi_korur() {
    QFETCH(int, sira);
    QTemporaryDir dizin;
    const QString ad = QStringLiteral("rehber.") + BICIMLER[sira].ad;
    const QString hedef = dizin.filePath(ad);
    const QByteArray eski = "the earlier guide, which must survive\n";
    {
      QFile f(hedef);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(eski);
    }
    {
      DosyaSiniri sinir(32 * 1024);
      QVERIFY_THROWS_EXCEPTION(std::runtime_error, BICIMLER[sira].aktar(adimlar_, hedef, {}));
    }
    QFile f(hedef);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), eski);
    QCOMPARE(QDir(dizin.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({ad}));
    // Without the limit the same export succeeds and replaces it.
    QCOMPARE(BICIMLER[sira].aktar(adimlar_, hedef, {}), hedef);
    QVERIFY(QFileInfo(hedef).size() > 32 * 1024);
  }
};

QTEST_MAIN(AtomikTesti)
#include "test_disaaktar_atomik.moc"
