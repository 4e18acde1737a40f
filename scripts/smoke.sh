#!/usr/bin/env bash
# The built game in a real X window on a private Xvfb server: started, through the logos to the
# menu, into a classic game whose screen must not be black, back to the menu and quit, with exit
# code 0. Skipped, with a line that says so, when Xvfb or the tools to drive it are missing.
#   scripts/smoke.sh [GAME]          (default build/release/pellorin; screenshots in build/smoke)
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/release/pellorin}
for tool in Xvfb xdotool import convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "== smoke: $tool is not installed; the real-window smoke test is skipped"
    exit 0
  fi
done
[ -x "$game" ] || { echo "smoke: $game is not built" >&2; exit 1; }
out=build/smoke
rm -rf "$out"
mkdir -p "$out"
home=$(mktemp -d)
display=
xvfb=
gamepid=
cleanup() {
  [ -n "$gamepid" ] && kill "$gamepid" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT
fail() {
  echo "smoke: $*" >&2
  [ -f "$out/game.log" ] && tail -n 20 "$out/game.log" >&2
  exit 1
}

# A display number no other server holds.
for n in $(seq 71 99); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=:$n; break; fi
done
[ -n "$display" ] || fail "no free display number"
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not start"

echo "== smoke: the game in a real window on $display"
env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
  "$game" >"$out/game.log" 2>&1 &
gamepid=$!
alive() { kill -0 "$gamepid" 2>/dev/null || fail "the game ended early ($1)"; }
click() { xdotool mousemove "$1" "$2" click 1; }
shot() { import -window root "$out/$1.png"; }
# Mean and spread of the screen's grey levels, 0 to 1.
looks() { convert "$out/$1.png" -colorspace Gray -format '%[fx:mean] %[fx:standard_deviation]' info:; }
not_black() {
  read -r mean spread <<<"$(looks "$1")"
  awk -v m="$mean" -v s="$spread" 'BEGIN { exit !(m > 0.03 && s > 0.02) }' ||
    fail "the $1 screen is black or blank (mean $mean, spread $spread); see $out/$1.png"
}

# The logos give way to clicks; the menu's art loads behind them.
sleep 9; alive "logos"; click 400 300
sleep 3; click 400 300
sleep 5; alive "menu"; shot menu; not_black menu
# classic game, easy
click 626 441; sleep 8; alive "classic game"
click 400 267; sleep 4; alive "classic board"
shot classic; not_black classic
# options, main menu, quit
click 348 28; sleep 1.5
click 501 325; sleep 2
shot back_at_menu; not_black back_at_menu
click 626 552
for _ in $(seq 100); do kill -0 "$gamepid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$gamepid" 2>/dev/null; then fail "the game did not quit from the menu"; fi
status=0
wait "$gamepid" || status=$?
gamepid=
[ "$status" -eq 0 ] || fail "the game quit with exit code $status"
echo "== smoke: menu, classic game and quit in a real window: passed (screenshots in $out)"
