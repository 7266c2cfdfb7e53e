#!/usr/bin/env bash
# Screenshots of the story screens in play, written to OUT_FOLDER (default build/story_shots):
# a new game from the main menu (tests/replays/new_game.txt) gives story pages 1, 8 and 13, the
# level selection with level 1's tile under the mouse, and level 1 entered by its tile; the last
# level ended with F7 gives ending pages 1 and 7 and the game-complete picture.
#   tools/art/story_shots.sh [OUT_FOLDER] [GAME_EXE]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(mkdir -p "${1:-$root/build/story_shots}" && cd "${1:-$root/build/story_shots}" && pwd)
game=${2:-$root/build/release/quillwick}
shots=()
for shot in 85:story_1 155:story_8 205:story_13 240:selection 265:level_1; do
  shots+=(--screenshot-at "${shot%%:*}:$out/${shot##*:}.png")
done
"$game" --headless --fixed-step 0.05 --no-draw --frames 270 --input "$root/tests/replays/new_game.txt" \
  "${shots[@]}" >/dev/null
script="$out/ending_script.txt"
{
  echo "3 key F7 down"
  echo "4 key F7 up"
  for i in $(seq 0 9); do
    echo "$((20 + i * 10)) key SPACE down"
    echo "$((21 + i * 10)) key SPACE up"
  done
} > "$script"
# F7 in the last level of the list ends the game
last=$(grep -c '<Level ' "$root/game/Data/Settings/LevelSetting.xml")
"$game" --headless --level "$last" --fixed-step 0.05 --no-draw --frames 130 --input "$script" \
  --screenshot-at "15:$out/ending_1.png" --screenshot-at "75:$out/ending_7.png" \
  --screenshot-at "125:$out/complete.png" >/dev/null
ls "$out"/*.png
