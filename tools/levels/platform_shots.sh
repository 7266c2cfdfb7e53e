#!/usr/bin/env bash
# Plays the platform yard's replay headless and writes a screenshot of each platform at work:
# Ridaz riding the raft over the gap, riding the disc up towards the ledge, the crystal slab away
# and then crossed while it is there, the cracked slab dropping with Ridaz on it, the slide
# on the ice after the run key is let go, and the mushroom switch that sets a second raft going
# with the ride on it.
# Usage: tools/levels/platform_shots.sh [GAME_EXE] [OUT_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
game=${1:-$root/build/release/quillwick}
out=${2:-$root/build/platform-shots}
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$root/game/." "$scratch/"   # the run writes its progress file into a copy, not the checkout
cp "$root/tests/fixtures/levels/platform_yard.xml" "$scratch/Data/"
printf '<Levels>\n  <Level name="platform_yard" order="1" globalAmbient="0.3" bgMusic="Level1BGM"/>\n</Levels>\n' \
  > "$scratch/Data/Settings/LevelSetting.xml"
shots=(400:raft 930:disc 1030:ledge 1250:crystal-away 1350:crystal-crossed 1612:slab-drop 1960:ice-slide
       2225:switch 2420:switched-raft)
args=()
for shot in "${shots[@]}"; do args+=(--screenshot-at "${shot%%:*}:$out/${shot#*:}.png"); done
"$game" --headless --data "$scratch" --level 1 --seed 1 --fixed-step 0.0166667 --no-draw \
  --input "$root/tests/replays/platform_yard.txt" --frames 2430 "${args[@]}" >/dev/null
echo "Screenshots written to $out: raft.png disc.png ledge.png crystal-away.png crystal-crossed.png slab-drop.png ice-slide.png switch.png switched-raft.png"
