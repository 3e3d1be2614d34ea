#!/usr/bin/env bash
# Runs ctest with the given arguments and a failed suite once more, for the stages
# whose programs are not all ours (real X clients, Wine). Names every suite that
# needed the second run, so a flake shows in the log instead of hiding.
#   scripts/ctest_tekrar.sh [ctest arguments ...]
set -u
cikti=$(mktemp)
trap 'rm -f "$cikti"' EXIT
ctest --repeat until-pass:2 "$@" 2>&1 | tee "$cikti"
sonuc=${PIPESTATUS[0]}
# ctest prefixes a suite's first result with "i/n"; a second run's has no prefix.
sed -nE 's/^ +Test +#[0-9]+: ([^ ]+) [ .]*([^ ]+).*$/\1 \2/p' "$cikti" |
  while read -r ad durum; do echo "rerun: $ad failed once; its second run: $durum"; done
exit "$sonuc"
