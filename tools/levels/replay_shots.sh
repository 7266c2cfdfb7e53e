#!/usr/bin/env bash
# Plays level 1's replay headless and writes screenshots from its start, middle and end.
# Usage: tools/levels/replay_shots.sh [GAME_EXE] [OUT_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
game=${1:-$root/build/release/quillwick}
out=${2:-$root/build/replay-shots}
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$root/game/." "$scratch/"   # the run writes its progress file into a copy, not the checkout
"$game" --headless --data "$scratch" --level 1 --seed 1 --fixed-step 0.0166667 --no-draw \
  --input "$root/tests/replays/level1.txt" --frames 2461 \
  --screenshot-at "90:$out/level1-start.png" --screenshot-at "1300:$out/level1-middle.png" \
  --screenshot-at "2455:$out/level1-end.png" >/dev/null
echo "Screenshots written to $out: level1-start.png level1-middle.png level1-end.png"
