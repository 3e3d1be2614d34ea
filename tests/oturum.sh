#!/usr/bin/env bash
# Runs a command inside a private desktop session: Xvfb on a free display, a D-Bus
# session bus of its own, the AT-SPI bus and openbox. Everything it started is
# ended when the command ends, whatever its result; the command's exit code is kept.
#   tests/oturum.sh [--boyut 1920x1080x24] komut [arg...]
set -u
boyut=1920x1080x24
if [ "${1:-}" = "--boyut" ]; then boyut=$2; shift 2; fi
[ $# -gt 0 ] || { echo "kullanim: $0 [--boyut WxHxD] komut [arg...]" >&2; exit 2; }

gecici=$(mktemp -d)
pidler=()
temizle() {
  local p
  for ((i=${#pidler[@]}-1; i>=0; i--)); do
    p=${pidler[$i]}
    kill -TERM "$p" 2>/dev/null
  done
  sleep 0.2
  for p in "${pidler[@]}"; do kill -KILL "$p" 2>/dev/null; done
  [ -n "${DBUS_SESSION_BUS_PID:-}" ] && kill -KILL "$DBUS_SESSION_BUS_PID" 2>/dev/null
  rm -rf "$gecici"
}
trap temizle EXIT
trap 'exit 130' INT TERM

bekle_dosya() {  # bekle_dosya dosya saniye
  local i
  for ((i = 0; i < $2 * 20; i++)); do
    [ -s "$1" ] && return 0
    sleep 0.05
  done
  return 1
}

# A runtime folder of our own (Qt and D-Bus want one, private to the user).
export XDG_RUNTIME_DIR="$gecici/calisma"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Xvfb picks a free display itself (-displayfd): others may be in use.
Xvfb -displayfd 5 -screen 0 "$boyut" -nolisten tcp -noreset 5>"$gecici/ekran" 2>"$gecici/xvfb.log" &
pidler+=($!)
bekle_dosya "$gecici/ekran" 20 || { echo "oturum: Xvfb baslamadi" >&2; cat "$gecici/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$gecici/ekran")"
unset WAYLAND_DISPLAY

# A session bus of our own, so no stray bus outlives the tests.
dbus-daemon --session --nofork --nopidfile --print-address=6 6>"$gecici/dbus" 2>/dev/null &
pidler+=($!)
bekle_dosya "$gecici/dbus" 10 || { echo "oturum: dbus-daemon baslamadi" >&2; exit 1; }
export DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$gecici/dbus")"

# The accessibility bus, enabled before any program starts.
for baslatici in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  if [ -x "$baslatici" ]; then
    "$baslatici" --launch-immediately >/dev/null 2>&1 &
    pidler+=($!)
    break
  fi
done
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export NO_AT_BRIDGE=0
for ((i = 0; i < 100; i++)); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null 2>&1 && break
  sleep 0.05
done

# A window manager: without one, clicks do not move focus and nothing is active.
openbox --sm-disable >/dev/null 2>&1 &
pidler+=($!)
for ((i = 0; i < 200; i++)); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

"$@"
exit $?
