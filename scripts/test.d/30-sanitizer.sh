# The library and the unit suites labelled "sanitizer", built and run under
# ThreadSanitizer and under AddressSanitizer with UBSan, each in a build tree of
# its own beside the main one (ccache keeps rebuilds short).
set -u
kok=${VANTIK_KOK:-$(cd "$(dirname "$0")/../.." && pwd)}
ana=${VANTIK_DERLEME:-$kok/build}
is=${VANTIK_IS:-$(nproc)}
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$kok/scripts/sanitizer/tsan.supp"
export ASAN_OPTIONS="detect_leaks=1 detect_stack_use_after_return=1 strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1 halt_on_error=1"

sonuc=0
for tur in thread address; do
  dizin=$ana-$tur
  echo "--- sanitizer: $tur"
  cmake -S "$kok" -B "$dizin" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTIK_SANITIZER=$tur \
    -DVANTIK_WERROR=ON -DVANTIK_BENCH=OFF -DCMAKE_CXX_FLAGS=-O1 >/dev/null || { sonuc=1; continue; }
  mapfile -t hedefler < <(cd "$dizin" && ctest -N -L sanitizer | sed -n 's/^ *Test *#[0-9]*: //p')
  [ ${#hedefler[@]} -gt 0 ] || { echo "no suites labelled sanitizer"; continue; }
  cmake --build "$dizin" --parallel "$is" --target "${hedefler[@]}" || { sonuc=1; continue; }
  (cd "$dizin" && ctest --output-on-failure -L sanitizer -j "$is") || sonuc=1
done
exit $sonuc
