#!/usr/bin/python3
"""Stages the scenes the how-to-play pages show and takes them with the game's own renderer,
headless: the two friends, Ridaz floating over a gap, Ridaz springing off the rabbit, Ridaz
lifting a crate, the rabbit running for a row of coins, and the two at the lantern door.

  /usr/bin/python3 tools/art/pause_stills.py [--game EXE] [--only NAME]...

The stills are written to tools/art/stills/pause/NAME.png and committed: they are the sources
tools/art/pause.py frames into the pages, so rebuilding the assets needs no built game. Run this
again when the models or the renderer change. Scenes are built with the showcase's pieces.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "showcase"))

import showcase  # noqa: E402
from showcase import dusk_lights, eye, meadow_backdrop, posed, prop, stage  # noqa: E402

STILLS = os.path.join(HERE, "stills", "pause")
EYE = 12.0


def close_up(x=0.0, y=EYE, z=-120.0, pitch=-4.0):
    return [eye(x, y, z, pitch=pitch)] + dusk_lights() + meadow_backdrop(y)


def friends_scene():
    return close_up() + stage() + [
        posed("Ridaz", "skin_ridaz.x", -12.0, -30.0, "PlayerVictory", 0.35, 20.0),
        posed("Rabbit", "skin_rabbit.x", 12.0, -30.0, "PlayerVictory", 0.3, 340.0),
    ]


def float_scene():
    # two banks with a gap between them too wide to jump; Ridaz glides above it, clear of the trees
    gap = -34.0
    objects = [eye(gap + 6.0, 22.0, -140.0, pitch=3.0)] + dusk_lights() + meadow_backdrop(22.0)
    objects += [prop("BankLeft", "static_ground_medium.x", gap - 78.0, 0.0, -10.0),
                prop("BankRight", "static_ground_medium.x", gap + 78.0, 0.0, -10.0),
                prop("Far", "static_ground_large.x", 0.0, -40.0, 140.0, scale=(3.0, 1.0, 2.0)),
                prop("Bush", "static_bush.x", gap - 62.0, 0.0, 4.0),
                prop("Flowers", "static_flowers.x", gap + 58.0, 0.0, -6.0)]
    objects.append(posed("Ridaz", "skin_ridaz.x", gap, -36.0, "Player_Float", 0.28, 300.0, y=16.0))
    return objects


def spring_scene():
    return close_up(y=22.0, z=-150.0, pitch=-2.0) + stage() + [
        posed("Rabbit", "skin_rabbit.x", 0.0, -30.0, "Player_Idle", 0.3, 340.0),
        posed("Ridaz", "skin_ridaz.x", 2.0, -30.0, "Player_SpringUp", 0.2, 20.0, y=30.0),
    ]


def lift_scene():
    return close_up(y=16.0) + stage() + [
        posed("Ridaz", "skin_ridaz.x", -10.0, -30.0, "Player_LiftIdle", 0.3, 20.0),
        prop("Crate", "static_crate.x", -10.0, 15.0, -30.0, turn=15.0, scale=0.5),
        prop("Crate_2", "static_crate.x", 22.0, 0.0, -26.0, turn=-10.0, scale=0.8),
    ]


def coins_scene():
    objects = close_up(y=14.0) + stage()
    objects.append(posed("Rabbit", "skin_rabbit.x", -22.0, -30.0, "Player_Run", 0.2, 300.0))
    for i in range(6):
        # an arc the rabbit runs and jumps along
        objects.append(prop("Coin_%d" % i, "static_coin.x", -10.0 + 8.0 * i, 6.0 + 2.2 * i * (5 - i) / 2.0, -30.0,
                            turn=25.0 * i, scale=0.65))
    return objects


def door_scene():
    return close_up(y=24.0, z=-170.0, pitch=-1.0) + stage() + [
        prop("Door", "skin_exit_door.x", 20.0, 0.0, -6.0),
        posed("Ridaz", "skin_ridaz.x", -16.0, -32.0, "Player_Walk", 0.2, 300.0),
        posed("Rabbit", "skin_rabbit.x", -36.0, -34.0, "Player_Run", 0.1, 300.0),
        prop("Sign", "static_signpost.x", 48.0, 0.0, -26.0, turn=-20.0),
    ]


SCENES = [("friends", friends_scene), ("float", float_scene), ("spring", spring_scene),
          ("lift", lift_scene), ("coins", coins_scene), ("door", door_scene)]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "release", "quillwick"))
    ap.add_argument("--only", action="append", metavar="NAME")
    ap.add_argument("--out", default=STILLS)
    a = ap.parse_args()
    names = set(a.only or [n for n, _ in SCENES])
    showcase.shoot_stills(a.game, SCENES, names, a.out)


if __name__ == "__main__":
    main()
