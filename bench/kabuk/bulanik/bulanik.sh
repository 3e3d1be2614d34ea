#!/usr/bin/env bash
# Builds the fuzz targets of the settings reader, the language file reader and the
# text formatter with clang and libFuzzer (AddressSanitizer, UBSan) and runs each.
#   bench/kabuk/bulanik/bulanik.sh [seconds per target, default 60]
set -eu
kok=$(cd "$(dirname "$0")/../../.." && pwd)
sure=${1:-60}
cikti=${VANTIK_DERLEME:-$kok/build}/bulanik
mkdir -p "$cikti"
kaynaklar=("$kok/korvane/ayarlar.cpp" "$kok/korvane/ceviri.cpp" "$kok/korvane/gunluk.cpp" "$kok/korvane/yollar.cpp")
for hedef in ayarlar dil_dosyasi doldur; do
  clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -I"$kok" \
    $(pkg-config --cflags Qt6Core) "$kok/bench/kabuk/bulanik/$hedef.cpp" "${kaynaklar[@]}" \
    $(pkg-config --libs Qt6Core) -o "$cikti/$hedef"
  mkdir -p "$cikti/$hedef.derlem"
  cp -n "$kok"/bench/kabuk/bulanik/tohumlar/$hedef/* "$cikti/$hedef.derlem/" 2>/dev/null || true
  echo "=== $hedef ($sure s)"
  "$cikti/$hedef" -max_total_time="$sure" -max_len=4096 -artifact_prefix="$cikti/$hedef-" \
    "$cikti/$hedef.derlem"
done
