#!/usr/bin/env python3
"""Soaks the game in random input: every key the game answers, the mouse and the pad, pass after
pass, starting in every state a run can start in (the menu, each level of the list, the level
selection, the story, the level cleared and game over screens and the physics sandbox; the
editor is the level's F5) and going wherever the input leads.

  tools/soak/soak.py [--game EXE] [--passes N] [--segment P] [--jobs J] [--seed S]
                     [--start menu|LEVEL|STATE]... [--memory FILE.csv] [--keep DIR]

The passes are split into runs of P passes each (a run the input quits early, through the menu's
Quit, ends there and the next run starts). Every run plays in its own scratch game folder (a copy
of game/Data beside links to the art and sounds), so the editor's saves and the progress file never
touch the repository's and runs side by side do not meet; a run's script comes from --seed and its
number, so a run can be played again alone. A run fails on a non-zero exit, on any AddressSanitizer, LeakSanitizer or UBSan report
(build the game with -DQW_SANITIZE=ON for those) and on a crash. The soak fails, too, when a state
was entered but never left in the whole soak although it was on top for --stuck passes or more in a
run: random input leaves every state a player can leave well within that.

Prints, per state: how often it was entered and left and its longest stay seen; per run: passes,
exit and resident memory (first sample after start-up, at a quarter, peak, at the end). --memory
writes every sample (seconds, pass, kB) of every run. Exit status 0 when nothing failed.
"""
import argparse
import concurrent.futures
import csv
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

KEYS = ([chr(c) for c in range(ord("A"), ord("Z") + 1)] + [str(d) for d in range(10)] +
        ["F%d" % f for f in range(1, 13)] +
        ["SPACE", "RETURN", "ESCAPE", "TAB", "BACK", "HOME", "END", "INSERT", "DELETE", "PRIOR", "NEXT",
         "LEFT", "RIGHT", "UP", "DOWN", "ADD"])
# Moving, jumping, choosing and going back are what a player does most.
OFTEN = ["W", "A", "S", "D", "LEFT", "RIGHT", "UP", "DOWN", "SPACE", "RETURN", "ESCAPE", "E", "Q", "TAB"]
BUTTONS = ["left", "right", "middle"]
PAD = ["A", "B", "X", "Y", "DPAD_LEFT", "DPAD_RIGHT", "DPAD_UP", "DPAD_DOWN", "START", "BACK"]
WIDTH, HEIGHT = 1024, 768  # the headless window
SANITIZER = re.compile(r"ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|SUMMARY: UndefinedBehavior")
TRANSITION = re.compile(r"^StateManager - on (enter|resume) state: (\S+)")


def random_script(rng, passes, pad):
    """An input script of `passes` passes: keys held for a while, clicks, moves, wheel and pad."""
    events = []
    held = {}  # what is down -> the pass it comes up
    for p in range(1, passes):
        for what, up in list(held.items()):
            if up == p:
                kind, name = what
                events.append("%d %s %s up" % (p, kind, name) if kind != "mouse" else "%d mouse up %s" % (p, name))
                del held[what]
        if rng.random() < 0.12:
            name = rng.choice(OFTEN) if rng.random() < 0.5 else rng.choice(KEYS)
            if ("key", name) not in held:
                events.append("%d key %s down" % (p, name))
                held[("key", name)] = p + 1 + int(rng.expovariate(1 / 12.0))
        if rng.random() < 0.04:
            events.append("%d mouse move %d %d" % (p, rng.randrange(WIDTH), rng.randrange(HEIGHT)))
        if rng.random() < 0.03:
            # A click somewhere: the menus' buttons are the mouse's; mostly the left button.
            button = "left" if rng.random() < 0.8 else rng.choice(BUTTONS)
            if ("mouse", button) not in held:
                events.append("%d mouse move %d %d" % (p, rng.randrange(WIDTH), rng.randrange(HEIGHT)))
                events.append("%d mouse down %s" % (p, button))
                held[("mouse", button)] = p + 1 + rng.randrange(20)
        if rng.random() < 0.004:
            events.append("%d wheel %d" % (p, rng.choice([-240, -120, 120, 240])))
        if pad and rng.random() < 0.03:
            name = rng.choice(PAD)
            if ("pad", name) not in held:
                events.append("%d pad %s down" % (p, name))
                held[("pad", name)] = p + 1 + int(rng.expovariate(1 / 8.0))
    return "\n".join(events) + "\n"


def level_count(data):
    tree = ElementTree.parse(os.path.join(data, "Data", "Settings", "LevelSetting.xml"))
    return len(tree.getroot().findall("Level"))


def rss_kb(pid):
    try:
        with open("/proc/%d/status" % pid) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def game_folder(folder):
    """A game folder of its own: Data copied (it is written), the rest linked."""
    data = os.path.join(folder, "game")
    os.makedirs(data)
    for name in os.listdir(os.path.join(ROOT, "game")):
        source = os.path.join(ROOT, "game", name)
        if name == "Data":
            shutil.copytree(source, os.path.join(data, name))
        else:
            os.symlink(source, os.path.join(data, name))
    return data


def run_one(args, work, index, start, seed):
    rng = random.Random(seed)
    folder = os.path.join(work, "run%04d" % index)
    os.makedirs(folder)
    data = game_folder(folder)
    script = os.path.join(folder, "input.txt")
    with open(script, "w") as out:
        out.write(random_script(rng, args.segment, pad=index % 2 == 1))
    every = args.dump_every
    dumps = list(range(every, args.segment, every))
    command = [args.game, "--headless", "--no-draw", "--fixed-step", "0.0166", "--seed", str(seed), "--data", data,
               "--input", script, "--frames", str(args.segment)] + start
    for p in dumps:
        command += ["--dump-at", "%d:%s" % (p, os.path.join(folder, "dump%06d.json" % p))]
    env = dict(os.environ)
    env.setdefault("LSAN_OPTIONS", "suppressions=%s" % os.path.join(ROOT, "tools", "lsan.supp"))
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    log = os.path.join(folder, "output.txt")
    began = time.time()
    samples = []
    with open(log, "w") as out:
        process = subprocess.Popen(command, stdout=out, stderr=subprocess.STDOUT, env=env)
        reached = 0
        while process.poll() is None:
            while reached < len(dumps) and os.path.exists(os.path.join(folder, "dump%06d.json" % dumps[reached])):
                reached += 1
            kb = rss_kb(process.pid)
            if kb:
                samples.append((round(time.time() - began, 2), dumps[reached - 1] if reached else 0, kb))
            time.sleep(0.5)
    with open(log, errors="replace") as text:
        output = text.read()
    # The states on top, from the dumps, pass by pass.
    tops = []
    for p in dumps:
        path = os.path.join(folder, "dump%06d.json" % p)
        if not os.path.exists(path):
            break
        with open(path) as dump:
            states = json.load(dump)["states"]
        tops.append((p, states[-1] if states else ""))
    # A run the input quitted ends between two samples: counted to its last one.
    passes = args.segment if process.returncode == 0 and len(tops) == len(dumps) else (tops[-1][0] if tops else 0)
    result = {"index": index, "start": " ".join(start) or "(menu)", "seed": seed, "rc": process.returncode,
              "passes": passes, "samples": samples, "tops": tops, "lines": output.splitlines(),
              "sanitizer": [line for line in output.splitlines() if SANITIZER.search(line)][:5],
              "seconds": round(time.time() - began, 1), "folder": folder}
    if not args.keep:
        shutil.rmtree(folder)
    return result


def steady_slope(r):
    """Resident memory's growth over the run's steady part (from a quarter of its passes on), in MB
    a thousand passes, by least squares; None with too few samples."""
    points = [(p, kb / 1024.0) for _, p, kb in r["samples"] if p >= r["passes"] / 4 and p > 0]
    if len(points) < 4 or points[-1][0] == points[0][0]:
        return None
    mean_p = sum(p for p, _ in points) / len(points)
    mean_m = sum(m for _, m in points) / len(points)
    slope = sum((p - mean_p) * (m - mean_m) for p, m in points) / sum((p - mean_p) ** 2 for p, _ in points)
    return slope * 1000


def describe(r):
    kb = [s[2] for s in r["samples"]]
    at = lambda f: "%.0f" % (kb[min(len(kb) - 1, int(len(kb) * f))] / 1024) if kb else "-"
    slope = steady_slope(r)
    stay, on, since = 0, "", 0
    for i, (p, state) in enumerate(r["tops"]):
        if i == 0 or state != r["tops"][i - 1][1]:
            since = p
        if p - since > stay:
            stay, on = p - since, state
    return "run %3d %-26s %5d passes %6.1fs exit %s  RSS MB start %s, 1/4 %s, 1/2 %s, 3/4 %s, end %s, peak %s; " \
           "steady %s MB/1000 passes; longest stay %d in %s%s" % (
               r["index"], r["start"], r["passes"], r["seconds"], r["rc"], at(0.05), at(0.25), at(0.5), at(0.75),
               at(0.999), "%.0f" % (max(kb) / 1024) if kb else "-", "%+.1f" % slope if slope is not None else "-",
               stay, on or "-", "  SANITIZER: " + r["sanitizer"][0] if r["sanitizer"] else "")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "asan", "quillwick"))
    parser.add_argument("--passes", type=int, default=100000, help="passes in all (default 100000)")
    parser.add_argument("--segment", type=int, default=5000, help="passes a run (default 5000)")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--dump-every", type=int, default=50, help="passes between state samples")
    parser.add_argument("--start", action="append", default=[],
                        help="play only from this start (may repeat): menu, a level's number or a state's name")
    parser.add_argument("--stuck", type=int, default=1500, help="passes on top that make a state never left stuck")
    parser.add_argument("--memory", help="write every memory sample to this CSV file")
    parser.add_argument("--keep", help="keep each run's script, output and dumps under this folder")
    args = parser.parse_args()
    if not os.access(args.game, os.X_OK):
        sys.exit("soak: no game at %s (build it first)" % args.game)

    work = args.keep or tempfile.mkdtemp(prefix="qw_soak_")
    os.makedirs(work, exist_ok=True)
    starts = [[]] + [["--level", str(n)] for n in range(1, level_count(os.path.join(ROOT, "game")) + 1)] + \
             [["--state", s] for s in ("GSLevelSelection", "GSLevelStory", "GSLevelClear", "GSGameOver",
                                              "GSPhysicsBox")]
    if args.start:
        starts = [[] if name == "menu" else ["--level", name] if name.isdigit() else ["--state", name]
                  for name in args.start]
    print("soak: %d passes in runs of %d, %d at a time, %s" % (args.passes, args.segment, args.jobs, args.game),
          flush=True)
    results = []
    total = 0
    # Every start at least once, and runs until the passes are done (a run quitted early counts
    # what it played, and another run makes up the rest).
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        index = 0
        while index < len(starts) or total < args.passes:
            wanted = max(len(starts) - index, -(-(args.passes - total) // args.segment), 1)
            futures = [pool.submit(run_one, args, work, i, starts[i % len(starts)], args.seed * 100003 + i)
                       for i in range(index, index + wanted)]
            index += wanted
            for future in concurrent.futures.as_completed(futures):
                r = future.result()
                results.append(r)
                total += r["passes"]
                print(describe(r), flush=True)
    results.sort(key=lambda r: r["index"])
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)

    # Entered and left, from the transitions each run printed; the longest stay on top, from the
    # dumps (a stay still going at a run's end counts as long as it lasted).
    entered, left, longest = {}, {}, {}
    for r in results:
        top = None
        starting = r["start"] != "(menu)"  # its first change is the start, not play
        for line in r["lines"]:
            m = TRANSITION.match(line)
            if not m:
                continue
            state = m.group(2)
            if top is not None and state != top:
                left[top] = left.get(top, 0) + 1
            if state != top:
                # The state a run starts in is not entered through play: the physics sandbox, which
                # no screen leads to, has no way out either.
                entered.setdefault(state, 0)
                if top is not None and not starting:
                    entered[state] += 1
                if top is not None:
                    starting = False
            top = state
        since = None
        for i, (p, state) in enumerate(r["tops"]):
            if i == 0 or state != r["tops"][i - 1][1]:
                since = p
            longest[state] = max(longest.get(state, 0), p - since + args.dump_every)
    print("\n%-20s %8s %8s %14s" % ("state", "entered", "left", "longest stay"))
    stuck = []
    for state in sorted(entered):
        print("%-20s %8d %8d %8d passes" % (state, entered[state], left.get(state, 0), longest.get(state, 0)))
        if entered[state] and not left.get(state) and longest.get(state, 0) >= args.stuck:
            stuck.append(state)

    failed = [r for r in results if r["rc"] != 0 or r["sanitizer"]]
    print("\n%d passes in %d runs; %d failed" % (total, len(results), len(failed)))
    for r in failed:
        print("  run %d (%s, seed %d): exit %s %s" % (r["index"], r["start"], r["seed"], r["rc"],
                                                      "; ".join(r["sanitizer"])))
        for line in r["lines"][-15:]:
            print("    | " + line)
    for state in stuck:
        print("  %s was entered %d times and never left" % (state, entered[state]))
    if args.memory:
        with open(args.memory, "w", newline="") as out:
            writer = csv.writer(out)
            writer.writerow(["run", "start", "seconds", "pass", "rss_kb"])
            for r in results:
                for s in r["samples"]:
                    writer.writerow([r["index"], r["start"], *s])
    return 1 if failed or stuck else 0


if __name__ == "__main__":
    sys.exit(main())
