#!/usr/bin/env bash
# Plays a level's replay headless and writes screenshots of its start and its hardest moments.
# Usage: tools/levels/level_shots.sh LEVEL [GAME_EXE] [OUT_FOLDER]
#   level 2: the start, Ridaz jumping up the bank off the crate, the rabbit thrown to the ledge,
#            Ridaz floating over the arc of coins
#   level 3: the start, Ridaz riding the first raft, the rabbit thrown up to the ledge switch,
#            Ridaz hopping from raft to raft over the widest ravine
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
level=${1:?usage: level_shots.sh LEVEL [GAME_EXE] [OUT_FOLDER]}
game=${2:-$root/build/release/quillwick}
out=${3:-$root/build/level-shots}
case "$level" in
  2) shots="90:start 628:crate-step 1418:rabbit-thrown 1660:float" ;;
  3) shots="90:start 520:first-raft 1600:rabbit-thrown 2655:twin-rafts-hop" ;;
  *) echo "no shots listed for level $level" >&2; exit 1 ;;
esac
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$root/game/." "$scratch/"   # the run writes its progress file into a copy, not the checkout
args=() last=0 names=()
for shot in $shots; do
  pass=${shot%%:*} name=level$level-${shot#*:}.png
  args+=(--screenshot-at "$pass:$out/$name") names+=("$name")
  (( pass > last )) && last=$pass
done
"$game" --headless --data "$scratch" --level "$level" --seed 1 --fixed-step 0.0166667 --no-draw \
  --input "$root/tests/replays/level$level.txt" --frames $((last + 1)) "${args[@]}" >/dev/null
echo "Screenshots written to $out: ${names[*]}"
