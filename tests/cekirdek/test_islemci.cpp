// The run-time processor check the vector paths are chosen by: it reads CPUID
// and XCR0 itself (the way MSVC builds must), so its answers are held against
// the compiler's own check here.
#include <QtTest>

#include "korvane/cekirdek/islemci.h"

class TestIslemci : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void derleyicinin_denetimiyle_ayni() {
#if VANTIK_X86_64 && (defined(__GNUC__) || defined(__clang__))
    __builtin_cpu_init();
    QCOMPARE(korvane::cekirdek::islemci::ssse3_var(), __builtin_cpu_supports("ssse3") != 0);
    QCOMPARE(korvane::cekirdek::islemci::avx2_var(), __builtin_cpu_supports("avx2") != 0);
#else
    QSKIP("no x86-64 compiler check to compare with");
#endif
  }
};

QTEST_GUILESS_MAIN(TestIslemci)
#include "test_islemci.moc"
