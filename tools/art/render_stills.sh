#!/usr/bin/env bash
# Shoots the menu pictures' stills through the game's own renderer (tools/showcase/menu_stage.py)
# into tools/art/stills/, where tools/art/mainmenu.py paints over them. Needs the built game;
# the stills are committed, so rebuilding the assets does not.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
game=${1:-$root/build/release/quillwick}
out=$(mktemp -d)
args=()
for still in title htp_friends htp_lift htp_coins htp_door; do args+=(--only "$still"); done
/usr/bin/python3 "$root/tools/showcase/showcase.py" --game "$game" "${args[@]}" "$out" >/dev/null
mkdir -p "$root/tools/art/stills"
for f in "$out"/*.png; do cp "$f" "$root/tools/art/stills/"; done
rm -rf "$out"
ls "$root/tools/art/stills"
