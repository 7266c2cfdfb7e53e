#!/usr/bin/env bash
# Plays the HUD yard headless (a quick run through five coins into a red mushroom that costs a
# hit point) with the tests' own build of the game, and writes screenshots of the HUD: the coin
# count during the run, then the Good ribbon with the bonus paid, the heart's count one lower and
# Ridaz blinking (two frames in a row, shown and hidden).
# Usage: tools/levels/hud_shots.sh [TESTBED_EXE] [OUT_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
game=${1:-$root/build/release/tests/qw_testbed_game}
out=${2:-$root/build/hud-shots}
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$root/game/." "$scratch/"
fixtures="$root/tests/fixtures/levels"
printf '<Levels>\n  <Level name="hud_yard" order="1" globalAmbient="0.3" bgMusic="Level1BGM"/>\n</Levels>\n' \
  > "$scratch/Data/Settings/LevelSetting.xml"
{ sed '/<\/Level>/,$d' "$fixtures/hud_yard.xml"; cat "$fixtures/hud_yard_hazard.xml"; echo '</Level>'; } \
  > "$scratch/Data/hud_yard.xml"
printf '20 key D down\n200 key D up\n' > "$scratch/script.txt"
"$game" --headless --data "$scratch" --level 1 --seed 1 --fixed-step 0.0166667 --no-draw \
  --input "$scratch/script.txt" --frames 180 \
  --screenshot-at "80:$out/hud-coins.png" --screenshot-at "175:$out/hud-hit.png" \
  --screenshot-at "176:$out/hud-blink.png" >/dev/null
echo "Screenshots written to $out: hud-coins.png hud-hit.png hud-blink.png"
