#!/usr/bin/env bash
# Shoots the menu pictures' stills through the game's own renderer (tools/showcase/menu_stage.py),
# full screen on a virtual 1920 x 1080 display and reduced to the 1280 x 720 of the menu's
# pictures, into tools/art/stills/, where tools/art/mainmenu.py paints over them. Needs the built
# game; the stills are committed, so rebuilding the assets does not.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
game=${1:-$root/build/release/quillwick}
out=$(mktemp -d)
args=()
for still in title htp_friends htp_lift htp_coins htp_door; do args+=(--only "$still"); done
/usr/bin/python3 "$root/tools/showcase/showcase.py" --game "$game" --size 1920x1080 "${args[@]}" "$out" >/dev/null
mkdir -p "$root/tools/art/stills"
for f in "$out"/*.png; do
  /usr/bin/python3 -c 'import sys; from PIL import Image
Image.open(sys.argv[1]).convert("RGB").resize((1280, 720), Image.LANCZOS).save(sys.argv[2], optimize=False, compress_level=9)' \
    "$f" "$root/tools/art/stills/$(basename "$f")"
done
rm -rf "$out"
ls "$root/tools/art/stills"
