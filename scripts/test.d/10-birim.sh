# Unit tests on Qt's offscreen platform. A suite that fails once is run again, as
# in the display stage (the export dialog's cancel-then-retry case misses its
# modal file dialog now and then on a loaded machine); a second failure fails.
set -u
cd "$VANTIK_DERLEME" && ctest --output-on-failure -LE ekran -j "$(nproc)" --repeat until-pass:2
