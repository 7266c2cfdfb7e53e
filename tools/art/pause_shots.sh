#!/usr/bin/env bash
# Screenshots of the pause menu in play: the pause card over level 1 (the mouse on Resume) and
# the third how-to-play page, written to OUT_FOLDER (default build/pause_shots).
#   tools/art/pause_shots.sh [OUT_FOLDER] [GAME]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/build/pause_shots}
game=${2:-$root/build/release/quillwick}
mkdir -p "$out"
script="$out/pause_script.txt"
cat > "$script" <<'SCRIPT'
# Escape pauses; the mouse rests on Resume, then opens how to play and turns two pages
100 key ESCAPE down
101 key ESCAPE up
110 mouse move 400 222
140 mouse move 400 315
141 mouse down left
142 mouse up left
150 mouse move 706 300
151 mouse down left
152 mouse up left
155 mouse move 706 360
161 mouse down left
162 mouse up left
170 mouse move 580 700
SCRIPT
"$game" --headless --level 1 --fixed-step 0.0166667 --no-draw --frames 181 --input "$script" \
    --screenshot-at "130:$out/pause_card.png" --screenshot-at "180:$out/how_to_play_3.png" >/dev/null
echo "$out/pause_card.png"
echo "$out/how_to_play_3.png"
