// A short fuzz run of the settings reader, the language file reader, the text
// formatter, the PNG readers, the escapers and the channel's receiver: seeds mutated by a
// fixed-seed random generator. The same checks run under libFuzzer from bench/kabuk/bulanik.
#include <QDir>
#include <QElapsedTimer>
#include <QtTest>
#include <random>

#include "bench/kabuk/bulanik/hedefler.h"
#include "gunluk_okuyucu.h"

namespace {

using Hedef = void (*)(const std::uint8_t*, std::size_t);

const QList<QByteArray> parcalar = {
    "{",       "}",       "[",    "]",        "\"",    ":",      ",",
    "\\u0000", "\\ud800", "null", "true",     "1e400", "-0",     "\xEF\xBB\xBF",
    "\xC3",    "{{",      "}}",   "{numara}", "\r\n",  "\"dil\""};

// Applies one to four random edits: overwrite a byte, insert a fragment from parcalar, delete up
// to 7 bytes, copy up to 15 bytes of the value back into it, or cut the tail. Every choice is
// drawn from the caller's generator, so the same generator state gives the same result.
QByteArray degistir(QByteArray v, std::mt19937& r) {
  const int adim = 1 + int(r() % 4);
  for (int i = 0; i < adim; ++i) {
    // The position runs from 0 to v.size(), one past the end; on an empty value it is 0, so
    // inserts go at the front and a cut keeps nothing.
    const qsizetype yer = v.isEmpty() ? 0 : qsizetype(r() % (v.size() + 1));
    switch (r() % 5) {
      case 0:
        // Because the position can be one past the end, the byte is overwritten only when it falls
        // inside the value.
        if (!v.isEmpty() && yer < v.size()) v[yer] = char(r());
        break;
      case 1:
        v.insert(yer, parcalar[r() % parcalar.size()]);
        break;
      case 2:
        v.remove(yer, qsizetype(r() % 8));
        break;
      case 3:
        // The copied slice starts anywhere up to the end, so near the tail mid() gives fewer than
        // the drawn length, or nothing at all.
        v.insert(yer, v.mid(qsizetype(r() % (v.size() + 1)), qsizetype(r() % 16)));
        break;
      default:
        v.truncate(yer);
    }
  }
  // Every mutated input is capped at 4096 bytes, however many inserts it took.
  return v.left(4096);
}

// Feeds every seed unchanged, then up to tur mutated seeds, stopping after 5 seconds of wall time.
// The fixed generator seed replays the same input order each run; only the time cut can end it at
// a different point. tohumlar must not be empty, because it is used as a modulus.
void calistir(Hedef hedef, const QList<QByteArray>& tohumlar, int tur) {
  std::mt19937 r(20240101);
  QElapsedTimer sure;
  sure.start();
  for (const QByteArray& t : tohumlar)
    hedef(reinterpret_cast<const std::uint8_t*>(t.constData()), t.size());
  for (int i = 0; i < tur && sure.elapsed() < 5000; ++i) {
    const QByteArray v = degistir(tohumlar[r() % tohumlar.size()], r);
    hedef(reinterpret_cast<const std::uint8_t*>(v.constData()), std::size_t(v.size()));
  }
}

// The targets of outside bytes, by the folder of their seeds.
const std::pair<const char*, Hedef> OKUYUCULAR[] = {{"png_okuyucu", bulanik::png_okuyucu},
                                                    {"pdf_denetimi", bulanik::pdf_denetimi},
                                                    {"html_kacisi", bulanik::html_kacisi},
                                                    {"docx_metni", bulanik::docx_metni},
                                                    {"kanal_iletisi", bulanik::kanal_iletisi}};

// Reads every regular file in the folder into one entry each; an absent folder yields an empty
// list, which the callers' checks turn into a failure.
QList<QByteArray> dosyalar(const QString& dizin) {
  QList<QByteArray> l;
  for (const QFileInfo& f : QDir(dizin).entryInfoList(QDir::Files))
    l.append(destek::oku(f.filePath()));
  return l;
}

}  // namespace

class TestBulanik : public QObject {
  Q_OBJECT

  const QString tohum_ = QStringLiteral(VANTIK_KAYNAK_DIZINI "/bench/kabuk/bulanik/tohumlar/");

 private Q_SLOTS:
  void ayarlar_okuyucu() {
    QList<QByteArray> t = dosyalar(tohum_ + "ayarlar");
    QVERIFY(!t.isEmpty());
    // The empty object is added as one more seed beside the folder's files.
    t.append("{}");
    calistir(bulanik::ayarlar, t, 30000);
  }
  void dil_dosyasi_okuyucu() {
    QList<QByteArray> t = dosyalar(tohum_ + "dil_dosyasi");
    t.append(
        destek::oku(qEnvironmentVariable("VANTIK_KURULUM_DIZINI") + "/korvane/diller/en.json"));
    QVERIFY(!t.last().isEmpty());
    calistir(bulanik::dil_dosyasi, t, 10000);
  }
  void bicimleyici() {
    QList<QByteArray> t = dosyalar(tohum_ + "doldur");
    QVERIFY(!t.isEmpty());
    // The explicit length of 28 keeps the embedded NUL bytes, which a plain char-pointer
    // constructor would stop at.
    t.append(QByteArray("{a}{b}{{c}}{d\0a=}\0b={a}\0d=x", 28));
    calistir(bulanik::doldur, t, 50000);
  }
  void dosya_ve_kanal_okuyuculari_data() {
    // One data row per OKUYUCULAR entry, named after its seed folder and carrying its index, so
    // each reader is run and reported on its own.
    QTest::addColumn<int>("sira");
    for (int i = 0; i < int(std::size(OKUYUCULAR)); ++i) {
      QTest::newRow(OKUYUCULAR[i].first) << i;
    }
  }
  void dosya_ve_kanal_okuyuculari() {
    QFETCH(int, sira);
    const QList<QByteArray> t = dosyalar(tohum_ + QLatin1String(OKUYUCULAR[sira].first));
    QVERIFY(!t.isEmpty());
    calistir(OKUYUCULAR[sira].second, t, 20000);
  }
};

QTEST_GUILESS_MAIN(TestBulanik)
#include "test_bulanik.moc"
