#!/usr/bin/env bash
# Drives the built game in a real X window (a private Xvfb server, through xshot) along the
# player's road and saves a screenshot of each screen:
#   1. logos, menu, "new investigation", a new player, the first-case letter, the case's
#      introduction, the crime scene with its first tip, the case file and its pages, a suspect's
#      dialog, the warrant screen with a charge, leaving the location for the city map, the
#      options in a case, back to the menu with the case kept, quitting;
#   2. started again: "continue case" to the city map, the options and the case file there, back
#      to the menu, the options from the menu, a classic game at each difficulty, changing the
#      player, quitting.
# The script clicks blind at the places where the widgets stand; what depends on the case drawn
# (the tiles, the map's markers, who is guilty) it cannot see, so it does not clear boards or
# play the mini-games: the road test (tests/game/road) plays those and keeps a frame of each.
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
shot 08_case_intro
click 400 535
wait 3
shot 09_first_tip
# SHOW TUTORIALS unticked, then Ok: no more tips on this road
click 166 176
click 113 178
wait 1.5
shot 10_crime_scene
# a few tiles of the top row; the free ones go into the evidence bag
click 242 155
wait 0.6
click 552 155
wait 0.6
click 180 200
wait 0.6
click 620 245
wait 1
shot 11_tiles_clicked
# the case file and its pages
click 32 572
wait 1.5
shot 12_case_file
click 305 67
wait 1
shot 13_case_file_clues
click 604 66
wait 1
shot 14_case_file_suspects
click 365 185
wait 1
shot 15_suspect_dialog
click 400 397
wait 1
# the warrant screen: the first perpetrator, the first suspect, issue, yes
click 305 520
wait 1.5
shot 16_warrant
click 170 90
wait 0.3
click 400 410
wait 0.3
click 462 563
wait 1
shot 17_warrant_question
click 350 325
wait 4
shot 18_warrant_outcome
# its Ok stands lower or higher with the length of the text
click 400 352
wait 0.3
click 400 332
wait 1
click 650 563
wait 1.5
shot 19_case_file_after_warrant
click 148 520
wait 1.5
# the map button: leaving a board with tiles on it asks first
click 193 572
wait 1
shot 20_leave_location_question
click 350 338
wait 2
shot 21_city_map
click 348 28
wait 1.5
shot 22_options_in_a_case
click 501 325
wait 1
shot 23_leave_case_question
click 350 345
wait 2.5
shot 24_menu_case_kept
alive
click 626 552
wait 2
EOF
run "a new player into the first case" "$first"

second=$(mktemp -p "$home")
printf "$logos" 29_logos_again >"$second"
cat >>"$second" <<'EOF'
shot 30_menu_greeting
# continue case: the game loads and the case comes back on its map
click 626 404
wait 8
shot 31_case_continued
click 348 28
wait 1.5
shot 32_options_on_the_map
click 501 391
wait 1.5
click 32 572
wait 1.5
shot 33_case_file_on_the_map
click 148 520
wait 1.5
click 348 28
wait 1.5
click 501 325
wait 1
click 350 345
wait 2.5
shot 34_back_at_menu
# the options from the menu, muted and unmuted
click 626 478
wait 1.5
shot 35_options
click 294 305
wait 0.5
shot 36_options_muted
click 294 305
wait 0.3
click 501 391
wait 1.5
# classic game at each difficulty, left through its options
click 626 441
wait 2
shot 37_classic_difficulty
click 400 267
wait 4
shot 38_classic_easy
click 348 28
wait 1.5
shot 39_options_in_classic
click 501 325
wait 2
click 626 441
wait 2
click 400 302
wait 4
shot 40_classic_medium
click 348 28
wait 1.5
click 501 325
wait 2
click 626 441
wait 2
click 400 337
wait 4
shot 41_classic_hard
click 348 28
wait 1.5
click 501 325
wait 2
shot 42_back_from_classic
click 626 515
wait 1.5
shot 43_change_player
click 459 514
wait 1.5
alive
click 626 552
wait 2
EOF
run "the player again: continue case, options, classic at each difficulty, change player, quit" "$second"
echo "screenshots in $out"
