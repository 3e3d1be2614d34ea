# Unit tests on Qt's offscreen platform. Every program here is ours: a suite runs
# once, and a failure fails the stage.
set -u
cd "$VANTIK_DERLEME" && ctest --output-on-failure -LE ekran -j "$(nproc)"
