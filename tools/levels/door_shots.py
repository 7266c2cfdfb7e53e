#!/usr/bin/python3
"""Screenshots of level 1's finish: the bubble over Ridaz waiting alone at the door, the coins
counting up, the total with its prompt, the door opening and both characters walking in.

  /usr/bin/python3 tools/levels/door_shots.py [--game EXE] [--out FOLDER]

It plays level 1's replay headless in a scratch copy of the game folder whose level 1 has a row
of coins along the first meadow (so the count has something to count), and presses Space once
the count has ended instead of where the replay does. Writes door-waiting.png,
door-counting.png, door-total.png, door-opening.png and door-walking-in.png into FOLDER
(default build/door-shots)."""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
COINS = [(20.0 + 15.0 * i, 10.0) for i in range(12)]
COUNT_PASSES = 3  # a coin every 0.05 s, at 60 passes a second


def coin_xml(x, y):
    return ('  <GameObject name="Coin">\n'
            '    <Component type="Transform"><Position x="%g" y="%g" z="0"/></Component>\n'
            '    <Component type="Renderable"><Mesh name="static_coin.x"/><DrawLayer drawLayer="World"/></Component>\n'
            '    <Component type="OBB"><IsTrigger value="true"/></Component>\n'
            '    <Component type="Pickable"><RotateYCW speed="4"/></Component>\n'
            '  </GameObject>\n') % (x, y)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "release", "quillwick"))
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "door-shots"))
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)

    scratch = tempfile.mkdtemp(prefix="qw_door_shots_")
    try:
        shutil.copytree(os.path.join(ROOT, "game", "Data"), os.path.join(scratch, "Data"))
        for assets in ("Art Assets", "Sound Assets"):
            os.symlink(os.path.join(ROOT, "game", assets), os.path.join(scratch, assets))
        level = os.path.join(scratch, "Data", "level1.xml")
        with open(level) as f:
            text = f.read()
        text = text.replace("</Level>", "".join(coin_xml(x, y) for x, y in COINS) + "</Level>")
        with open(level, "w") as f:
            f.write(text)

        with open(os.path.join(ROOT, "tests", "replays", "level1.txt")) as f:
            lines = f.read().splitlines()
        spaces = [int(l.split()[0]) for l in lines if re.match(r"^\d+ key SPACE down$", l)]
        switches = [int(l.split()[0]) for l in lines if re.match(r"^\d+ key M down$", l)]
        releases = [int(l.split()[0]) for l in lines if re.match(r"^\d+ key D up$", l)]
        opening = spaces[-1]
        counting = releases[-1]  # the replay lets go of D as the count begins
        # the replay's door press, moved to after the longer count
        kept = [l for l in lines if not re.match(r"^(%d|%d) key SPACE " % (opening, opening + 6), l)]
        # the combos pay bonus coins on top, so the count is given time for three times as many
        counted = counting + COUNT_PASSES * len(COINS) * 3
        space = counted + 30
        kept += ["%d key SPACE down" % space, "%d key SPACE up" % (space + 6)]
        script = os.path.join(scratch, "replay.txt")
        with open(script, "w") as f:
            f.write("\n".join(kept) + "\n")

        shots = [(switches[-1] - 3, "door-waiting.png"), (counting + 17, "door-counting.png"),
                 (counted + 10, "door-total.png"), (space + 45, "door-opening.png"),
                 (space + 130, "door-walking-in.png")]
        args = [a.game, "--headless", "--data", scratch, "--level", "1", "--seed", "1", "--fixed-step", "0.0166667",
                "--no-draw", "--input", script, "--frames", str(space + 131)]
        for at, name in shots:
            args += ["--screenshot-at", "%d:%s" % (at, os.path.join(a.out, name))]
        run = subprocess.run(args, capture_output=True, text=True)
        if run.returncode != 0:
            print("door_shots: the game failed (%d): %s" % (run.returncode, run.stderr[-500:]), file=sys.stderr)
            return 1
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print("Screenshots written to %s: %s" % (a.out, " ".join(name for _, name in shots)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
