#!/usr/bin/env bash
# Plays level 1 headless, opens the world builder with F5 and writes screenshots of it: the
# palette's crate at the cursor over the grid (editor-cursor.png), then the crate placed and
# picked with a right click, the gizmo's three arrows on it and the next object hidden
# (editor-gizmo.png), and the picked crate turned twice with O (editor-turned.png). The run is in a
# scratch copy of the game folder, so the F6 save at the end (answered OK) writes nothing under game/.
# Usage: tools/levels/editor_shots.sh [GAME_EXE] [OUT_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
game=${1:-$root/build/release/quillwick}
out=${2:-$root/build/editor-shots}
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$root/game/." "$scratch/"
{
  printf '30 key F5 down\n31 key F5 up\n34 mouse move 470 352\n'
  for pass in $(seq 36 48); do printf '%d wheel 120\n' "$pass"; done  # on to the crate
  printf '50 mouse move 472 352\n56 mouse down left\n57 mouse up left\n'
  printf '60 mouse move 560 470\n62 mouse move 425 352\n64 mouse down right\n65 mouse up right\n'
  printf '74 key O down\n75 key O up\n77 key O down\n78 key O up\n'
  printf '84 key F6 down\n85 key F6 up\n'
} > "$scratch/script.txt"
"$game" --headless --data "$scratch" --level 1 --seed 1 --fixed-step 0.0166667 --no-draw \
  --input "$scratch/script.txt" --frames 90 \
  --screenshot-at "54:$out/editor-cursor.png" --screenshot-at "72:$out/editor-gizmo.png" \
  --screenshot-at "82:$out/editor-turned.png" >/dev/null 2>&1
echo "Screenshots written to $out: editor-cursor.png editor-gizmo.png editor-turned.png"
