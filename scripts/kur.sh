#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, only those missing.
# The lists live in scripts/paketler/*.txt, one package a line.
set -eu
kok=$(cd "$(dirname "$0")/.." && pwd)
eksik=()
while read -r paket; do
  [ -n "$paket" ] || continue
  dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q 'install ok installed' || eksik+=("$paket")
done < <(cat "$kok"/scripts/paketler/*.txt | sed 's/#.*//' | tr -s ' \t' '\n\n' | sort -u)
[ ${#eksik[@]} -eq 0 ] && exit 0
echo "kur: installing ${eksik[*]}"
sudo_komut=()
[ "$(id -u)" -eq 0 ] || sudo_komut=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_komut[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
"${sudo_komut[@]}" apt-get install -y -q -o DPkg::Lock::Timeout=600 --no-install-recommends "${eksik[@]}"
