#!/usr/bin/env bash
# Fills the theme's icon folder from the npm package @fluentui/svg-icons (MIT).
# The package's drawings carry no fill colour; the theme recolours the colour of
# the icon set's source drawings, so each path gets fill="#212121".
#   scripts/tema_simgeleri.sh [package.tgz]   (fetched with `npm pack` when omitted)
set -euo pipefail
SURUM=1.1.343
kok=$(cd "$(dirname "$0")/.." && pwd)
hedef="$kok/korvane/arayuz/zentrova_tema/simgeler"
gecici=$(mktemp -d)
trap 'rm -rf "$gecici"' EXIT

paket=${1:-}
if [ -z "$paket" ]; then
  (cd "$gecici" && npm pack --silent "@fluentui/svg-icons@$SURUM" >/dev/null)
  paket="$gecici/fluentui-svg-icons-$SURUM.tgz"
fi

for simge in play_20_regular pause_20_regular stop_20_filled; do
  tar -xzf "$paket" -C "$gecici" "package/icons/$simge.svg"
  kaynak="$gecici/package/icons/$simge.svg"
  grep -q 'fill=' "$kaynak" && { echo "beklenmeyen fill: $simge" >&2; exit 1; }
  sed 's/<path /<path fill="#212121" /g' "$kaynak" >"$hedef/ic_fluent_$simge.svg"
  # Every path must now carry the colour.
  [ "$(grep -o '<path ' "$kaynak" | wc -l)" -eq "$(grep -o 'fill="#212121"' "$hedef/ic_fluent_$simge.svg" | wc -l)" ]
done
echo "simgeler: $hedef"
