#!/usr/bin/python3
"""Stages the scenes the story, the ending and the level tiles show and takes them with the game's
own renderer, headless: the two friends setting out, resting by a log, at the lantern door with
coins about them, cheering under the trees; a misty riverbank of stones and a night on the peaks
among the pines (the story's painter turns their grass to snow and water); and the nine levels
as their files stand, for the level selection's tiles.

  /usr/bin/python3 tools/art/story_stills.py [--game EXE] [--only NAME]...

The stills are written to tools/art/stills/story/NAME.png and committed: tools/art/story.py
frames and paints over them, so rebuilding the assets needs no built game. Run this again when
the models, the levels or the renderer change. Scenes are built with the showcase's pieces.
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

STILLS = os.path.join(HERE, "stills", "story")


def close_up(x=0.0, y=12.0, z=-120.0, pitch=-4.0, fov=30.0):
    return [eye(x, y, z, pitch=pitch, fov=fov)] + dusk_lights() + meadow_backdrop(y)


def set_out_scene():
    """Both friends running off along the meadow towards the hills."""
    return close_up(y=14.0, z=-140.0) + stage() + [
        posed("Ridaz", "skin_ridaz.x", -6.0, -30.0, "Player_Run", 0.2, 300.0),
        posed("Rabbit", "skin_rabbit.x", -30.0, -34.0, "Player_Run", 0.05, 300.0),
        prop("Sign", "static_signpost.x", 34.0, 0.0, -20.0, turn=-25.0),
    ]


def rest_scene():
    """An evening's rest: the two idle by a log and a mushroom ring."""
    return close_up(y=10.0, z=-110.0) + stage() + [
        prop("Log", "static_log.x", 0.0, 0.0, -12.0, turn=10.0),
        prop("Mushroom", "static_mushroom_red.x", 26.0, 0.0, -24.0, scale=0.7),
        posed("Ridaz", "skin_ridaz.x", -16.0, -30.0, "Player_Idle", 0.5, 30.0),
        posed("Rabbit", "skin_rabbit.x", 14.0, -30.0, "Player_Idle", 0.9, 330.0),
    ]


def door_coins_scene():
    """The lantern door with a ring of coins, the friends walking up to it."""
    objects = close_up(y=24.0, z=-160.0, pitch=-1.0) + stage() + [
        prop("Door", "skin_exit_door.x", 10.0, 0.0, -6.0),
        posed("Ridaz", "skin_ridaz.x", -22.0, -32.0, "PlayerVictory", 0.3, 20.0),
        posed("Rabbit", "skin_rabbit.x", 34.0, -32.0, "PlayerVictory", 0.5, 340.0),
    ]
    for i in range(7):
        objects.append(prop("Coin_%d" % i, "static_coin.x", -30.0 + 10.0 * i, 38.0 + (3 - abs(i - 3)) * 4.0, -30.0,
                            turn=20.0 * i, scale=0.5))
    return objects


def cheer_scene():
    """Both friends cheering among the trees, the ending's last picture."""
    return close_up(y=12.0, z=-118.0, fov=32.0) + stage() + [
        prop("TreeLeft", "static_tree_blossom.x", -58.0, 0.0, 10.0, turn=30.0),
        prop("TreeRight", "static_tree_autumn.x", 60.0, 0.0, 12.0, turn=160.0),
        posed("Ridaz", "skin_ridaz.x", -14.0, -30.0, "PlayerVictory", 0.35, 20.0, y=4.0),
        posed("Rabbit", "skin_rabbit.x", 14.0, -30.0, "PlayerVictory", 0.45, 340.0),
        prop("Crate", "static_crate.x", 40.0, 0.0, -24.0, turn=20.0, scale=0.5),
    ]


def river_scene():
    """A riverbank of stone ledges and logs (the painter fills the low ground with water)."""
    objects = [eye(0.0, 30.0, -170.0, pitch=6.0, fov=34.0)] + dusk_lights() + meadow_backdrop(30.0)
    objects += [
        prop("Bank", "static_ground_large.x", -130.0, -20.0, 0.0, scale=(1.2, 1.0, 4.0)),
        prop("BankFar", "static_ground_large.x", 140.0, -20.0, 0.0, scale=(1.2, 1.0, 4.0)),
        prop("Stone_1", "static_platform_stone.x", -30.0, 10.0, -10.0),
        prop("Stone_2", "static_platform_stone.x", 30.0, 22.0, -10.0),
        prop("Log", "static_log.x", 70.0, -4.0, -20.0, turn=80.0),
        prop("Rock", "static_rock_large.x", -90.0, -20.0, -20.0, turn=30.0),
        prop("RockSmall", "static_rock_small.x", 100.0, -20.0, -26.0),
        prop("Reeds", "static_grass_tuft.x", -70.0, -20.0, -30.0, scale=1.6),
        prop("Reeds_2", "static_grass_tuft.x", 84.0, -20.0, -34.0, scale=1.4),
        posed("Rabbit", "skin_rabbit.x", -30.0, -10.0, "Player_Idle", 0.3, 330.0, y=10.0),
        posed("Ridaz", "skin_ridaz.x", 30.0, -10.0, "Player_Float", 0.28, 330.0, y=34.0),
    ]
    return objects


def peaks_scene():
    """Stone steps climbing among the pines (the painter makes it a snowy night)."""
    objects = [eye(0.0, 40.0, -180.0, pitch=2.0, fov=36.0)] + dusk_lights() + meadow_backdrop(40.0)
    objects += [
        prop("Ground", "static_ground_large.x", 0.0, 0.0, 0.0, scale=(4.0, 1.0, 6.0)),
        prop("Step_1", "static_stone_block.x", -40.0, 0.0, -10.0),
        prop("Step_2", "static_stone_block.x", 0.0, 16.0, -10.0),
        prop("Step_3", "static_platform_stone.x", 44.0, 40.0, -10.0),
        prop("Pine_1", "static_tree_pine.x", -80.0, 0.0, 10.0, scale=1.2),
        prop("Pine_2", "static_tree_pine.x", 90.0, 0.0, 24.0, scale=1.4),
        prop("Pine_3", "static_tree_pine.x", 10.0, 0.0, 60.0, scale=1.3),
        prop("Rock", "static_rock_large.x", -20.0, 0.0, -30.0, turn=60.0, scale=0.8),
        posed("Ridaz", "skin_ridaz.x", 0.0, -10.0, "Player_Idle", 0.3, 340.0, y=32.0),
        posed("Rabbit", "skin_rabbit.x", -40.0, -14.0, "Player_Jump", 0.2, 320.0, y=22.0),
    ]
    return objects


def grumpy_scene():
    """The forest's creatures gone cross in the dark: a squirrel, the charging boar and the card
    turret firing (the painter takes the light away)."""
    return close_up(y=26.0, z=-160.0, pitch=6.0) + stage() + [
        posed("Squirrel", "skin_squirrel.x", -36.0, -34.0, "attack", 0.3, 40.0),
        posed("Boar", "skin_boar.x", 0.0, -28.0, "stunenter", 0.0, 300.0),
        posed("Turret", "skin_card_turret.x", 36.0, -30.0, "Card_Fire", 0.25, 340.0),
    ]


def calm_scene():
    """The same creatures at peace under a lit lantern: the squirrel idle, the hedgehog curled up
    and the boar dozing on its feet."""
    return close_up(y=26.0, z=-160.0, pitch=6.0) + stage() + [
        prop("Lantern", "static_checkpoint_lantern_lit.x", 20.0, -2.0, -36.0, scale=1.2),
        posed("Squirrel", "skin_squirrel.x", -34.0, -34.0, "idle1", 0.5, 20.0),
        posed("Hedgehog", "skin_hedgehog.x", 32.0, -38.0, "stunexit", 0.0, 340.0),
        posed("Boar", "skin_boar.x", -4.0, -44.0, "stunenter", 0.0, 280.0),
    ]


SCENES = [("set_out", set_out_scene), ("rest", rest_scene), ("door_coins", door_coins_scene),
          ("cheer", cheer_scene), ("river", river_scene), ("peaks", peaks_scene),
          ("grumpy", grumpy_scene), ("calm", calm_scene)]
# The levels shot as their files stand, a moment after they start: the level selection's tiles.
LEVELS = [("level%d" % n, n) for n in range(1, 10)]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "release", "quillwick"))
    ap.add_argument("--only", action="append", metavar="NAME")
    ap.add_argument("--out", default=STILLS)
    a = ap.parse_args()
    names = set(a.only or [n for n, _ in SCENES + LEVELS])
    showcase.shoot_stills(a.game, SCENES, names, a.out, LEVELS)


if __name__ == "__main__":
    main()
