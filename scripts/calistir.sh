#!/usr/bin/env bash
# Installs what is missing, builds and runs Vantik on the current X display.
set -eu
kok=$(cd "$(dirname "$0")/.." && pwd)
"$kok/scripts/kur.sh"
"$kok/scripts/derle.sh"
exec "${VANTIK_DERLEME:-$kok/build}/vantik" "$@"
