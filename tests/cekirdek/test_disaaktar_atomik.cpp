// Every exporter writes its file whole or not at all, and its failures reach the caller.
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <map>

#include "disaaktar_ornekleri.h"
#include "korvane/cekirdek/disaaktar.h"
#include "korvane/cekirdek/disaaktar_ic.h"
#include "ozel_tmpfs.h"

using namespace korvane::cekirdek;
using namespace korvane::cekirdek::disaaktar;
using destek::OzelTmpfs;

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

// The process acts as an ordinary user (nobody) while this lives.
class BaskaKullanici {
 public:
  BaskaKullanici() : oldu_(setresuid(65534, 65534, 0) == 0) {}
  ~BaskaKullanici() {
    if (oldu_ && setresuid(0, 0, 0) != 0) qFatal("cannot become root again");
  }
  bool oldu() const { return oldu_ && geteuid() == 65534; }

 private:
  bool oldu_;
};

const QByteArray ESKI_REHBER = "the earlier guide, which must survive\n";

bool eski_rehberi_yaz(const QString& hedef) {
  QFile f(hedef);
  return f.open(QIODevice::WriteOnly) && f.write(ESKI_REHBER) == ESKI_REHBER.size();
}

// The earlier guide byte for byte, and nothing else in its folder.
bool eski_rehber_duruyor(const QTemporaryDir& dizin, const QString& ad) {
  QFile f(dizin.filePath(ad));
  const QStringList dosyalar =
      QDir(dizin.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  if (!f.open(QIODevice::ReadOnly) || f.readAll() != ESKI_REHBER || dosyalar != QStringList{ad}) {
    qWarning("earlier guide changed; folder holds %s", qPrintable(dosyalar.join(u' ')));
    return false;
  }
  return true;
}

// An error text that says something but names neither the target nor any
// part of its path, nor a caption.
bool hata_yolsuz(const QString& metin, const QString& hedef) {
  bool temiz = !metin.isEmpty() && !metin.contains(u'/') && !metin.contains(u"Adım");
  for (const QString& parca : hedef.split(u'/', Qt::SkipEmptyParts)) {
    temiz = temiz && !metin.contains(parca);
  }
  if (!temiz) qWarning("error text: \"%s\"", qPrintable(metin));
  return temiz;
}

}  // namespace

class TestAtomik : public QObject {
  Q_OBJECT

  QTemporaryDir resimler_;
  Adimlar adimlar_;
  std::map<int, qint64> son_boyutlar_;

  // The size of a successful export in format `sira`.
  qint64 son_boyut(int sira) {
    if (!son_boyutlar_.count(sira)) {
      QTemporaryDir dizin;
      const QString hedef = dizin.filePath(QStringLiteral("olcu.") + BICIMLER[sira].ad);
      BICIMLER[sira].aktar(adimlar_, hedef, {});
      son_boyutlar_[sira] = QFileInfo(hedef).size();
    }
    return son_boyutlar_[sira];
  }

  // The text of the std::runtime_error an export throws; empty when none.
  QString hata_metni(int sira, const QString& hedef) {
    try {
      BICIMLER[sira].aktar(adimlar_, hedef, {});
    } catch (const std::runtime_error& e) {
      return QString::fromUtf8(e.what());
    }
    return {};
  }

 private slots:
  void initTestCase() {
    std::signal(SIGXFSZ, SIG_IGN);
    for (int i = 0; i < 4; ++i) {
      const QString png = resimler_.filePath(QStringLiteral("%1.png").arg(i));
      QVERIFY(disaaktar_testi::ekran_goruntusu_uret(20 + i).save(png));
      adimlar_.push_back(
          disaaktar_testi::adim(i + 1, "Adım", disaaktar_testi::yol(png), 1920, 1080, 700, 400));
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
    const QString hedef =
        dizin.filePath(QStringLiteral("yok/gizli-klasor/rehber.") + BICIMLER[sira].ad);
    QVERIFY(hata_yolsuz(hata_metni(sira, hedef), hedef));
    QVERIFY(!QFileInfo::exists(dizin.filePath(QStringLiteral("yok"))));
    QCOMPARE(QDir(dizin.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
  }

  // A write that fails (the file-size limit) leaves the earlier file byte for
  // byte and no temporary file beside it, whether it fails halfway or only on
  // its last byte, which Qt writes out when the file is committed.
  void yarida_kalan_yazim_eskiyi_korur_data() {
    QTest::addColumn<int>("sira");
    QTest::addColumn<bool>("son_bayt");  // limit = final size - 1, else 32 KiB
    for (int i = 0; i < static_cast<int>(std::size(BICIMLER)); ++i) {
      QTest::addRow("%s 32 KiB", BICIMLER[i].ad) << i << false;
      QTest::addRow("%s final size - 1", BICIMLER[i].ad) << i << true;
    }
  }
  void yarida_kalan_yazim_eskiyi_korur() {
    QFETCH(int, sira);
    QFETCH(bool, son_bayt);
    QTemporaryDir dizin;
    const qint64 boyut = son_boyut(sira);
    QVERIFY(boyut > 32 * 1024);
    const QString ad = QStringLiteral("rehber.") + BICIMLER[sira].ad;
    const QString hedef = dizin.filePath(ad);
    QVERIFY(eski_rehberi_yaz(hedef));
    {
      DosyaSiniri sinir(son_bayt ? boyut - 1 : 32 * 1024);
      QVERIFY(hata_yolsuz(hata_metni(sira, hedef), hedef));
    }
    QVERIFY(eski_rehber_duruyor(dizin, ad));
    // Without the limit the same export succeeds and replaces it.
    QCOMPARE(BICIMLER[sira].aktar(adimlar_, hedef, {}), hedef);
    QCOMPARE(QFileInfo(hedef).size(), boyut);
  }

  // A PDF that would pass the size the PDF writer can address is refused as it is
  // written: the export fails as any failed write does and the earlier guide stays.
  // A limit of exactly the guide's size still lets it through.
  void pdf_boyut_siniri_eskiyi_korur_data() {
    QTest::addColumn<qint64>("eksik");  // how far the limit is below the guide's size
    QTest::newRow("ilk resimde") << qint64(-1);
    QTest::newRow("son baytta") << qint64(1);
    QTest::newRow("tam sinirda") << qint64(0);
  }
  void pdf_boyut_siniri_eskiyi_korur() {
    QFETCH(qint64, eksik);
    const qint64 boyut = son_boyut(1);
    const qint64 sinir = eksik < 0 ? 64 * 1024 : boyut - eksik;
    QTemporaryDir dizin;
    const QString hedef = dizin.filePath(QStringLiteral("rehber.pdf"));
    QVERIFY(eski_rehberi_yaz(hedef));
    QString hata;
    try {
      ic::pdf_yaz(adimlar_, hedef, {}, 2, sinir);
    } catch (const std::runtime_error& e) {
      hata = QString::fromUtf8(e.what());
    }
    if (eksik == 0) {
      QCOMPARE(hata, QString());
      QCOMPARE(QFileInfo(hedef).size(), boyut);
      return;
    }
    QVERIFY(hata_yolsuz(hata, hedef));
    QVERIFY(eski_rehber_duruyor(dizin, QStringLiteral("rehber.pdf")));
  }

  // A disk that fills up on the guide's last page: the export fails and the
  // earlier guide on that disk stays as it was.
  void dolu_disk_eskiyi_korur_data() { bicimler_data(); }
  void dolu_disk_eskiyi_korur() {
    QFETCH(int, sira);
    const qint64 boyut = son_boyut(sira);
    QTemporaryDir dizin;
    // Room for the earlier guide (one page) and all but the last page of the new one.
    const qint64 sayfa = 4096;
    OzelTmpfs disk(dizin.path(), (boyut + sayfa - 1) / sayfa * sayfa);
    if (!disk.bagli()) QSKIP("no private tmpfs here (needs CAP_SYS_ADMIN)");
    const QString ad = QStringLiteral("rehber.") + BICIMLER[sira].ad;
    const QString hedef = dizin.filePath(ad);
    QVERIFY(eski_rehberi_yaz(hedef));
    QVERIFY(hata_yolsuz(hata_metni(sira, hedef), hedef));
    QVERIFY(eski_rehber_duruyor(dizin, ad));
  }

  // A target that may not be replaced: Qt's own error text names it in full,
  // and none of it may reach the caller.
  void yazilamayan_hedef_yolu_soylemez_data() { bicimler_data(); }
  void yazilamayan_hedef_yolu_soylemez() {
    QFETCH(int, sira);
    QTemporaryDir dizin;
    const QString ad = QStringLiteral("rehber.") + BICIMLER[sira].ad;
    const QString hedef = dizin.filePath(ad);
    QVERIFY(eski_rehberi_yaz(hedef));
    QVERIFY(QFile::setPermissions(hedef, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QVERIFY(QFile::setPermissions(dizin.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ExeOwner | QFile::ExeGroup |
                                                    QFile::ExeOther));
    QString hata;
    {
      // Root may write anything: the export runs as an ordinary user.
      BaskaKullanici kullanici;
      if (!kullanici.oldu()) QSKIP("cannot act as another user");
      hata = hata_metni(sira, hedef);
    }
    QVERIFY(hata_yolsuz(hata, hedef));
    QVERIFY(QFile::setPermissions(hedef, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(eski_rehber_duruyor(dizin, ad));
  }
};

QTEST_MAIN(TestAtomik)
#include "test_disaaktar_atomik.moc"
