# Tests that need a real X display, inside the private session.
set -u
cd "$VANTIK_DERLEME" || exit 1
ctest -N -L ekran | grep -q 'Total Tests: [1-9]' || { echo "no display tests"; exit 0; }
# Real X clients under a loaded machine can miss a deadline once; a second
# failure of the same suite still fails the stage, and the log names every rerun.
"$VANTIK_KOK/tests/oturum.sh" "$VANTIK_KOK/scripts/ctest_tekrar.sh" --output-on-failure -L ekran
