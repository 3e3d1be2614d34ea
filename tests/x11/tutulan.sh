#!/usr/bin/env bash
# Records the programs held out of the caption rule's tuning (tutulan.tsv) with the
# real-program suite and prints its figures per program and in total. Not part of
# CI: run it to judge the rule on programs it was not built on.
#   tests/x11/tutulan.sh BUILD_FOLDER [PICTURE_FOLDER]
set -u
kok=$(cd "$(dirname "$0")/../.." && pwd)
derleme=$(cd "${1:?kullanim: $0 DERLEME_DIZINI [RESIM_DIZINI]}" && pwd)
[ $# -gt 1 ] && { mkdir -p "$2"; export VANTIK_GERCEK_DIZINI=$2; }
export VANTIK_KURULUM_DIZINI=$derleme
export VANTIK_GERCEK_TABLO="$kok/tests/x11/tutulan.tsv"
cd "$derleme" && exec "$kok/tests/oturum.sh" "$derleme/testler/test_x11_gercek" program
