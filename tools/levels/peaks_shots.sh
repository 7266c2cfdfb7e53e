#!/usr/bin/env bash
# Plays the snowy peaks' levels (7 to 9) by their replays headless and writes two screenshots of
# each: its start and its hardest moment.
# Usage: tools/levels/peaks_shots.sh [LEVEL ...] (default: 7 8 9); GAME and OUT in the
# environment override the game (build/release/quillwick) and the folder (build/peaks-shots).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
game=${GAME:-$root/build/release/quillwick}
out=${OUT:-$root/build/peaks-shots}
levels=("$@")
[ ${#levels[@]} -eq 0 ] && levels=(7 8 9)
mkdir -p "$out"
# level: the start's pass, the hardest moments' passes (the first written as levelN-hardest.png,
# the others as levelN-hardest-2.png, -3 ...) and what they show
declare -A start=([7]=120 [8]=120 [9]=120)
declare -A hard=([7]=1200 [8]=408 [9]="1500 4495 5800 8915")
declare -A what=([7]="Ridaz floating over the pit at the end of the high ice" [8]="Ridaz behind the rock, the first turret's arrow flying at it" [9]="Ridaz behind the summit rock with the camera drawn back, the turret's arrow flying at it; the rabbit thrown up to the switch's ledge; Ridaz carrying the stunned squirrel to the gorge; Ridaz sprung off the rabbit up the last shelf")
for n in "${levels[@]}"; do
  [ -f "$root/tests/replays/level$n.txt" ] || { echo "no replay for level $n" >&2; continue; }
  scratch=$(mktemp -d)
  cp -r "$root/game/." "$scratch/"   # the run writes its progress file into a copy, not the checkout
  shots=(--screenshot-at "${start[$n]}:$out/level$n-start.png")
  names="$out/level$n-start.png"
  last=0 i=1
  for pass in ${hard[$n]}; do
    file="$out/level$n-hardest.png"
    [ $i -gt 1 ] && file="$out/level$n-hardest-$i.png"
    shots+=(--screenshot-at "$pass:$file")
    names="$names, $file"
    [ "$pass" -gt "$last" ] && last=$pass
    i=$((i + 1))
  done
  "$game" --headless --data "$scratch" --level "$n" --seed 1 --fixed-step 0.0166667 --no-draw \
    --input "$root/tests/replays/level$n.txt" --frames $((last + 2)) "${shots[@]}" >/dev/null
  rm -rf "$scratch"
  echo "level $n: $names (${what[$n]})"
done
