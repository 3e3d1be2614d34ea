// The settings dialog against the real settings file in a private data folder.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequenceEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "korvane/arayuz/ayarlar_penceresi.h"
#include "korvane/arayuz/yardim_penceresi.h"
#include "korvane/cekirdek/ayarlar.h"
#include "korvane/cekirdek/yollar.h"
#include "tests/arayuz/diyalog_ortak.h"
#include "tests/arayuz/ortak.h"

using namespace korvane;
using namespace korvane::arayuz;
using renk_semasi::Sema;

namespace {

// Finds the button by its exact visible text and returns the first match, or null when none
// matches; callers pass the English labels "OK" and "Cancel", so the lookup depends on the
// language set up in initTestCase.
QPushButton* dugme(QWidget& pencere, const QString& metin) {
  for (auto* d : pencere.findChildren<QPushButton*>())
    if (d->text() == metin) return d;
  return nullptr;
}

// Collects every item's display text in box order, so a comparison checks both which items exist
// and their order.
QStringList ogeler(const QComboBox* kutu) {
  QStringList l;
  for (int i = 0; i < kutu->count(); ++i) l << kutu->itemText(i);
  return l;
}

// Reads the settings file as it is on disk, apart from the values held in memory. A file that is
// absent or cannot be opened gives an empty object; because init deletes the file, an empty result
// later means nothing was saved.
QJsonObject dosyadaki() {
  QFile f(QString::fromStdString(yollar::ayarlar_dosyasi().string()));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(f.readAll()).object();
}

}  // namespace

// Each test starts from init: no settings file, defaults reloaded and the "sistem" theme applied.
// kok_ keeps the private data folder for the whole run.
class TestAyarlarPenceresi : public QObject {
  Q_OBJECT

  QTemporaryDir kok_;

  // Picks a combo box by its position among the dialog's children: 0 is the language box and 1 the
  // theme box in every test here; at() asserts when the position is out of range.
  QComboBox* kutu(AyarlarPenceresi& p, int sira) { return p.findChildren<QComboBox*>().at(sira); }
  // Position 0 is the "Stop recording" editor, stored as kisayol_durdur, and position 1 the pause
  // editor, stored as kisayol_durakla, as the warnings and stored keys in the tests show.
  QKeySequenceEdit* editor(AyarlarPenceresi& p, int sira) {
    return p.findChildren<QKeySequenceEdit*>().at(sira);
  }
  // Presses OK; returns the message boxes it showed.
  QStringList tamam(AyarlarPenceresi& p) {
    // The recorder must exist before the click, because the click handler runs synchronously and
    // any message box appears during it. Entries read "title|text".
    diyalog_testi::MesajKaydedici mesajlar(&p);
    QTest::mouseClick(dugme(p, "OK"), Qt::LeftButton);
    return mesajlar.mesajlar;
  }

 private Q_SLOTS:
  // The copy must follow ortam_kur, which sets up the private folder holding the language files;
  // the copied file adds the code "de" with no display name.
  void initTestCase() {
    QVERIFY(diyalog_testi::ortam_kur(kok_));
    // A third language file, whose code has no display name.
    QVERIFY(QFile::copy(kok_.path() + "/korvane/diller/en.json",
                        kok_.path() + "/korvane/diller/de.json"));
    // The dialog texts the tests compare against are English.
    arayuz_testi::kur("en");
  }
  // Deleting the file and reloading gives every test the defaults: "sistem" for dil and tema,
  // Ctrl+Shift+F5 to stop and Ctrl+Shift+F6 to pause.
  void init() {
    QFile::remove(QString::fromStdString(yollar::ayarlar_dosyasi().string()));
    ayarlar::yukle();
    arayuz_testi::sema(Sema::Acik);
    // Applying "sistem" makes the effective scheme Bilinmeyen at the start, which several tests
    // check after a cancel or a refusal.
    tema_uygula("sistem");
  }

  // Only the exact lowercase texts "acik" and "koyu" pick a scheme; wrong case, an empty text or a
  // number all end as Bilinmeyen.
  void tema_uygula_degerleri_data() {
    QTest::addColumn<QJsonValue>("deger");
    QTest::addColumn<Sema>("sema");
    QTest::newRow("acik") << QJsonValue("acik") << Sema::Acik;
    QTest::newRow("koyu") << QJsonValue("koyu") << Sema::Koyu;
    QTest::newRow("sistem") << QJsonValue("sistem") << Sema::Bilinmeyen;
    QTest::newRow("empty") << QJsonValue("") << Sema::Bilinmeyen;
    QTest::newRow("other") << QJsonValue("KOYU") << Sema::Bilinmeyen;
    QTest::newRow("not text") << QJsonValue(2) << Sema::Bilinmeyen;
  }
  void tema_uygula_degerleri() {
    QFETCH(QJsonValue, deger);
    QFETCH(Sema, sema);
    // Switching through light and dark first means the last call must set the scheme itself: a
    // value that left things as they were would still read Koyu instead of Bilinmeyen.
    tema_uygula("acik");
    tema_uygula("koyu");
    tema_uygula(deger);
    // Offscreen reports no system scheme: "follow the system" counts as unknown.
    QCOMPARE(renk_semasi::ipucu().etkin(), sema);
  }

  void dil_ve_tema_ogeleri_kayitli_degerden() {
    ayarlar::ata("dil", "tr");
    ayarlar::ata("tema", "koyu");
    AyarlarPenceresi p;
    // "System language" comes first, then one item per language file; "de" is shown as its bare
    // code because it has no display name.
    QCOMPARE(ogeler(kutu(p, 0)), QStringList({"System language", "de", "English", "Türkçe"}));
    QCOMPARE(kutu(p, 0)->currentText(), QString("Türkçe"));
    QCOMPARE(ogeler(kutu(p, 1)), QStringList({"Use system setting", "Light", "Dark"}));
    // The theme item is chosen by its stored code, not by its label.
    QCOMPARE(kutu(p, 1)->currentData().toString(), QString("koyu"));
    QCOMPARE(p.windowTitle(), QString("Settings"));
    // The dialog carries no title-bar help button; help is reached with F1.
    QVERIFY(!(p.windowFlags() & Qt::WindowContextHelpButtonHint));
    QCOMPARE(editor(p, 0)->keySequence().toString(), QString("Ctrl+Shift+F5"));
    QCOMPARE(editor(p, 1)->keySequence().toString(), QString("Ctrl+Shift+F6"));
  }

  // Round trip through the file: only the theme changes, live, without a notice.
  void yalniz_tema_degisince_canli_ve_bildirimsiz() {
    // The spy is made before the dialog so that it counts the live change made on OK.
    QSignalSpy degisti(&renk_semasi::ipucu(), &renk_semasi::Ipucu::degisti);
    {
      // The dialog lives in its own scope, so the checks below run after it is destroyed and show
      // that the change outlasts it.
      AyarlarPenceresi p;
      QCOMPARE(kutu(p, 0)->currentIndex(), 0);
      // Index 2 of the theme box is "Dark".
      kutu(p, 1)->setCurrentIndex(2);
      // No message at all: the language did not change, so there is no restart notice.
      QVERIFY(tamam(p).isEmpty());
      QCOMPARE(p.result(), int(QDialog::Accepted));
    }
    QCOMPARE(renk_semasi::ipucu().etkin(), Sema::Koyu);
    // Exactly one change, from Bilinmeyen to Koyu.
    QCOMPARE(degisti.count(), 1);
    const QJsonObject dosya = dosyadaki();
    QCOMPARE(dosya.value("tema").toString(), QString("koyu"));
    // Untouched keys are written too, with their default values.
    QCOMPARE(dosya.value("dil").toString(), QString("sistem"));
    QCOMPARE(dosya.value("kisayol_durdur").toString(), QString("Ctrl+Shift+F5"));
    // Reloading from disk and opening a new dialog shows the value survived the round trip through
    // the file.
    ayarlar::yukle();
    AyarlarPenceresi tekrar;
    QCOMPARE(kutu(tekrar, 1)->currentData().toString(), QString("koyu"));
  }

  void dil_degisince_kayittan_sonra_bir_bildirim() {
    AyarlarPenceresi p;
    // findData picks the item by its stored code "en".
    kutu(p, 0)->setCurrentIndex(kutu(p, 0)->findData("en"));
    QString bildirimde_dosya;
    // The callback runs when the modal notice appears and reads the file at that moment, which
    // proves the file was written before the notice was shown.
    diyalog_testi::modal_gelince(
        [&](QWidget*) { bildirimde_dosya = dosyadaki().value("dil").toString(); }, &p);
    QCOMPARE(
        tamam(p),
        QStringList({"Settings|The new language will be used the next time you start Vantik."}));
    QCOMPARE(bildirimde_dosya, QString("en"));
    // The in-memory value is updated as well as the file.
    QCOMPARE(ayarlar::al("dil"), QJsonValue("en"));
  }

  // A folder in the settings file's place: the save fails, which the dialog says
  // instead of announcing a language that will never be used. Nothing changes,
  // in memory or on screen: the dialog stays open for another try, and a later
  // save of something else does not write the language unannounced.
  void kayit_basarisizsa_hicbir_sey_degismez() {
    const QString yol = QString::fromStdString(yollar::ayarlar_dosyasi().string());
    // Making a child inside the path turns the settings file's place into a non-empty folder, so
    // the save cannot write a file there.
    QVERIFY(QDir().mkpath(yol + "/icinde"));
    {
      AyarlarPenceresi p;
      // The dialog is shown so that isVisible can confirm it stays open after the refusal.
      p.show();
      kutu(p, 0)->setCurrentIndex(kutu(p, 0)->findData("tr"));
      kutu(p, 1)->setCurrentIndex(2);
      editor(p, 0)->setKeySequence(QKeySequence("Ctrl+Alt+F9"));
      const QStringList mesajlar = tamam(p);
      QCOMPARE(mesajlar, QStringList{"Settings|" + D("ayarlar.kaydedilemedi")});
      // Checks the English wording of the refusal, besides its key.
      QVERIFY(mesajlar[0].contains("could not be saved"));
      QVERIFY(p.isVisible());
      // result() also reads Rejected before any close, so this shows that OK did not accept the
      // dialog.
      QCOMPARE(p.result(), int(QDialog::Rejected));
      QCOMPARE(ayarlar::al("dil"), QJsonValue("sistem"));
      QCOMPARE(ayarlar::al("tema"), QJsonValue("sistem"));
      QCOMPARE(ayarlar::al("kisayol_durdur"), QJsonValue("Ctrl+Shift+F5"));
      // The dark theme was not applied live either.
      QCOMPARE(renk_semasi::ipucu().etkin(), Sema::Bilinmeyen);
      QTest::mouseClick(dugme(p, "Cancel"), Qt::LeftButton);
    }
    // With the folder removed, the next save can succeed.
    QVERIFY(QDir(yol).removeRecursively());
    AyarlarPenceresi p;
    // The failed "tr" choice did not stick in memory: the new dialog shows "sistem".
    QCOMPARE(kutu(p, 0)->currentData().toString(), QString("sistem"));
    kutu(p, 1)->setCurrentIndex(2);
    QVERIFY(tamam(p).isEmpty());
    // Saving only a theme change does not carry over the language from the failed attempt.
    QCOMPARE(dosyadaki().value("dil").toString(), QString("sistem"));
    QCOMPARE(dosyadaki().value("kisayol_durdur").toString(), QString("Ctrl+Shift+F5"));
    QCOMPARE(renk_semasi::ipucu().etkin(), Sema::Koyu);
  }

  // Stored codes with no matching item fall back to index 0, the system item, in both boxes.
  void bilinmeyen_kayitli_degerler_sistem_olur() {
    ayarlar::ata("dil", "fr");
    ayarlar::ata("tema", "mavi");
    // Dark is applied first, so the check at the end shows that OK switches back to following the
    // system.
    tema_uygula("koyu");
    AyarlarPenceresi p;
    QCOMPARE(kutu(p, 0)->currentIndex(), 0);
    QCOMPARE(kutu(p, 1)->currentIndex(), 0);
    // Exactly one message while OK replaces both unknown values with "sistem".
    QCOMPARE(tamam(p).size(), 1);
    QCOMPARE(ayarlar::al("dil"), QJsonValue("sistem"));
    QCOMPARE(ayarlar::al("tema"), QJsonValue("sistem"));
    QCOMPARE(renk_semasi::ipucu().etkin(), Sema::Bilinmeyen);
  }

  void iptal_hicbir_seyi_degistirmez() {
    // Saving first gives a file to compare against, since init deleted it.
    ayarlar::kaydet();
    const QJsonObject once = dosyadaki();
    // Pass 0 closes with the Cancel button, pass 1 with the Escape key; both must leave everything
    // as it was.
    for (int yol = 0; yol < 2; ++yol) {
      AyarlarPenceresi p;
      p.show();
      // Index 2 of the language box is "English", after the system item and "de".
      kutu(p, 0)->setCurrentIndex(2);
      kutu(p, 1)->setCurrentIndex(2);
      editor(p, 0)->setKeySequence(QKeySequence("Ctrl+Alt+F9"));
      if (yol == 0)
        QTest::mouseClick(dugme(p, "Cancel"), Qt::LeftButton);
      else
        QTest::keyClick(&p, Qt::Key_Escape);
      QCOMPARE(p.result(), int(QDialog::Rejected));
    }
    // The file is compared as a whole JSON object, so any key changed by a cancel would fail here.
    QCOMPARE(dosyadaki(), once);
    QCOMPARE(ayarlar::al("dil"), QJsonValue("sistem"));
    QCOMPARE(ayarlar::al("kisayol_durdur"), QJsonValue("Ctrl+Shift+F5"));
    QCOMPARE(renk_semasi::ipucu().etkin(), Sema::Bilinmeyen);
  }

  // What the editors hold on OK, and what is stored. The editor ends a recording a
  // second after the last key; OK may come before that. A hotkey that cannot be
  // registered, or that would take a typing key from every program, is refused
  // with a warning (whose start is given): the dialog stays open, nothing stored.
  void kisayollar_data() {
    // tuslar are the chords typed, bekle says whether to wait for the editor to end its recording,
    // kayitli is the value expected in memory and uyari the expected start of the warning, empty
    // when the key is taken.
    QTest::addColumn<QList<QKeyCombination>>("tuslar");
    QTest::addColumn<bool>("bekle");
    QTest::addColumn<QString>("kayitli");
    QTest::addColumn<QString>("uyari");
    using L = QList<QKeyCombination>;
    const auto cs = Qt::ControlModifier | Qt::ShiftModifier;
    // Two chords: only the first is kept, both when the test waits and when OK comes at once.
    const L iki{cs | Qt::Key_F7, Qt::ControlModifier | Qt::Key_A};
    const QString varsayilan = "Ctrl+Shift+F5";
    // Shared tail of the warning for keys that would take typing from every program; keys that
    // cannot be registered get the other wording, ending ". A shortcut".
    const QString yazi =
        "” cannot be used for “Stop recording”: while you record, every program would lose";
    QTest::newRow("one chord") << L{cs | Qt::Key_F8} << true << "Ctrl+Shift+F8"
                               << "";
    QTest::newRow("letter") << L{Qt::AltModifier | Qt::Key_R} << false << "Alt+R"
                            << "";
    QTest::newRow("second chord dropped") << iki << true << "Ctrl+Shift+F7"
                                          << "";
    QTest::newRow("second chord, OK at once") << iki << false << "Ctrl+Shift+F7"
                                              << "";
    QTest::newRow("function key alone") << L{QKeyCombination(Qt::Key_F2)} << true << "F2"
                                        << "";
    // Shift+F1 is refused while Shift+F2 and F2 alone are taken.
    QTest::newRow("Shift+F1") << L{Qt::ShiftModifier | Qt::Key_F1} << true << varsayilan
                              << "The shortcut “Shift+F1" + yazi;
    QTest::newRow("Delete") << L{QKeyCombination(Qt::Key_Delete)} << true << varsayilan
                            << "The shortcut “Del" + yazi;
    QTest::newRow("Shift+Home") << L{Qt::ShiftModifier | Qt::Key_Home} << true << varsayilan
                                << "The shortcut “Shift+Home" + yazi;
    // Ctrl+Del is taken though Del alone is refused.
    QTest::newRow("Ctrl+Delete") << L{Qt::ControlModifier | Qt::Key_Delete} << true << "Ctrl+Del"
                                 << "";
    QTest::newRow("Shift+F2") << L{Qt::ShiftModifier | Qt::Key_F2} << true << "Shift+F2"
                              << "";
    QTest::newRow("Backspace")
        << L{QKeyCombination(Qt::Key_Backspace)} << true << varsayilan
        << "The shortcut “Backspace” cannot be used for “Stop recording”. A shortcut";
    QTest::newRow("Shift and a letter")
        << L{Qt::ShiftModifier | Qt::Key_K} << true << varsayilan << "The shortcut “Shift+K" + yazi;
    QTest::newRow("key the parser does not know")
        << L{cs | Qt::Key_Left} << true << varsayilan
        << "The shortcut “Ctrl+Shift+Left” cannot be used for “Stop recording”. A shortcut";
    QTest::newRow("Windows key")
        << L{Qt::MetaModifier | Qt::Key_F5} << true << varsayilan
        << "The shortcut “Meta+F5” cannot be used for “Stop recording”. A shortcut";
    QTest::newRow("letter alone") << L{QKeyCombination(Qt::Key_A)} << true << varsayilan
                                  << "The shortcut “A" + yazi;
    // OK comes before the recording ends, yet the pending chord is still checked and refused.
    QTest::newRow("Shift and a digit") << L{Qt::ShiftModifier | Qt::Key_7} << false << varsayilan
                                       << "The shortcut “Shift+7" + yazi;
    QTest::newRow("Space") << L{QKeyCombination(Qt::Key_Space)} << true << varsayilan
                           << "The shortcut “Space" + yazi;
  }
  void kisayollar() {
    QFETCH(QList<QKeyCombination>, tuslar);
    QFETCH(bool, bekle);
    QFETCH(QString, kayitli);
    QFETCH(QString, uyari);
    AyarlarPenceresi p;
    p.show();
    QKeySequenceEdit* durdur = editor(p, 0);
    // Clearing first makes the typed keys start a new sequence.
    durdur->clear();
    durdur->setFocus();
    // The spy is made before typing so that it sees the change at the end of the recording.
    QSignalSpy degisti(durdur, &QKeySequenceEdit::keySequenceChanged);
    for (QKeyCombination t : tuslar) QTest::keyClick(durdur, t.key(), t.keyboardModifiers());
    if (bekle) {
      // The editor ends a recording about a second after the last key; up to 3 s is allowed, after
      // which exactly one chord must be held.
      QVERIFY(degisti.wait(3000));
      QCOMPARE(durdur->keySequence().count(), 1);
    }
    const QStringList mesajlar = tamam(p);
    // On a refusal the in-memory value stays the default.
    QCOMPARE(ayarlar::al("kisayol_durdur"), QJsonValue(kayitli));
    if (uyari.isEmpty()) {
      QCOMPARE(mesajlar, QStringList());
      QCOMPARE(p.result(), int(QDialog::Accepted));
      QCOMPARE(dosyadaki().value("kisayol_durdur").toString(), kayitli);
    } else {
      QCOMPARE(mesajlar.size(), 1);
      QVERIFY2(mesajlar[0].startsWith("Settings|" + uyari), qPrintable(mesajlar[0]));
      QVERIFY(p.isVisible());
      QCOMPARE(p.result(), int(QDialog::Rejected));
      // Nothing was saved: init deleted the file and it was never written.
      QVERIFY(dosyadaki().isEmpty());
    }
  }

  // Which hotkeys the dialog takes: one chord the recording can register that
  // leaves every program its typing, editing and help keys. The refusal text
  // offers exactly these.
  void kisayol_kurali_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("alinir");
    for (const char* k : {"Ctrl+A", "Alt+7", "Ctrl+Shift+Z", "Alt+F1", "Ctrl+Shift+F1", "F2",
                          "Shift+F12", "Pause", "Shift+Pause", "Print", "ScrollLock", "Ctrl+Del",
                          "Alt+Home", "Ctrl+Shift+End", "Alt+Ins", "Ctrl+PgUp", "Alt+PgDown"}) {
      // Taken: a letter, digit or navigation key with Ctrl or Alt, function keys other than F1
      // alone or with Shift, and Pause, Print and ScrollLock.
      QTest::newRow(k) << QString::fromLatin1(k) << true;
    }
    for (const char* k : {"A",
                          "Shift+A",
                          "7",
                          "Shift+7",
                          "F1",
                          "Shift+F1",
                          "Del",
                          "Shift+Del",
                          "Home",
                          "Shift+Home",
                          "End",
                          "Ins",
                          "PgUp",
                          "Shift+PgDown",
                          "Left",
                          "Shift+Right",
                          "Ctrl+Up",
                          "Backspace",
                          "Shift+Backspace",
                          "Space",
                          "Return",
                          "Tab",
                          "Esc",
                          "Meta+F5",
                          "Ctrl+F5, Ctrl+A"}) {
      // Refused: bare or Shift-only typing, editing and navigation keys, F1 alone or with Shift,
      // Meta combinations and sequences of two chords.
      QTest::newRow(k) << QString::fromLatin1(k) << false;
    }
  }
  void kisayol_kurali() {
    QFETCH(QString, metin);
    QFETCH(bool, alinir);
    // A text is taken only when it passes kisayol_gecerli and kisayol_yaziyi_engeller does not
    // report that it blocks typing.
    QCOMPARE(kisayol_gecerli(metin) && !kisayol_yaziyi_engeller(metin), alinir);
  }

  // A stored text that cannot be used is not passed over on OK either, though the
  // editor was not touched: the same warning, and nothing is stored.
  void kayitli_kullanilamaz_kisayol_uyarilir_data() {
    QTest::addColumn<QString>("kayitli");
    QTest::addColumn<QString>("uyari");
    const QString alan = "” cannot be used for “Pause or resume recording”";
    QTest::newRow("Windows key") << "Meta+F5"
                                 << "The shortcut “Meta+F5" + alan + ". A shortcut";
    QTest::newRow("unknown key") << "Ctrl+Shift+Left"
                                 << "The shortcut “Ctrl+Shift+Left" + alan + ". A shortcut";
    QTest::newRow("two chords") << "Ctrl+Shift+F7, Ctrl+A"
                                << "The shortcut “Ctrl+Shift+F7, Ctrl+A" + alan + ". A shortcut";
    QTest::newRow("not a key at all") << "Ctrl+Banana"
                                      << "The shortcut “Ctrl+Banana" + alan + ". A shortcut";
    // The warning shows the key's normalised text, "P" for the stored "p".
    QTest::newRow("letter alone") << "p"
                                  << "The shortcut “P" + alan + ": while you record";
    QTest::newRow("F1 alone") << "F1"
                              << "The shortcut “F1" + alan + ": while you record";
  }
  void kayitli_kullanilamaz_kisayol_uyarilir() {
    QFETCH(QString, kayitli);
    QFETCH(QString, uyari);
    // The bad value is set straight in memory; the pause editor is never touched.
    ayarlar::ata("kisayol_durakla", kayitli);
    AyarlarPenceresi p;
    p.show();
    // Choosing a theme shows that nothing at all is applied or stored on the refusal.
    kutu(p, 1)->setCurrentIndex(2);
    const QStringList mesajlar = tamam(p);
    QCOMPARE(mesajlar.size(), 1);
    QVERIFY2(mesajlar[0].startsWith("Settings|" + uyari), qPrintable(mesajlar[0]));
    QVERIFY(p.isVisible());
    QVERIFY(dosyadaki().isEmpty());
    QCOMPARE(ayarlar::al("tema"), QJsonValue("sistem"));
    // The unusable stored value is left as it was.
    QCOMPARE(ayarlar::al("kisayol_durakla"), QJsonValue(kayitli));
  }

  // F1, Esc and Return in a hotkey editor do what they do in the rest of the
  // dialog; the editor keeps its chord.
  void editorde_diyalog_tuslari_data() {
    QTest::addColumn<int>("tus");
    QTest::newRow("F1 opens the help") << int(Qt::Key_F1);
    QTest::newRow("Esc cancels") << int(Qt::Key_Escape);
    QTest::newRow("Return confirms") << int(Qt::Key_Return);
  }
  void editorde_diyalog_tuslari() {
    QFETCH(int, tus);
    AyarlarPenceresi p;
    p.show();
    // Activating the window is needed before keys sent to the editor can move focus or reach the
    // dialog.
    QApplication::setActiveWindow(&p);
    QVERIFY(QTest::qWaitForWindowActive(&p));
    kutu(p, 1)->setCurrentIndex(2);
    QKeySequenceEdit* durdur = editor(p, 0);
    durdur->setFocus();
    QTRY_VERIFY(durdur->hasFocus());
    if (tus == Qt::Key_F1) {
      // f1_bas presses F1 in the editor and reports the help that opened: its heading line and its
      // parent window.
      const diyalog_testi::AcilanYardim yardim = diyalog_testi::f1_bas(p, durdur);
      QCOMPARE(yardim.satir, QString("Keyboard shortcuts"));
      QCOMPARE(yardim.ust, &p);
      QVERIFY(p.isVisible());
    } else {
      diyalog_testi::MesajKaydedici mesajlar(&p);
      QTest::keyClick(durdur, Qt::Key(tus));
      QVERIFY(!p.isVisible());
      QCOMPARE(mesajlar.mesajlar, QStringList());
      // Return accepts the dialog and stores the dark theme chosen above; Esc rejects and leaves
      // "sistem".
      QCOMPARE(p.result(), int(tus == Qt::Key_Return ? QDialog::Accepted : QDialog::Rejected));
      QCOMPARE(ayarlar::al("tema"), QJsonValue(tus == Qt::Key_Return ? "koyu" : "sistem"));
    }
    // The dialog key was not recorded as the stop hotkey.
    QCOMPARE(durdur->keySequence().toString(), QString("Ctrl+Shift+F5"));
    QCOMPARE(ayarlar::al("kisayol_durdur"), QJsonValue("Ctrl+Shift+F5"));
  }

  // Shift+Tab back through both editors: the Shift press starts a new chord and
  // empties the editor, yet leaving it shows the value it holds.
  void geri_sekme_degeri_gosterir() {
    AyarlarPenceresi p;
    p.show();
    QApplication::setActiveWindow(&p);
    QVERIFY(QTest::qWaitForWindowActive(&p));
    editor(p, 1)->setKeySequence(QKeySequence("Ctrl+Alt+F9"));
    editor(p, 1)->setFocus();
    QTRY_VERIFY(editor(p, 1)->hasFocus());
    // Backtab moves focus from the pause editor to the stop editor, then out of it.
    QTest::keyClick(editor(p, 1), Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(editor(p, 0)->hasFocus());
    QTest::keyClick(editor(p, 0), Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(!editor(p, 0)->hasFocus());
    // The stop editor still shows its default, although the Shift press began a new chord inside
    // it.
    QCOMPARE(editor(p, 0)->keySequence().toString(), QString("Ctrl+Shift+F5"));
    QCOMPARE(editor(p, 1)->keySequence().toString(), QString("Ctrl+Alt+F9"));
    QVERIFY(tamam(p).isEmpty());
    QCOMPARE(ayarlar::al("kisayol_durakla"), QJsonValue("Ctrl+Alt+F9"));
  }

  // One key for both hotkeys, typed in both editors or typed in one while the
  // other keeps its stored value, is refused: one warning, nothing stored, the
  // dialog stays open.
  void ayni_kisayol_reddedilir_data() {
    // An empty string leaves that editor empty, so it stands for the stored value of that hotkey.
    QTest::addColumn<QString>("durdur");
    QTest::addColumn<QString>("durakla");
    QTest::newRow("both typed") << "Ctrl+Shift+F9"
                                << "Ctrl+Shift+F9";
    QTest::newRow("stop kept") << ""
                               << "Ctrl+Shift+F5";
    QTest::newRow("pause kept") << "Ctrl+Shift+F6"
                                << "";
    // Shift+Ctrl+F9 parses to the same chord as Ctrl+Shift+F9, so the clash is found by key and
    // not by text.
    QTest::newRow("same key, other order") << "Shift+Ctrl+F9"
                                           << "Ctrl+Shift+F9";
  }
  void ayni_kisayol_reddedilir() {
    QFETCH(QString, durdur);
    QFETCH(QString, durakla);
    // Saving first gives a file whose contents the refusal must leave as they are.
    ayarlar::kaydet();
    const QJsonObject once = dosyadaki();
    AyarlarPenceresi p;
    p.show();
    kutu(p, 1)->setCurrentIndex(2);
    editor(p, 0)->setKeySequence(QKeySequence(durdur));
    editor(p, 1)->setKeySequence(QKeySequence(durakla));
    // A single message whose key is ayarlar.kisayol_ayni.
    QCOMPARE(tamam(p), QStringList{"Settings|" + D("ayarlar.kisayol_ayni")});
    QVERIFY(p.isVisible());
    QCOMPARE(p.result(), int(QDialog::Rejected));
    QCOMPARE(dosyadaki(), once);
    QCOMPARE(ayarlar::al("kisayol_durdur"), QJsonValue("Ctrl+Shift+F5"));
    QCOMPARE(ayarlar::al("kisayol_durakla"), QJsonValue("Ctrl+Shift+F6"));
    QCOMPARE(ayarlar::al("tema"), QJsonValue("sistem"));

    // Told apart again, the same OK stores them.
    editor(p, 1)->setKeySequence(QKeySequence("Ctrl+Shift+F11"));
    // A second OK on the same dialog, after the clash is gone, accepts and stores everything,
    // including the theme chosen before the refusal.
    QVERIFY(tamam(p).isEmpty());
    QCOMPARE(p.result(), int(QDialog::Accepted));
    QCOMPARE(ayarlar::al("kisayol_durakla"), QJsonValue("Ctrl+Shift+F11"));
    QCOMPARE(ayarlar::al("tema"), QJsonValue("koyu"));
  }

  void bos_editor_ve_metin_olmayan_deger_saklanmaz() {
    // A stored value that is not text leaves the pause editor empty.
    ayarlar::ata("kisayol_durakla", 42);
    AyarlarPenceresi p;
    QVERIFY(editor(p, 1)->keySequence().isEmpty());
    editor(p, 0)->clear();
    // The messages are not checked here; only the stored values matter.
    tamam(p);
    // Neither empty editor overwrites its stored value: the number 42 and the stop default both
    // remain.
    QCOMPARE(ayarlar::al("kisayol_durakla"), QJsonValue(42));
    QCOMPARE(ayarlar::al("kisayol_durdur"), QJsonValue("Ctrl+Shift+F5"));
  }

  void boyut_sabit_en_az_400() {
    AyarlarPenceresi p;
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    // The width is the size hint's, raised to at least 400; the height is exactly the hint's.
    QCOMPARE(p.width(), std::max(p.sizeHint().width(), 400));
    QCOMPARE(p.height(), p.sizeHint().height());
    // Equal minimum and maximum sizes keep the dialog from being resized.
    QCOMPARE(p.minimumSize(), p.maximumSize());
  }

  // F1 opens "klavye" over the dialog; closing it returns to the dialog unchanged.
  void f1_klavye_konusunu_acar() {
    AyarlarPenceresi p;
    p.show();
    QApplication::setActiveWindow(&p);
    QVERIFY(QTest::qWaitForWindowActive(&p));
    // Index 1 is "Light"; the choice must still be there after the help closes.
    kutu(p, 1)->setCurrentIndex(1);
    const diyalog_testi::AcilanYardim yardim = diyalog_testi::f1_bas(p);
    QCOMPARE(yardim.satir, QString("Keyboard shortcuts"));
    QCOMPARE(yardim.ust, &p);
    QVERIFY(p.isVisible());
    QCOMPARE(kutu(p, 1)->currentIndex(), 1);
    // Opening help neither accepts the dialog nor applies the chosen theme.
    QCOMPARE(ayarlar::al("tema"), QJsonValue("sistem"));
  }
};

QTEST_MAIN(TestAyarlarPenceresi)
#include "test_ayarlar_penceresi.moc"
