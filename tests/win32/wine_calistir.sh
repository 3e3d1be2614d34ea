#!/usr/bin/env bash
# Runs one Windows test program under Wine, bounded in time. The prefix, display
# and Wine settings come from scripts/test.d/40-win32.sh.
# Wine's helpers (services.exe, winedevice, rpcss) outlive the program and keep
# every descriptor it was given: handed ctest's pipe, they would hold ctest until
# they end. Their output goes to a file instead, shown once the program has ended.
cikti=$(mktemp)
timeout -k 5 "${VANTIK_WINE_SURESI:-60}" wine "$@" </dev/null >"$cikti" 2>&1
sonuc=$?
cat "$cikti"
rm -f "$cikti"
exit $sonuc
