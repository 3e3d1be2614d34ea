#!/usr/bin/env bash
# Runs one Windows test program under Wine, bounded in time. The prefix, display
# and Wine settings come from scripts/test.d/40-win32.sh.
exec timeout -k 5 "${VANTIK_WINE_SURESI:-60}" wine "$@"
