#!/usr/bin/env bash
# Plays the carry yard headless: Ridaz lifts the crate beside it, carries it to the right and
# throws it; then, in a second run, lifts the rabbit and throws it onto the high ledge. Writes a
# screenshot of each moment.
# Usage: tools/levels/carry_shots.sh [GAME_EXE] [OUT_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
game=${1:-$root/build/release/quillwick}
out=${2:-$root/build/carry-shots}
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$root/game/." "$scratch/"   # the run writes its progress file into a copy, not the checkout
cp "$root/tests/fixtures/levels/carry_yard.xml" "$scratch/Data/"
cat > "$scratch/Data/Settings/LevelSetting.xml" <<'LEVELS'
<Levels>
  <Level name="carry_yard" order="1" globalAmbient="0.3" bgMusic="Level1BGM"/>
</Levels>
LEVELS
printf '%s\n' "30 key N down" "32 key N up" "80 key D down" "110 key D up" "112 key N down" "114 key N up" \
  > "$scratch/crate.txt"
printf '%s\n' "20 key A down" "34 key A up" "50 key N down" "52 key N up" "110 key N down" "112 key N up" \
  > "$scratch/rabbit.txt"
"$game" --headless --data "$scratch" --level 1 --seed 1 --fixed-step 0.0166667 --no-draw \
  --input "$scratch/crate.txt" --frames 131 \
  --screenshot-at "35:$out/lift.png" --screenshot-at "100:$out/carry.png" \
  --screenshot-at "128:$out/throw.png" >/dev/null
"$game" --headless --data "$scratch" --level 1 --seed 1 --fixed-step 0.0166667 --no-draw \
  --input "$scratch/rabbit.txt" --frames 201 \
  --screenshot-at "90:$out/rabbit-held.png" --screenshot-at "140:$out/rabbit-thrown.png" \
  --screenshot-at "200:$out/rabbit-on-ledge.png" >/dev/null
echo "Screenshots written to $out: lift.png carry.png throw.png rabbit-held.png rabbit-thrown.png rabbit-on-ledge.png"
