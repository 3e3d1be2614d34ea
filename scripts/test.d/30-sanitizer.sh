# Every suite under AddressSanitizer with UBSan, the unit suites and, in the private
# session, the display suites; the suites labelled "sanitizer" under
# ThreadSanitizer too. Each build has a folder of its own inside the main build
# folder (ccache keeps rebuilds short).
set -u
kok=${VANTIK_KOK:-$(cd "$(dirname "$0")/../.." && pwd)}
ana=${VANTIK_DERLEME:-$kok/build}
is=${VANTIK_IS:-$(nproc)}
# Qt is not built with ThreadSanitizer: its own hand-overs (Qt Test's watchdog,
# the thread pools of its image routines) go through locks it cannot see. Only
# accesses from instrumented code are checked, which is all of ours, Qt's inline
# parts (QString, QList) included. Some suites start helper processes.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ignore_noninstrumented_modules=1 die_after_fork=0"
export ASAN_OPTIONS="detect_leaks=1 detect_stack_use_after_return=1 strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1 halt_on_error=1"

yapilandir() {  # yapilandir tur: configures $ana/<tur>
  cmake -S "$kok" -B "$ana/$1" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTIK_SANITIZER="$1" \
    -DVANTIK_WERROR=ON -DVANTIK_BENCH=OFF -DCMAKE_CXX_FLAGS=-O1 >/dev/null
}

sonuc=0
echo "--- sanitizer: address (every suite)"
if yapilandir address && cmake --build "$ana/address" --parallel "$is"; then
  (cd "$ana/address" && ctest --output-on-failure -LE ekran -j "$is") || sonuc=1
  # Display suites drive real X clients: as in the display stage, a suite that
  # fails once runs again and the log names it. The libraries they talk to over
  # D-Bus leave objects behind at exit (tests/x11/sizinti_bastirma.txt).
  (cd "$ana/address" &&
    LSAN_OPTIONS="suppressions=$kok/tests/x11/sizinti_bastirma.txt print_suppressions=0" \
    "$kok/tests/oturum.sh" "$kok/scripts/ctest_tekrar.sh" --output-on-failure -L ekran) || sonuc=1
else
  sonuc=1
fi

echo "--- sanitizer: thread (suites labelled sanitizer)"
if yapilandir thread; then
  mapfile -t hedefler < <(cd "$ana/thread" && ctest -N -L sanitizer | sed -n 's/^ *Test *#[0-9]*: //p')
  if [ ${#hedefler[@]} -eq 0 ]; then
    echo "no suites labelled sanitizer"
  elif cmake --build "$ana/thread" --parallel "$is" --target "${hedefler[@]}"; then
    (cd "$ana/thread" && ctest --output-on-failure -L sanitizer -j "$is") || sonuc=1
  else
    sonuc=1
  fi
else
  sonuc=1
fi
exit $sonuc
