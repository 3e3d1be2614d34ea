# Tests that need a real X display, inside the private session.
set -u
cd "$VANTIK_DERLEME" || exit 1
ctest -N -L ekran | grep -q 'Total Tests: [1-9]' || { echo "no display tests"; exit 0; }
"$VANTIK_KOK/tests/oturum.sh" ctest --output-on-failure -L ekran
