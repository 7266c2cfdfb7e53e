#!/usr/bin/env bash
# Plays level 1's replay headless at low and at high graphics quality and writes the same moments
# side by side (low left, high right): the start, the lantern before the ravine, the door.
# Usage: tools/levels/quality_shots.sh [GAME_EXE] [OUT_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
game=${1:-$root/build/release/quillwick}
out=${2:-$root/build/quality-shots}
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$root/game/." "$scratch/"   # the run writes its progress file into a copy, not the checkout
passes=(300 1300 2300)
for quality in low high; do
  shots=()
  for pass in "${passes[@]}"; do shots+=(--screenshot-at "$pass:$scratch/$quality-$pass.png"); done
  "$game" --headless --data "$scratch" --level 1 --seed 1 --fixed-step 0.0166667 --no-draw \
    --input "$root/tests/replays/level1.txt" --frames $((${passes[-1]} + 2)) --quality "$quality" \
    "${shots[@]}" >/dev/null
done
/usr/bin/python3 - "$scratch" "$out" "${passes[@]}" <<'PY'
import sys
from PIL import Image
scratch, out, passes = sys.argv[1], sys.argv[2], sys.argv[3:]
for p in passes:
    low, high = Image.open(f"{scratch}/low-{p}.png"), Image.open(f"{scratch}/high-{p}.png")
    both = Image.new("RGB", (low.width + high.width, low.height))
    both.paste(low, (0, 0))
    both.paste(high, (low.width, 0))
    both.save(f"{out}/quality-{p}.png")
PY
echo "Side by side (low | high) in $out: $(cd "$out" && ls quality-*.png | tr '\n' ' ')"
