#!/usr/bin/env bash
# Builds the fuzz targets of the settings reader, the language file reader, the
# text formatter, the direct PNG reader, the PDF's chunk check, the HTML and DOCX
# escapers and the single-instance channel's receiver with clang and libFuzzer
# (AddressSanitizer, UBSan) in a build folder of their own, and runs each over its
# seeds, then from them for a bounded time. Every fault a run finds is mended and its input added to the seeds. A target
# that finds a fault leaves the input beside its corpus and fails the run.
#   bench/kabuk/bulanik/bulanik.sh [seconds per target, default 60]
set -u
kok=$(cd "$(dirname "$0")/../../.." && pwd)
sure=${1:-60}
dizin=${VANTIK_DERLEME:-$kok/build}/bulanik
cmake -S "$kok" -B "$dizin" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVANTIK_BULANIK=ON -DVANTIK_WERROR=ON \
  -DVANTIK_TESTS=OFF -DVANTIK_BENCH=OFF >/dev/null || exit 1
hedefler=(ayarlar dil_dosyasi doldur png_okuyucu pdf_denetimi html_kacisi docx_metni kanal_iletisi)
cmake --build "$dizin" --parallel "${VANTIK_IS:-$(nproc)}" --target "${hedefler[@]/#/bulanik_}" || exit 1

sonuc=0
for hedef in "${hedefler[@]}"; do
  derlem=$dizin/$hedef.derlem
  mkdir -p "$derlem"
  cp -n "$kok"/bench/kabuk/bulanik/tohumlar/$hedef/* "$derlem/"
  # The seeds first, each once: every fault found before is among them, so one
  # coming back fails here whatever the random run finds.
  if ! "$dizin/bulanik_$hedef" -runs=0 "$kok"/bench/kabuk/bulanik/tohumlar/$hedef/* >/dev/null 2>&1; then
    echo "bulanik: $hedef FAILED on its seeds"
    "$dizin/bulanik_$hedef" "$kok"/bench/kabuk/bulanik/tohumlar/$hedef/* 2>&1 | tail -20
    sonuc=1
    continue
  fi
  echo "--- bulanik: $hedef ($sure s)"
  # Inputs as long as the largest seed (the language file): cut short, it never
  # parses. The log keeps the start, the end and any fault, not every input found.
  "$dizin/bulanik_$hedef" -max_total_time="$sure" -max_len=8192 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$dizin/$hedef-" "$derlem" 2>&1 | grep -vE '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse) |^[[:space:]]+NEW_FUNC'
  if [ "${PIPESTATUS[0]}" -eq 0 ]; then
    echo "bulanik: $hedef passed"
  else
    echo "bulanik: $hedef FAILED"
    sonuc=1
  fi
done
exit $sonuc
