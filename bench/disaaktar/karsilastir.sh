#!/usr/bin/env bash
# Side-by-side figures for the exporters and the step images; see karsilastir.py.
#   bench/disaaktar/karsilastir.sh [--cekirdekler 0,1] [--tekrar 3] [--ekransiz]
exec /usr/bin/python3 "$(dirname "$0")/karsilastir.py" "$@"
