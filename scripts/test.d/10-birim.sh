# Unit tests on Qt's offscreen platform.
set -u
cd "$VANTIK_DERLEME" && ctest --output-on-failure -LE ekran -j "$(nproc)"
