#!/usr/bin/env bash
# Plays the enemy yard headless by its replay (tests/replays/enemy_yard.txt) and writes a
# screenshot of each moment: the squirrel patrolling and chasing, stomped and lying stunned,
# carried and thrown; the hedgehog and the boar behind the rabbit; the card turret winding up
# and its arrow in flight; the heart it costs. Then close-ups of every enemy model in its sets.
# Usage: tools/levels/enemy_shots.sh [GAME_EXE] [OUT_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
game=${1:-$root/build/release/quillwick}
out=${2:-$root/build/enemy-shots}
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$root/game/." "$scratch/"   # the run writes its progress file into a copy, not the checkout
cp "$root/tests/fixtures/levels/enemy_yard.xml" "$scratch/Data/"
cat > "$scratch/Data/Settings/LevelSetting.xml" <<'LEVELS'
<Levels>
  <Level name="enemy_yard" order="1" globalAmbient="0.3" bgMusic="Level1BGM"/>
</Levels>
LEVELS
shots=(60:hedgehog-and-boar 110:squirrel-patrol 214:squirrel-chase 400:squirrel-stunned 486:squirrel-carried
       512:squirrel-thrown 700:turret-wind-up 740:turret-arrow 770:heart-lost)
args=()
for shot in "${shots[@]}"; do args+=(--screenshot-at "${shot%%:*}:$out/${shot#*:}.png"); done
"$game" --headless --data "$scratch" --level 1 --seed 1 --fixed-step 0.0166667 --no-draw \
  --input "$root/tests/replays/enemy_yard.txt" --frames 771 "${args[@]}" >/dev/null
models="$root/game/Art Assets/Models"
preview() { /usr/bin/python3 "$root/tools/models/preview.py" "$models/$1" "${@:3}" --yaw 90 --pitch 12 -o "$out/$2.png" >/dev/null; }
preview skin_squirrel.x model-squirrel idle1@0.5 walk@0.2 attack@0.3 stunenter@0.8 carried@0.3
preview skin_hedgehog.x model-hedgehog idle1@0.5 walk@0.2 attack@0.12 stunexit@1.0
preview skin_card_turret.x model-card-turret Card_Idle@0.4 Card_Fire@0.5 Card_Fire@0.62 Card_Hit@1.0
preview skin_boar.x model-boar stunenter@0.1 stunenter@0.35
preview static_card_arrow.x model-card-arrow
echo "Screenshots written to $out: ${shots[*]#*:} and the model-*.png close-ups"
