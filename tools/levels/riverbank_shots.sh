#!/usr/bin/env bash
# Plays the riverbank levels' replays headless and writes screenshots of each at its start and
# at its hardest moments. Usage: tools/levels/riverbank_shots.sh [GAME_EXE] [OUT_FOLDER]
# Level 4: the start, the squirrel stomped (Ridaz bouncing off it), Ridaz on the first crystal
# slab of the ford, and Ridaz riding the disc up to the high bank.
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
echo "Screenshots written to $out: level4-start.png level4-squirrel.png level4-throw.png level4-ford.png level4-disc.png level4-door.png"
