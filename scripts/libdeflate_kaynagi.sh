#!/usr/bin/env bash
# Debian has no libdeflate for mingw-w64: the Windows tests build it themselves
# from Debian's source package of the version installed here (libdeflate-dev), so
# their PNG writer deflates exactly as the host's does. Fetched through apt with a
# private list folder (the system's sources, as deb-src), only when missing.
#   scripts/libdeflate_kaynagi.sh FOLDER   -> FOLDER/kaynak holds the sources
set -eu
hedef=${1:?usage: scripts/libdeflate_kaynagi.sh FOLDER}
surum=$(dpkg-query -W -f='${Version}' libdeflate-dev 2>/dev/null) ||
  { echo "libdeflate: libdeflate-dev is not installed (scripts/paketler/disaaktar.txt)" >&2; exit 1; }
if [ -f "$hedef/kaynak/libdeflate.h" ] && [ "$(cat "$hedef/surum" 2>/dev/null)" = "$surum" ]; then
  exit 0
fi
for arac in apt-get dpkg-source; do
  command -v "$arac" >/dev/null || { echo "libdeflate: $arac is missing" >&2; exit 1; }
done
rm -rf "$hedef"
apt_dizini=$(mktemp -d)
trap 'rm -rf "$apt_dizini"' EXIT
mkdir -p "$apt_dizini"/lists/partial "$apt_dizini"/cache/archives/partial "$apt_dizini"/parcalar \
  "$hedef"
# The system's Debian sources, for source packages.
for kaynak in /etc/apt/sources.list.d/*.sources; do
  [ -f "$kaynak" ] || continue
  sed 's/^Types:.*/Types: deb-src/' "$kaynak" >"$apt_dizini/parcalar/$(basename "$kaynak")"
done
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt_dizini/kaynaklar.list"
else
  : >"$apt_dizini/kaynaklar.list"
fi
ayarlar=(-o "Dir::Etc::SourceList=$apt_dizini/kaynaklar.list" -o "Dir::Etc::SourceParts=$apt_dizini/parcalar"
         -o "Dir::State::Lists=$apt_dizini/lists" -o "Dir::Cache=$apt_dizini/cache" -qq)
[ "$(id -u)" -ne 0 ] || ayarlar+=(-o APT::Sandbox::User=root)
apt-get "${ayarlar[@]}" update >/dev/null
(cd "$hedef" && apt-get "${ayarlar[@]}" source --download-only "libdeflate=$surum" >/dev/null)
dsc=$(ls "$hedef"/libdeflate_*.dsc)
# apt checked the files against the signed index; the key that signed the .dsc
# itself is not on this machine, which dpkg-source would only warn about.
dpkg-source -q -x "$dsc" "$hedef/kaynak" >/dev/null 2>&1 ||
  { echo "libdeflate: could not unpack $dsc" >&2; exit 1; }
echo "$surum" >"$hedef/surum"
