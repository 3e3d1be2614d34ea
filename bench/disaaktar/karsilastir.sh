#!/usr/bin/env bash
# Side-by-side figures for the exporters. Run from the worktree after a build:
#   bench/disaaktar/karsilastir.sh [step counts...]   (default: 40 200)
# Screenshots are generated once into $DISAAKTAR_BENCH_DIZINI (default /tmp/disaaktar-bench).
set -eu
kok=$(cd "$(dirname "$0")/../.." && pwd)
derleme=${VANTIK_DERLEME:-$kok/build}
b="$derleme/bench/bench_disaaktar"
py=/usr/bin/python3
dizin=${DISAAKTAR_BENCH_DIZINI:-/tmp/disaaktar-bench}
export QT_QPA_PLATFORM=offscreen VANTIK_KURULUM_DIZINI="$derleme"
sayilar=("$@")
[ ${#sayilar[@]} -gt 0 ] || sayilar=(40 200)
echo "cores: $(nproc)"
for n in "${sayilar[@]}"; do
  d="$dizin/$n"
  "$b" uret "$d" "$n"
  cikti="$d/cikti"
  mkdir -p "$cikti"
  echo "== $n steps"
  "$b" aktar gif "$d" "$cikti/vantik.gif"
  $py "$kok/bench/disaaktar/pillow_gif.py" "$d" "$cikti/pillow.gif" "$cikti/pillow_kareler"
  "$b" aktar docx "$d" "$cikti/vantik.docx"
  $py "$kok/bench/disaaktar/python_docx.py" "$d" "$cikti/python.docx"
  "$b" aktar html "$d" "$cikti/vantik.html"
  "$b" aktar pdf "$d" "$cikti/vantik.pdf"
  if [ "$n" -le 40 ]; then
    "$b" kareler "$d" "$cikti/kareler"
    $py "$kok/bench/disaaktar/psnr.py" "$cikti/vantik.gif" "$cikti/kareler" vantik-gif
    $py "$kok/bench/disaaktar/psnr.py" "$cikti/pillow.gif" "$cikti/pillow_kareler" pillow-gif
    "$b" nicemleme "$d"
    # LibreOffice is too heavy for CI; it checks the DOCX here when installed.
    if command -v soffice >/dev/null; then
      rm -f "$cikti/vantik.pdf.lo" && mkdir -p "$cikti/lo"
      if timeout 300 soffice --headless --convert-to pdf --outdir "$cikti/lo" "$cikti/vantik.docx" \
          >/dev/null 2>&1 && [ -s "$cikti/lo/vantik.pdf" ]; then
        echo "libreoffice docx->pdf: ok, $(pdfinfo "$cikti/lo/vantik.pdf" | grep Pages)"
      else
        echo "libreoffice docx->pdf: FAILED"
      fi
    else
      echo "libreoffice docx->pdf: skipped (soffice not installed)"
    fi
  fi
done
