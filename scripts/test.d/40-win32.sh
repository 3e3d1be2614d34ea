# The Windows platform layer: cross-built with mingw-w64 and run under Wine on a
# virtual X screen of its own, in a fresh private Wine prefix set to Windows 10.
set -u
kok=${VANTIK_KOK:-$(cd "$(dirname "$0")/../.." && pwd)}
derleme=${VANTIK_DERLEME:-$kok/build}/win32
for arac in x86_64-w64-mingw32-g++-posix wine wineserver Xvfb timeout; do
  command -v "$arac" >/dev/null || { echo "win32: $arac is missing (scripts/paketler/win32.txt)"; exit 1; }
done

"$kok/scripts/libdeflate_kaynagi.sh" "$derleme/libdeflate" || exit 1
cmake -S "$kok/tests/win32" -B "$derleme" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$kok/cmake/mingw-w64.cmake" -DVANTIK_WERROR=ON \
  -DVANTIK_LIBDEFLATE_KAYNAGI="$derleme/libdeflate/kaynak" >/dev/null || exit 1
cmake --build "$derleme" --parallel "${VANTIK_IS:-$(nproc)}" || exit 1

gecici=$(mktemp -d)
xvfb_pid=
export WINEPREFIX=$derleme/wine
export WINEARCH=win64
export WINEDEBUG=-all
# A crash must not open the debugger's dialog and hang; no Mono or Gecko set-up.
export WINEDLLOVERRIDES="winedbg.exe=d;mscoree=d;mshtml=d"
bitir() {
  timeout 10 wineserver -k >/dev/null 2>&1
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$gecici"
}
trap bitir EXIT

# Xvfb picks a free display itself: others may be in use.
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp -noreset 5>"$gecici/ekran" 2>/dev/null &
xvfb_pid=$!
for ((i = 0; i < 200; i++)); do [ -s "$gecici/ekran" ] && break; sleep 0.05; done
[ -s "$gecici/ekran" ] || { echo "win32: Xvfb did not start"; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$gecici/ekran")"

rm -rf "$WINEPREFIX"
timeout 120 wineboot -i >/dev/null 2>&1 || { echo "win32: wineboot failed"; exit 1; }
timeout 30 wine reg add 'HKCU\Software\Wine' /v Version /d win10 /f >/dev/null 2>&1 ||
  { echo "win32: could not set the Windows version"; exit 1; }
# Every program built for Windows here imports only what Windows brings.
cmake -DIKILILER="$derleme" -DSISTEM="$WINEPREFIX/drive_c/windows/system32" \
  -P "$kok/cmake/dll_denetimi.cmake" || exit 1
# One server for every test program, so none pays for its start.
wineserver -p </dev/null >/dev/null 2>&1 &

# A fresh prefix under load sometimes ignores the first test's pointer moves; a
# second failure of the same suite still fails the stage, and the log names every rerun.
cd "$derleme" && "$kok/scripts/ctest_tekrar.sh" --output-on-failure
