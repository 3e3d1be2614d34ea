// Deleting recording folders: what is refused, what a walk never follows, and what
// the warnings say (never a path).
#include <sys/mount.h>
#include <QDir>
#include <QFile>
#include <QtTest>
#include <filesystem>

#include "gunluk_okuyucu.h"
#include "korvane/sistem/oturum_temizligi.h"
#include "korvane/cekirdek/yollar.h"
#include "veri_dizini.h"

using namespace korvane;
namespace fs = std::filesystem;
namespace ot = korvane::sistem::oturum_temizligi;

// Slots run in declaration order against one sessions root; initTestCase builds the root, the
// outside folder and the log once, and init empties the root before each slot, so every slot
// starts with an empty root.
class TestOturumTemizligi : public QObject {
  Q_OBJECT

  fs::path kok_;  // the sessions folder
  // Holds korunan.txt, which the deletion tests check afterwards to show that no walk followed a
  // link or mount out of the root.
  fs::path dis_;  // a folder outside it
  // The log file's path; warnings are counted by reading the whole file, so it also holds every
  // earlier slot's warnings.
  QString log_;

  // Creates any missing parents first. A failed QVERIFY here returns only from this helper, so the
  // calling slot goes on and fails at its own later checks.
  static void dosya(const fs::path& yol, const char* icerik = "x") {
    fs::create_directories(yol.parent_path());
    QFile f(QString::fromStdString(yol.string()));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(icerik);
  }
  // Counts whole warning lines in this category, ending in CRLF, so a line with anything after the
  // text does not match. Callers compare before and after counts because the log keeps growing
  // across slots.
  qsizetype uyari(const char* metin) const {
    return destek::oku(log_).count(QByteArray("WARNING  korvane.sistem.oturum_temizligi: ") +
                                   metin + "\r\n");
  }

 private Q_SLOTS:
  // The log is set up first so that warnings from every later call land in log_.
  void initTestCase() {
    log_ = destek::gunlugu_kur();
    kok_ = yollar::oturum_dizini();
    dis_ = fs::path(destek::veri_dizini().yan("dis").toStdString());
    fs::create_directories(kok_);
    dosya(dis_ / "korunan.txt");
  }

  // remove_all deletes links left by the previous slot without following them, so their targets
  // under dis_ survive.
  void init() {
    fs::remove_all(kok_);
    fs::create_directories(kok_);
  }

  // kok_icinde is true only for an existing folder strictly below the root. The root itself, paths
  // that climb back out through "..", a missing path and a missing root all give false.
  void icerik_testi() {
    QVERIFY(ot::kok_icinde(kok_ / "a", kok_) == false);  // missing
    fs::create_directories(kok_ / "a" / "b");
    QVERIFY(ot::kok_icinde(kok_ / "a", kok_));
    QVERIFY(ot::kok_icinde(kok_ / "a" / "b", kok_));
    QVERIFY(ot::kok_icinde(kok_ / "a" / "b" / ".", kok_));
    QVERIFY(!ot::kok_icinde(kok_, kok_));
    QVERIFY(!ot::kok_icinde(kok_ / ".", kok_));
    QVERIFY(!ot::kok_icinde(kok_ / "a" / ".." / "..", kok_));
    // The root's path with "2" appended starts with the same text as the root, so a plain prefix
    // comparison would wrongly count it as inside.
    fs::create_directories(kok_.string() + "2");
    QVERIFY(!ot::kok_icinde(kok_.string() + "2", kok_));
    QVERIFY(!ot::kok_icinde(kok_ / "a", kok_ / "yok"));
  }

  // Each row names a key; reddedilenler maps it to a path after the fixture folders and links
  // exist.
  void reddedilenler_data() {
    QTest::addColumn<QString>("ad");
    QTest::newRow("kokun kendisi") << "kok";
    QTest::newRow("veri klasoru") << "veri";
    QTest::newRow("iki nokta ile disari") << "nokta";
    QTest::newRow("adi koku andiran komsu") << "komsu";
    QTest::newRow("disari baglanti") << "dis_baglanti";
    QTest::newRow("iceri baglanti") << "ic_baglanti";
    QTest::newRow("sonda ayiracli baglanti") << "ayiracli";
    QTest::newRow("olmayan") << "olmayan";
  }
  // Every row must be refused with exactly one "reddedildi" warning and must leave the session
  // file, the outside file and the data folder in place.
  void reddedilenler() {
    QFETCH(QString, ad);
    fs::create_directories(kok_ / "oturum_1");
    dosya(kok_ / "oturum_1" / "adim_0001.png");
    fs::create_directories(kok_.string() + "x" + "/oturum_2");
    fs::create_directory_symlink(dis_, kok_ / "dis_baglanti");
    // This link points at a real session inside the root, yet the link path itself must still be
    // refused.
    fs::create_directory_symlink(kok_ / "oturum_1", kok_ / "ic_baglanti");
    // The "ayiracli" entry adds a trailing separator to the outward link, so it is refused in that
    // form as well as by its bare name.
    const std::map<QString, fs::path> yollar = {
        {"kok", kok_},
        {"veri", yollar::veri_dizini()},
        {"nokta", kok_ / "oturum_1" / ".." / ".."},
        {"komsu", kok_.string() + "x"},
        {"dis_baglanti", kok_ / "dis_baglanti"},
        {"ic_baglanti", kok_ / "ic_baglanti"},
        {"ayiracli", fs::path((kok_ / "dis_baglanti").string() + "/")},
        {"olmayan", kok_ / "oturum_9"},
    };
    // A before count is needed because earlier rows have already written the same warning.
    const qsizetype once = uyari("oturum_temizleme=reddedildi");
    QVERIFY(!ot::oturum_sil(yollar.at(ad), kok_));
    QCOMPARE(uyari("oturum_temizleme=reddedildi"), once + 1);
    QVERIFY(fs::exists(kok_ / "oturum_1" / "adim_0001.png"));
    QVERIFY(fs::exists(dis_ / "korunan.txt"));
    QVERIFY(fs::exists(yollar::veri_dizini()));
  }

  // Deleting a session tree removes the links inside it but nothing they point to; the trailing
  // "." component must still be accepted as the session folder.
  void agac_silinir_icteki_baglanti_izlenmez() {
    const fs::path k = kok_ / "oturum_5";
    dosya(k / "adim_0001.png");
    dosya(k / "alt" / "derin" / "adim_0002.png");
    fs::create_directory_symlink(dis_, k / "alt" / "disari");
    fs::create_symlink(dis_ / "korunan.txt", k / "dosya_baglantisi");
    // A broken link must be deleted too, or the folder would still exist afterwards.
    fs::create_symlink(k / "yok", k / "kirik_baglanti");
    QVERIFY(ot::oturum_sil(k / ".", kok_));
    QVERIFY(!fs::exists(k));
    QVERIFY(fs::exists(dis_ / "korunan.txt"));
    QVERIFY(fs::exists(kok_));
  }

  // A plain file directly below the root is not deleted; the warning carries an error count of 2
  // in category "diger", not the "reddedildi" form.
  void dosya_silinmez_iki_hata() {
    dosya(kok_ / "not.txt");
    QVERIFY(!ot::oturum_sil(kok_ / "not.txt", kok_));
    QVERIFY(fs::exists(kok_ / "not.txt"));
    QCOMPARE(uyari("oturum_temizleme: 2 hata (diger)"), 1);
  }

  // Every folder directly below the root is deleted whatever its name, and the count is returned:
  // three folders give 3. Plain files and the link stay.
  void baslangic_temizligi() {
    for (const char* a : {"oturum_1", "oturum_2", "herhangi"}) dosya(kok_ / a / "adim_0001.png");
    dosya(kok_ / "bir.txt");
    dosya(kok_ / "iki.txt");
    fs::create_directory_symlink(dis_, kok_ / "baglanti");
    QCOMPARE(ot::eski_oturumlari_temizle(kok_), 3);
    QVERIFY(fs::exists(kok_ / "bir.txt") && fs::exists(kok_ / "iki.txt"));
    QVERIFY(fs::is_symlink(kok_ / "baglanti"));
    QVERIFY(fs::exists(dis_ / "korunan.txt"));
    // Everything was removed by the first call, so the default root finds nothing and returns 0.
    QCOMPARE(ot::eski_oturumlari_temizle(), 0);  // the default root: the sessions folder
    QVERIFY(fs::exists(kok_ / "bir.txt"));
    const QByteArray once = destek::oku(log_);
    // A missing root returns 0 and must add no byte to the log.
    QCOMPARE(ot::eski_oturumlari_temizle(kok_ / "yok"), 0);
    QCOMPARE(destek::oku(log_), once);
  }

  // A mount point counts as a junction; one deeper inside is never entered.
  void baglama_noktalari() {
    // m1 sits directly in the root; m2 sits inside a session folder, so a recursive walk would
    // reach it.
    const fs::path m1 = kok_ / "takili";
    const fs::path m2 = kok_ / "oturum_7" / "takili";
    fs::create_directories(m1);
    fs::create_directories(m2);
    // Mounting needs privileges; without them the slot is skipped instead of failing.
    if (::mount("none", m1.c_str(), "tmpfs", 0, nullptr) != 0)
      QSKIP("mounting is not allowed here");
    // References stay valid because m1 and m2 outlive ayir. The destructor runs on every exit,
    // including the early return a failed QVERIFY makes, and unmounts m2 before m1.
    struct Ayir {  // never leave a mount behind, whatever fails
      const fs::path &a, &b;
      ~Ayir() {
        ::umount(b.c_str());
        ::umount(a.c_str());
      }
    } ayir{m1, m2};
    QVERIFY(::mount("none", m2.c_str(), "tmpfs", 0, nullptr) == 0);
    dosya(m1 / "ic.txt");
    dosya(m2 / "ic.txt");
    const qsizetype once = uyari("oturum_temizleme=reddedildi");
    // A mount point directly in the root is refused just like a link.
    QVERIFY(!ot::oturum_sil(m1, kok_));
    QCOMPARE(uyari("oturum_temizleme=reddedildi"), once + 1);
    // The session holding a mount fails with two errors, in categories "diger" and
    // "erisim_engeli", and the file on the mounted tmpfs survives, so the walk did not enter it.
    QVERIFY(!ot::oturum_sil(kok_ / "oturum_7", kok_));
    QCOMPARE(uyari("oturum_temizleme: 2 hata (diger, erisim_engeli)"), 1);
    QVERIFY(fs::exists(m1 / "ic.txt"));
    QVERIFY(fs::exists(m2 / "ic.txt"));
  }

  // A root that is a link or a mount point: nothing below it is deleted, and each
  // call is refused with one warning.
  void baglanti_ya_da_baglama_noktasi_kok_data() {
    // Three root kinds: a directory link, the same link with a trailing separator, and a mounted
    // tmpfs.
    QTest::addColumn<QString>("tur");
    QTest::newRow("baglanti") << "baglanti";
    QTest::newRow("sonda ayiracli baglanti") << "ayiracli";
    QTest::newRow("baglama noktasi") << "takili";
  }
  void baglanti_ya_da_baglama_noktasi_kok() {
    QFETCH(QString, tur);
    const fs::path tmp(destek::veri_dizini().yan({}).toStdString());
    // An empty path means nothing is unmounted, which is the case for the link rows.
    struct Ayir {  // never leave a mount behind, whatever fails
      fs::path yol;
      ~Ayir() {
        if (!yol.empty()) ::umount(yol.c_str());
      }
    } ayir;
    // kok is the root handed to the code; icerik is where the files really are: the same folder
    // for a mount, the link's target under dis_ for a link.
    fs::path kok, icerik;
    if (tur == "takili") {
      kok = icerik = tmp / "takili_kok";
      fs::create_directories(kok);
      if (::mount("none", kok.c_str(), "tmpfs", 0, nullptr) != 0)
        QSKIP("mounting a tmpfs is not allowed here (needs root or CAP_SYS_ADMIN)");
      ayir.yol = kok;
    } else {
      icerik = dis_ / "hedef";
      kok = tmp / "kok_baglantisi";
      fs::create_directories(icerik);
      // Removes a link left by an earlier row, since creating the link fails when the name already
      // exists.
      fs::remove(kok);
      fs::create_directory_symlink(icerik, kok);
      if (tur == "ayiracli") kok = fs::path(kok.string() + "/");
    }
    dosya(icerik / "oturum_1" / "adim_0001.png");
    dosya(icerik / "belgeler" / "mektup.txt");
    const qsizetype once = uyari("oturum_temizleme=reddedildi");
    // The cleanup deletes nothing, returns 0 and warns once; deleting a single session below that
    // root is then refused with one more warning.
    QCOMPARE(ot::eski_oturumlari_temizle(kok), 0);
    QCOMPARE(uyari("oturum_temizleme=reddedildi"), once + 1);
    QVERIFY(!ot::oturum_sil(kok / "oturum_1", kok));
    QCOMPARE(uyari("oturum_temizleme=reddedildi"), once + 2);
    QVERIFY(fs::exists(icerik / "oturum_1" / "adim_0001.png"));
    QVERIFY(fs::exists(icerik / "belgeler" / "mektup.txt"));
  }

  // Declared last, so it runs last and reads every warning the earlier slots wrote.
  void log_yol_tasimaz() {
    const QByteArray log = destek::oku(log_);
    QVERIFY(!log.isEmpty());
    QVERIFY(!log.contains(destek::veri_dizini().yan({}).toUtf8()));
    // No session or mount folder name from the earlier slots may appear in any warning.
    QVERIFY(!log.contains("oturum_1") && !log.contains("oturum_7") && !log.contains("takili"));
  }
};

QTEST_GUILESS_MAIN(TestOturumTemizligi)
#include "test_oturum_temizligi.moc"
