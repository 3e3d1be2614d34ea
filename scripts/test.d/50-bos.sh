# The bare platform layer (-DVANTIK_PLATFORM=bos): the libraries and the program
# compiled with warnings as errors; nothing runs. Without optimising or debug
# information: only whether it compiles and links is asked, and every file but the
# stand-ins is compiled optimised by the build stage (a quarter less to compile
# on a machine without a compiler cache).
set -u
kok=${VANTIK_KOK:-$(cd "$(dirname "$0")/../.." && pwd)}
dizin=${VANTIK_DERLEME:-$kok/build}/bos
cmake -S "$kok" -B "$dizin" -G Ninja -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS=-O0 -DVANTIK_PLATFORM=bos \
  -DVANTIK_WERROR=ON -DVANTIK_TESTS=OFF -DVANTIK_BENCH=OFF >/dev/null || exit 1
cmake --build "$dizin" --parallel "${VANTIK_IS:-$(nproc)}" --target vantik && echo "bos: built"
