#!/usr/bin/env bash
# Plays the main menu's walk-through (tests/replays/main_menu.txt) headless and writes a screenshot
# of each of its screens into OUT_FOLDER (default build/menu_shots): the logo, the title, the main
# screen with New game hovered, how-to-play page 3, credits page 3, the options after music - and
# effects +, and the quit question.
#   tools/showcase/menu_shots.sh [OUT_FOLDER] [GAME_EXE]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(mkdir -p "${1:-$root/build/menu_shots}" && cd "${1:-$root/build/menu_shots}" && pwd)
game=${2:-$root/build/release/quillwick}
shots=()
for shot in 140:logo 300:title 320:main 368:how_to_play_3 447:credits_3 497:options 517:quit; do
  shots+=(--screenshot-at "${shot%%:*}:$out/${shot##*:}.png")
done
"$game" --headless --fixed-step 0.05 --no-draw --frames 540 --input "$root/tests/replays/main_menu.txt" \
  "${shots[@]}" >/dev/null
ls "$out"/*.png
