#!/usr/bin/env bash
# Plays the checkpoint yard headless (Ridaz runs through the lantern checkpoint, into the thorn
# bush, then over it and into the pit; tests/replays/checkpoint_yard.txt) and writes screenshots:
# the lantern lighting up with its glitter as Ridaz passes, the lantern lit and the hearts one
# fewer after the thorns, and both characters back at the lantern after the fall with two hearts
# fewer. Then it plays level 1's replay to the lantern before the ravine, lit as the rabbit passes.
# Usage: tools/levels/checkpoint_shots.sh [GAME_EXE] [OUT_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
game=${1:-$root/build/release/quillwick}
out=${2:-$root/build/checkpoint-shots}
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/Data/Settings"
ln -s "$root/game/Art Assets" "$scratch/Art Assets"
ln -s "$root/game/Sound Assets" "$scratch/Sound Assets"
printf '<Levels>\n  <Level name="checkpoint_yard" order="1" globalAmbient="0.3" bgMusic="Level1BGM"/>\n</Levels>\n' \
  > "$scratch/Data/Settings/LevelSetting.xml"
cp "$root/tests/fixtures/levels/checkpoint_yard.xml" "$scratch/Data/"
"$game" --headless --data "$scratch" --level 1 --seed 1 --fixed-step 0.0166667 --no-draw \
  --input "$root/tests/replays/checkpoint_yard.txt" --frames 450 \
  --screenshot-at "95:$out/checkpoint-lit.png" --screenshot-at "170:$out/checkpoint-thorns.png" \
  --screenshot-at "445:$out/checkpoint-back.png" >/dev/null
level=$(mktemp -d)
trap 'rm -rf "$scratch" "$level"' EXIT
cp -r "$root/game/Data" "$level/Data"
rm -f "$level/Data/data.dat"
ln -s "$root/game/Art Assets" "$level/Art Assets"
ln -s "$root/game/Sound Assets" "$level/Sound Assets"
"$game" --headless --data "$level" --level 1 --seed 1 --fixed-step 0.0166667 --no-draw \
  --input "$root/tests/replays/level1.txt" --frames 673 --screenshot-at "672:$out/checkpoint-level1.png" >/dev/null
echo "Screenshots written to $out: checkpoint-lit.png checkpoint-thorns.png checkpoint-back.png checkpoint-level1.png"
