#!/usr/bin/env bash
# Plays the riverbank levels' replays headless and writes screenshots of each at its start and
# at its hardest moments. Usage: tools/levels/riverbank_shots.sh [GAME_EXE] [OUT_FOLDER]
# Level 4: the start, the squirrel stomped (Ridaz bouncing off it), Ridaz on the first crystal
# slab of the ford, and Ridaz riding the disc up to the high bank. Level 5: the start, Bramble
# talking, the rabbit pushing the first block, on the weir, pushing the second block, and Ridaz
# climbing it. Level 6: the start, over the falls' cracked slabs, the rabbit on the fallen slabs,
# Ridaz floating over the brambles, the rabbit's double jump over them, the squirrel stomped on
# its island and thrown towards the pool, and Ridaz on the pool's slab.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
game=${1:-$root/build/release/quillwick}
out=${2:-$root/build/riverbank-shots}
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$root/game/." "$scratch/"   # the run writes its progress file into a copy, not the checkout
shots() { # level, then pass:name pairs
  local level=$1 args=() last=0
  shift
  for shot in "$@"; do
    args+=(--screenshot-at "${shot%%:*}:$out/level$level-${shot#*:}.png")
    ((${shot%%:*} > last)) && last=${shot%%:*}
  done
  "$game" --headless --data "$scratch" --level "$level" --seed 1 --fixed-step 0.0166667 --no-draw \
    --input "$root/tests/replays/level$level.txt" --frames $((last + 1)) "${args[@]}" >/dev/null
}
shots 4 60:start 230:squirrel 380:throw 850:ford 2100:disc 4650:door
shots 5 60:start 300:dwarf 640:push 1160:weir 1700:push2 3030:climb
shots 6 60:start 430:falls 2104:fallen 790:float 2470:bed 1108:squirrel 1320:throw 1496:pool
echo "Screenshots written to $out: level4-{start,squirrel,throw,ford,disc,door}.png level5-{start,dwarf,push,weir,push2,climb}.png level6-{start,falls,fallen,float,bed,squirrel,throw,pool}.png"
