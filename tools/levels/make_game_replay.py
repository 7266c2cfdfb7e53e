#!/usr/bin/python3
"""Makes the whole-game replay: the game played from its start as a player would, through the main
menu's New game, the fourteen story pages (a Space each), a click on level 1's tile in the
selection, every level of the list by its own replay (tests/replays/levelN.txt), and the ending's
pages and complete picture back to the main menu.

  /usr/bin/python3 tools/levels/make_game_replay.py --game EXE [--out tests/replays/whole_game.txt]

A level's replay counts its passes from the level's start when the game is started in it with
--level; here each level starts when its "GSLevel" state begins after the loading screen or the
transition, so the replay is moved to begin there. Those moments, and the others the script waits
for (the menu's screens, the story, the selection, the ending), are found by playing the replay
made so far in a scratch copy of the game folder (headless, nothing drawn, --fixed-step 0.0166667)
and reading its state dumps. The replay notes them in comment lines the whole-game test reads:

  # level N: pass S to pass E       the level's first pass in "GSLevel" and the first after it
  # main menu again: pass M
  # the end: pass X

Run it again whenever a level, its replay or the menus change.
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

from make_replay import TAP_PASSES, scratch_game_folder  # noqa: E402

REPLAYS = os.path.join(ROOT, "tests", "replays")
COARSE = 10  # passes between the dumps of a first look; the moment is then found between two
PAGE_PRESS_EVERY = 15  # passes between the presses that turn the story's and the ending's pages
AFTER_THE_END = 300  # passes past a level replay's own end within which its level must have ended
# The main menu's screens (the MainMenu component's numbers).
LOGO, SECOND_SPLASH, TITLE, MAIN_SCREEN = 5, 6, 18, 3
NEW_GAME = (400, 198)  # the New game button on the 800 x 600 screen
LEVEL_ONE_TILE = (160, 150)


class ReplayError(Exception):
    pass


def summary(dump):
    """What the search looks at in a state dump."""
    menu, door = None, None
    for o in dump["objects"]:
        if "MainMenu" in o["fields"]:
            menu = o["fields"]["MainMenu"].get("screen")
        if "Door" in o["fields"] and o["name"] == "ExitDoorTrigger":
            door = o["fields"]["Door"].get("phase")
    return {"states": dump["states"], "level": dump["currentLevel"], "menu": menu, "door": door}


class Game:
    def __init__(self, exe, data):
        self.exe, self.data = exe, data
        self.work = tempfile.mkdtemp(prefix="qw_game_replay_")
        self.runs = 0

    def play(self, lines, passes):
        """{pass: summary} for the passes asked for, playing the script lines made so far."""
        script = os.path.join(self.work, "script.txt")
        with open(script, "w") as f:
            f.write("\n".join(lines) + "\n")
        # a fresh copy of the saved progress each run: none
        progress = os.path.join(self.data, "Data", "data.dat")
        if os.path.exists(progress):
            os.remove(progress)
        args = [self.exe, "--headless", "--data", self.data, "--seed", "1", "--fixed-step", "0.0166667",
                "--no-draw", "--input", script, "--frames", str(max(passes) + 1)]
        for p in passes:
            args += ["--dump-at", "%d:%s/%d.json" % (p, self.work, p)]
        run = subprocess.run(args, capture_output=True, text=True)
        self.runs += 1
        if run.returncode != 0:
            raise ReplayError("the game failed (%d): %s" % (run.returncode, run.stderr[-500:]))
        out = {}
        for p in passes:
            path = "%s/%d.json" % (self.work, p)
            if not os.path.exists(path):
                continue
            with open(path) as f:
                out[p] = summary(json.load(f))
            os.remove(path)
        return out

    def first(self, lines, start, limit, tests):
        """For each test (a function of a summary), the first pass from start to limit at which it
        holds and from which it keeps holding for a while; None where it never does."""
        coarse = list(range(start, limit + 1, COARSE))
        seen = self.play(lines, coarse)
        found = {}
        for name, test in tests.items():
            hit = next((p for p in coarse if p in seen and test(seen[p])), None)
            found[name] = hit
        fine = sorted({p for hit in found.values() if hit is not None and hit > start
                       for p in range(max(start, hit - COARSE + 1), hit)})
        if fine:
            seen.update(self.play(lines, fine))
            for name, test in tests.items():
                hit = found[name]
                if hit is None:
                    continue
                while hit - 1 >= start and hit - 1 in seen and test(seen[hit - 1]):
                    hit -= 1
                found[name] = hit
        return found, seen

    def close(self):
        shutil.rmtree(self.work, ignore_errors=True)


def in_state(state, level=None):
    return lambda s: s["states"] == [state] and (level is None or s["level"] == level)


def on_menu_screen(screen):
    return lambda s: s["states"] == ["GSMenu"] and s["menu"] == screen


def click(at, x, y):
    return ["%d mouse move %d %d" % (at - 2, x, y), "%d mouse down left" % at, "%d mouse up left" % (at + 1)]


def tap(at, key):
    return ["%d key %s down" % (at, key), "%d key %s up" % (at + TAP_PASSES, key)]


def turn_pages(lines, first, count):
    """Space pressed count times from pass first, a page each; the pass of the last press."""
    for page in range(count):
        lines += tap(first + page * PAGE_PRESS_EVERY, "SPACE")
    return first + (count - 1) * PAGE_PRESS_EVERY


def level_count():
    with open(os.path.join(ROOT, "game", "Data", "Settings", "LevelSetting.xml")) as f:
        return len(re.findall(r"<Level\s", f.read()))


def level_replay(level):
    """The level's replay file name, its event lines (pass, rest) and its last pass."""
    name = "level%d.txt" % level
    if not os.path.exists(os.path.join(REPLAYS, name)):
        raise ReplayError("level %d has no replay: make tests/replays/%s from its plan first" % (level, name))
    events, end = [], None
    with open(os.path.join(REPLAYS, name)) as f:
        for line in f:
            line = line.strip()
            mark = re.match(r"# the end: pass (\d+)", line)
            if mark:
                end = int(mark.group(1))
            if line and not line.startswith("#"):
                at, rest = line.split(" ", 1)
                events.append((int(at), rest))
    if end is None:
        raise ReplayError("%s has no '# the end: pass N' line" % name)
    return name, events, end


def wait_for(game, lines, start, limit, test, what):
    found, _ = game.first(lines, start, limit, {"it": test})
    if found["it"] is None:
        raise ReplayError("%s never came between passes %d and %d" % (what, start, limit))
    return found["it"]


def make(game, levels):
    lines = ["# The whole game from its start: the main menu's New game, the story, level 1's tile, every",
             "# level by its own replay (moved to where its GSLevel begins), the ending and back to the",
             "# main menu. Made by tools/levels/make_game_replay.py; play it with",
             "#   quillwick --seed 1 --fixed-step 0.0166667 --input tests/replays/whole_game.txt",
             "# tests/integration/WholeGameTest.cpp plays it.", ""]

    # The splashes (a click skips each), the title (any key) and New game on the main screen.
    lines.append("# the logo and the second splash: a click skips each; the title waits for a key")
    at = wait_for(game, lines, 0, 600, on_menu_screen(LOGO), "the logo") + 60
    lines += click(at, 400, 300)
    at = wait_for(game, lines, at, at + 600, on_menu_screen(SECOND_SPLASH), "the second splash") + 30
    lines += click(at, 400, 300)
    at = wait_for(game, lines, at, at + 900, on_menu_screen(TITLE), "the title") + 30
    lines += tap(at, "SPACE")
    at = wait_for(game, lines, at, at + 900, on_menu_screen(MAIN_SCREEN), "the main screen") + 30
    lines.append("# New game")
    lines += click(at, *NEW_GAME)

    story = wait_for(game, lines, at, at + 300, in_state("GSLevelStory"), "the story")
    lines += ["", "# the story from pass %d: fourteen pages, a Space each" % story]
    at = turn_pages(lines, story + 20, 14)
    selection = wait_for(game, lines, at, at + 300, in_state("GSLevelSelection"), "the level selection")
    lines.append("")
    lines.append("# the selection from pass %d: a click on level 1's tile" % selection)
    lines += click(selection + 30, *LEVEL_ONE_TILE)
    start = wait_for(game, lines, selection + 30, selection + 900, in_state("GSLevel", 1), "level 1")

    for level in range(1, levels + 1):
        name, events, end = level_replay(level)
        last = level == levels
        lines.append("")
        mark = len(lines)
        lines.append("")  # the level's mark, filled in when its end is known
        lines.append("# tests/replays/%s from pass %d" % (name, start))
        lines += ["%d %s" % (start + p, rest) for p, rest in events]
        after = in_state("GSGameOver") if last else in_state("GSLevel", level + 1)
        tests = {"left": lambda s, level=level: not in_state("GSLevel", level)(s), "next": after}
        first_key = start + (events[-1][0] if events else 0)
        found, seen = game.first(lines, first_key, start + end + AFTER_THE_END, tests)
        left, following = found["left"], found["next"]
        if left is None or following is None:
            raise ReplayError("level %d did not end through its door by pass %d (%s played from pass %d)"
                              % (level, start + end + AFTER_THE_END, name, start))
        door = seen.get(left - 1, {}).get("door")
        ended = seen.get(left, {}).get("states")
        expected = ["GSGameOver"] if last else ["GSLevelTransition"]
        if door != "walkingIn" or ended != expected:
            raise ReplayError("level %d ended at pass %d in %s with its door %s, not through the door"
                              % (level, left, ended, door))
        late = [p for p, _ in events if start + p >= left]
        if late:
            raise ReplayError("%s has keys after its level ended (passes %s)" % (name, late))
        lines[mark] = "# level %d: pass %d to pass %d" % (level, start, left)
        print("level %d: passes %d to %d (%s)" % (level, start, left, name))
        start = following

    ending = start
    lines += ["", "# the ending from pass %d: ten pages and the complete picture, a Space each" % ending]
    at = turn_pages(lines, ending + 30, 11)
    menu = wait_for(game, lines, at, at + 300, in_state("GSMenu"), "the main menu after the ending")
    lines.append("")
    lines.append("# main menu again: pass %d" % menu)
    lines.append("# the end: pass %d" % (menu + 60))
    return lines


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", required=True, help="the quillwick executable")
    ap.add_argument("--out", default=os.path.join(REPLAYS, "whole_game.txt"))
    a = ap.parse_args()
    began = time.monotonic()
    scratch = scratch_game_folder()
    game = Game(os.path.abspath(a.game), scratch)
    try:
        lines = make(game, level_count())
    except ReplayError as error:
        print("make_game_replay: %s" % error, file=sys.stderr)
        return 1
    finally:
        game.close()
        shutil.rmtree(scratch, ignore_errors=True)
    with open(a.out, "w") as f:
        f.write("\n".join(lines) + "\n")
    print("%s written after %d runs of the game in %.0f s" % (a.out, game.runs, time.monotonic() - began))
    return 0


if __name__ == "__main__":
    sys.exit(main())
