#!/usr/bin/env bash
# Drives the built game in a real X window (a private Xvfb server, through xshot) along the
# player's road and saves a screenshot of each screen:
#   1. logos, menu, "new investigation", a new player, the first-case letter, the case;
#   2. started again: the greeting, the options, a classic game with its options, back to the
#      menu, changing the player, quitting.
# The player's settings and saves live in a fresh folder, so the first run meets a new game.
#
#   scripts/road.sh [OUTDIR]          (default build/road-shots; the game: build/release/pellorin)
#
# XSHOT names the xshot tool when it is not at ../shared/tools/xshot or /work/shared/tools/xshot.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/road-shots}
game=${PELLORIN_GAME:-build/release/pellorin}
xshot=${XSHOT:-}
if [ -z "$xshot" ]; then
  for candidate in ../shared/tools/xshot /work/shared/tools/xshot; do
    if [ -x "$candidate" ]; then xshot=$candidate; break; fi
  done
fi
[ -n "$xshot" ] || { echo "road.sh: xshot not found (set XSHOT)" >&2; exit 2; }
[ -x "$game" ] || { echo "road.sh: $game is not built (cmake --build build/release)" >&2; exit 2; }

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$out"
run() { # run NAME SCRIPT: one start of the game
  local name=$1 script=$2
  echo "== $name"
  "$xshot" "$out" "$script" -- env XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" "$game"
}

# The logos; a click skips the publisher's and the developer's.
logos='
wait 3
shot %s
wait 6
click 400 300
wait 3
click 400 300
wait 4
'

first=$(mktemp -p "$home")
printf "$logos" 01_logos >"$first"
cat >>"$first" <<'EOF'
shot 02_menu
# new investigation: no player yet, so the profiles come first
click 626 367
wait 1.5
shot 03_profiles
click 400 484
wait 1.5
type Ada Moss
wait 0.5
shot 04_new_profile
click 350 414
wait 1.5
shot 05_profile_created
# Close: on to the investigation, the game loading over the fading menu
click 459 514
wait 0.3
shot 06_loading
wait 8
shot 07_first_case_letter
click 732 574
wait 2
shot 08_case_started
alive
EOF
run "a new player into the first case" "$first"

second=$(mktemp -p "$home")
printf "$logos" 19_logos_again >"$second"
cat >>"$second" <<'EOF'
shot 20_menu_greeting
click 626 478
wait 1.5
shot 21_options
click 501 391
wait 1.5
# classic game, easy
click 626 441
wait 8
shot 22_classic_difficulty
click 400 267
wait 4
shot 23_classic_dealt
click 348 28
wait 1.5
shot 24_options_in_play
# MAIN MENU: a classic game goes back at once
click 501 325
wait 2
shot 25_back_at_menu
click 626 515
wait 1.5
shot 26_change_player
click 459 514
wait 1.5
alive
click 626 552
wait 2
EOF
run "the player again: options, classic, change player, quit" "$second"
echo "screenshots in $out"
