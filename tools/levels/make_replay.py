#!/usr/bin/python3
"""Makes a level's replay (the input script its test plays) from a plan written in terms of
where the characters are, so the replay can be made again whenever the characters' tuning or
the level changes.

  /usr/bin/python3 tools/levels/make_replay.py PLAN OUT --game EXE [--data GAME_FOLDER] [--yard NAME]

The game plays in a scratch copy of the game folder (or in GAME_FOLDER), so the repository's
"Data" folder is never written to. With --yard the scratch folder's only level is the test level
NAME (tests/fixtures/levels/NAME.xml), as the integration tests play it: its plan says `level 1`.

A plan is one statement per line; '#' lines are comments and are copied into the replay above
the keys of the statement after them:

  level <n>                          the level the replay plays (first statement)
  at <seconds> <action>              at that time from the start
  after <seconds> <action>           that long after the previous statement
  when <object> <x|y> <op> <value> <action>
                                     at the first pass after the previous statement at which
                                     the object's position meets the test (op: >= or <=)
  when <object> <Type>.<field> = <value> <action>
                                     ... at which the state dump's field of that component
                                     reads value (true, false, a number or a word)
  end after <seconds>                the replay's last pass

Actions: `tap KEY` (down, and up six passes later), `press KEY`, `release KEY`, and `wait` (no
key: the statement only marks the moment for the `after` that follows). Passes last
1/60 s, as the game runs them with --fixed-step 0.0166667. Conditions are found by playing the
replay made so far in the game (headless, nothing drawn) and reading its state dumps.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

STEP = 1.0 / 60.0
TAP_PASSES = 6
SEARCH_PASSES = 900  # how far ahead a condition is looked for (15 s)


class PlanError(Exception):
    pass


def passes(seconds):
    return int(round(seconds / STEP))


def parse_action(words, where):
    if words == ["wait"]:
        return None
    if len(words) != 2 or words[0] not in ("tap", "press", "release"):
        raise PlanError("%s: expected 'tap|press|release KEY'" % where)
    return words[0], words[1].upper()


def condition(what, op, value, where):
    """The test of a `when` statement on an object's dump entry."""
    if what in ("x", "y") and op in (">=", "<="):
        axis, limit = "xy".index(what), float(value)
        return lambda o: o["position"][axis] >= limit if op == ">=" else o["position"][axis] <= limit
    if "." in what and op == "=":
        component, field = what.split(".", 1)

        def reads(o):
            got = o["fields"].get(component, {}).get(field)
            text = json.dumps(got) if not isinstance(got, str) else got
            return text == value or (isinstance(got, (int, float)) and not isinstance(got, bool)
                                     and _number(value) == got)
        return reads
    raise PlanError("%s: expected 'when OBJECT x|y >=|<= VALUE ...' or 'when OBJECT Type.field = VALUE ...'" % where)


def _number(text):
    try:
        return float(text)
    except ValueError:
        return None


def events_of(action, at):
    if action is None:
        return []
    kind, key = action
    if kind == "tap":
        return [(at, key, "down"), (at + TAP_PASSES, key, "up")]
    return [(at, key, "down" if kind == "press" else "up")]


def script_text(events):
    return "".join("%d key %s %s\n" % e for e in sorted(events, key=lambda e: e[0]))


class Game:
    def __init__(self, exe, data, level):
        self.exe, self.data, self.level = exe, data, level
        self.work = tempfile.mkdtemp(prefix="qw_replay_")

    def objects(self, events, first, last):
        """{pass: {object name: its dump entry}} for the passes first..last of the replay so far."""
        script = os.path.join(self.work, "script.txt")
        with open(script, "w") as f:
            f.write(script_text(events))
        args = [self.exe, "--headless", "--data", self.data, "--level", str(self.level), "--seed", "1",
                "--fixed-step", "0.0166667", "--no-draw", "--input", script, "--frames", str(last + 1)]
        for p in range(first, last + 1):
            args += ["--dump-at", "%d:%s/%d.json" % (p, self.work, p)]
        run = subprocess.run(args, capture_output=True, text=True)
        if run.returncode != 0:
            raise PlanError("the game failed (%d): %s" % (run.returncode, run.stderr[-500:]))
        out = {}
        for p in range(first, last + 1):
            path = "%s/%d.json" % (self.work, p)
            with open(path) as f:
                dump = json.load(f)
            os.remove(path)
            out[p] = {o["name"]: o for o in dump["objects"]}
        return out

    def close(self):
        shutil.rmtree(self.work, ignore_errors=True)


def make(plan_path, game):
    events, out_lines, notes = [], [], []
    now = 0
    level = None
    with open(plan_path) as f:
        lines = f.read().splitlines()
    for number, raw in enumerate(lines, 1):
        line = raw.strip()
        where = "%s line %d" % (os.path.basename(plan_path), number)
        if not line:
            continue
        if line.startswith("#"):
            notes.append(line)
            continue
        words = line.split()
        if words[0] == "level":
            level = int(words[1])
            game.level = level
            out_lines.extend(notes)
            notes = []
            continue
        if level is None:
            raise PlanError("%s: the plan starts with 'level <n>'" % where)
        if words[0] == "end":
            end = now + passes(float(words[2]))
            return out_lines, events, end
        if words[0] == "at":
            now = passes(float(words[1]))
            action = parse_action(words[2:], where)
        elif words[0] == "after":
            now += passes(float(words[1]))
            action = parse_action(words[2:], where)
        elif words[0] == "when":
            name, what, op, value = words[1], words[2], words[3], words[4]
            action = parse_action(words[5:], where)
            test = condition(what, op, value, where)
            # Most conditions come true within a second or two: look a short way ahead first
            # (each dumped pass costs far more than a played one), then further.
            found, first = None, now + 1
            for last in (now + 60, now + 240, now + SEARCH_PASSES):
                track = game.objects(events, first, last)
                for p in sorted(track):
                    if name not in track[p]:
                        raise PlanError("%s: no object named %s" % (where, name))
                    if test(track[p][name]):
                        found = p
                        break
                if found is not None:
                    break
                first = last + 1
            if found is None:
                raise PlanError("%s: %s never got %s %s %s" % (where, name, what, op, value))
            now = found
        else:
            raise PlanError("%s: unknown statement %r" % (where, words[0]))
        new = events_of(action, now)
        if notes:
            out_lines.extend([""] + notes)
            notes = []
        out_lines.extend("%d key %s %s" % e for e in new)
        events.extend(new)
    raise PlanError("the plan has no 'end after <seconds>'")


def scratch_game_folder(yard=None):
    """A scratch copy of the repository's game folder (its Data copied, the assets linked, no saved
    progress), to play in without writing to the repository; with a yard, the test level of that
    name (tests/fixtures/levels/NAME.xml) is its only level. The caller removes it."""
    scratch = tempfile.mkdtemp(prefix="qw_replay_game_")
    game_folder = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "game"))
    shutil.copytree(os.path.join(game_folder, "Data"), os.path.join(scratch, "Data"))
    for assets in ("Art Assets", "Sound Assets"):
        os.symlink(os.path.join(game_folder, assets), os.path.join(scratch, assets))
    progress = os.path.join(scratch, "Data", "data.dat")
    if os.path.exists(progress):
        os.remove(progress)
    if yard:
        fixtures = os.path.join(os.path.dirname(game_folder), "tests", "fixtures", "levels")
        shutil.copy(os.path.join(fixtures, yard + ".xml"), os.path.join(scratch, "Data"))
        with open(os.path.join(scratch, "Data", "Settings", "LevelSetting.xml"), "w") as f:
            f.write('<Levels>\n  <Level name="%s" order="1" globalAmbient="0.3" bgMusic="Level1BGM"/>\n'
                    '</Levels>\n' % yard)
    return scratch


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("plan")
    ap.add_argument("out")
    ap.add_argument("--game", required=True, help="the quillwick executable")
    ap.add_argument("--data", help="the game folder to play in (default: a scratch copy of the repository's)")
    ap.add_argument("--yard", help="a test level to play as the scratch folder's only level")
    a = ap.parse_args()
    scratch = None if a.data else scratch_game_folder(a.yard)
    game = Game(os.path.abspath(a.game), os.path.abspath(a.data or scratch), 1)
    try:
        lines, events, end = make(a.plan, game)
    except PlanError as error:
        print("make_replay: %s" % error, file=sys.stderr)
        return 1
    finally:
        game.close()
        if scratch:
            shutil.rmtree(scratch, ignore_errors=True)
    lines.append("")
    lines.append("# the end: pass %d" % end)
    with open(a.out, "w") as f:
        f.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
