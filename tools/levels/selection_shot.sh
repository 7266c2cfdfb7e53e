#!/usr/bin/env bash
# A screenshot of the level selection with every level of the list finished, so all nine tiles
# show their levels: a scratch copy of the game folder whose progress file holds every level,
# level 1 started headless and L pressed.
#   tools/levels/selection_shot.sh [OUT_PNG] [GAME_EXE]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/build/selection.png}
game=${2:-$root/build/release/quillwick}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$root/game" "$scratch/"
{
  echo "GSLevel 0"
  grep -o 'name="level[0-9]*"' "$root/game/Data/Settings/LevelSetting.xml" | sed 's/name="\(.*\)"/\1 1/'
} > "$scratch/game/Data/data.dat"
printf '5 key L down\n6 key L up\n' > "$scratch/input.txt"
mkdir -p "$(dirname "$out")"
XDG_DATA_HOME="$scratch/home" "$game" --data "$scratch/game" --headless --fixed-step 0.05 --level 1 \
  --input "$scratch/input.txt" --frames 40 --screenshot-at "30:$out" >/dev/null
echo "$out"
