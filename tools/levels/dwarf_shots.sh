#!/usr/bin/env bash
# Plays the dwarf yard headless: Ridaz runs up to Bramble, the two pages of his dialogue are
# dismissed with E, his vine gate fades and Ridaz runs on. Writes a screenshot of each page, of
# the gate fading and of Ridaz past it.
# Usage: tools/levels/dwarf_shots.sh [GAME_EXE] [OUT_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
game=${1:-$root/build/release/quillwick}
out=${2:-$root/build/dwarf-shots}
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$root/game/." "$scratch/"   # the run writes its progress file into a copy, not the checkout
cp "$root/tests/fixtures/levels/dwarf_yard.xml" "$scratch/Data/"
printf '<Levels>\n  <Level name="dwarf_yard" order="1" globalAmbient="0.3" bgMusic="Level1BGM"/>\n</Levels>\n' \
  > "$scratch/Data/Settings/LevelSetting.xml"
printf '%s\n' "30 key D down" "240 key E down" "242 key E up" "300 key E down" "302 key E up" > "$scratch/script.txt"
"$game" --headless --data "$scratch" --level 1 --seed 1 --fixed-step 0.0166667 --no-draw \
  --input "$scratch/script.txt" --frames 521 \
  --screenshot-at "215:$out/dwarf-page1.png" --screenshot-at "270:$out/dwarf-page2.png" \
  --screenshot-at "400:$out/dwarf-gate.png" --screenshot-at "520:$out/dwarf-on.png" >/dev/null
echo "Screenshots written to $out: dwarf-page1.png dwarf-page2.png dwarf-gate.png dwarf-on.png"
