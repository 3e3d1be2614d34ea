#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test
# suite: the stages in scripts/test.d/, in name order. Every stage runs even when
# an earlier one failed; the exit code is non-zero when any failed.
set -u
kok=$(cd "$(dirname "$0")/.." && pwd)
"$kok/scripts/kur.sh" || exit 1
export VANTIK_KOK=$kok
# ccache hits for a clone in any folder (CI clones anew): paths under the source
# are hashed relative to it, and the build folder is not hashed.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$kok} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
export VANTIK_DERLEME=${VANTIK_DERLEME:-$kok/build}
basla=$SECONDS
"$kok/scripts/derle.sh" -DVANTIK_WERROR=ON || exit 1
echo "=== build took $((SECONDS - basla)) s"

gunluk=$(mktemp)
trap 'rm -f "$gunluk"' EXIT
basarisiz_asama=0
for asama in "$kok"/scripts/test.d/*.sh; do
  echo "=== $(basename "$asama")"
  basla=$SECONDS
  if ! bash "$asama" 2>&1 | tee -a "$gunluk"; then :; fi
  [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "=== $(basename "$asama") FAILED"; basarisiz_asama=1; }
  echo "=== $(basename "$asama") took $((SECONDS - basla)) s"
done

# One closing line over every stage's CTest summary.
toplam=0; kalan=0
while read -r _ _ _ bas _ _ _ _ top; do
  toplam=$((toplam + top)); kalan=$((kalan + bas))
done < <(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$gunluk")
echo "all: $((toplam - kalan)) passed, $kalan failed"
[ $basarisiz_asama -eq 0 ] && [ $kalan -eq 0 ]
