#!/usr/bin/env bash
# Installs what building and running need, builds the program and its installed
# data into build/calistir/ (no tests, no benchmarks) and runs it on the current X
# display. The test command builds in build/ and leaves this folder alone.
set -eu
kok=$(cd "$(dirname "$0")/.." && pwd)
derleme=${VANTIK_DERLEME:-$kok/build}/calistir
"$kok/scripts/kur.sh" calistir
VANTIK_DERLEME=$derleme VANTIK_HEDEFLER=vantik "$kok/scripts/derle.sh" -DVANTIK_TESTS=OFF -DVANTIK_BENCH=OFF
exec "$derleme/vantik" "$@"
