#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, only those missing.
# The lists live in scripts/paketler/*.txt, one package a line:
#   scripts/kur.sh            every list (the test command)
#   scripts/kur.sh calistir   calistir.txt alone: building and running the program
set -eu
kok=$(cd "$(dirname "$0")/.." && pwd)
case ${1:-} in
  "") listeler=("$kok"/scripts/paketler/*.txt) ;;
  calistir) listeler=("$kok/scripts/paketler/calistir.txt") ;;
  *) echo "usage: scripts/kur.sh [calistir]" >&2; exit 2 ;;
esac
eksik=()
while read -r paket; do
  [ -n "$paket" ] || continue
  dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q 'install ok installed' || eksik+=("$paket")
done < <(cat "${listeler[@]}" | sed 's/#.*//' | tr -s ' \t' '\n\n' | sort -u)
[ ${#eksik[@]} -eq 0 ] && exit 0
echo "kur: installing ${eksik[*]}"
sudo_komut=()
[ "$(id -u)" -eq 0 ] || sudo_komut=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_komut[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
"${sudo_komut[@]}" apt-get install -y -q -o DPkg::Lock::Timeout=600 --no-install-recommends "${eksik[@]}"
