# The libFuzzer targets (bench/kabuk/bulanik), built with clang in a folder of
# their own and each run for a short bounded time.
set -u
kok=${VANTIK_KOK:-$(cd "$(dirname "$0")/../.." && pwd)}
exec "$kok/bench/kabuk/bulanik/bulanik.sh" "${VANTIK_BULANIK_SURESI:-20}"
