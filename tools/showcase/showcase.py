#!/usr/bin/python3
"""Screenshots of the game's own renderer, taken headless: each character in three poses, the
first level's world dressed with its scenery, and the first level as its file stands.

  /usr/bin/python3 tools/showcase/showcase.py [--game EXE] [--only SCENE]... [--size WxH] [OUT_FOLDER]

The scenes are small levels written into a scratch game folder (OUT_FOLDER/game: a copy of
"Data" beside links to the asset folders), listed after the real levels, and entered with
--level under --headless --fixed-step. The characters hold their poses through the renderable's
"InitialAnimation" (speed 0). Each scene gives OUT_FOLDER/<scene>.png; the same build gives the
same pictures.
"""

import argparse
import math
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True  # leave no caches in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))
sys.path.insert(0, HERE)

from levelkit import Obj, camera, direct_light, level_xml, point_light, renderable, settings_xml, transform  # noqa: E402

GAME = os.path.join(ROOT, "game")
SKY = "Art Assets\\Textures\\Backgrounds\\Sky_Dusk.png"
SKY_HORIZON = 0.45  # how far down the sky picture its horizon is (tools/art/loading.py)
FIXED_STEP = 0.02
SHOT_PASS = 6


# --- scene pieces ---------------------------------------------------------------------------

def prop(name, mesh, x, y, z, turn=0.0, scale=1.0, shadow=True):
    """A model standing at (x, y, z), turned `turn` degrees about y, scaled by a number or (x, y, z)."""
    # The transform turns by the angle it reads (and stores twice that), so the file holds the turn.
    size = tuple(float(v) for v in scale) if isinstance(scale, tuple) else (float(scale),) * 3
    return Obj(name, [transform((x, y, z), size, (0.0, float(turn), 0.0)),
                      renderable(mesh, cast_shadow=shadow)])


def posed(name, mesh, x, z, animation, seconds, turn=0.0, y=0.0):
    """A character held in one pose of one of its animation sets."""
    obj = prop(name, mesh, x, y, z, turn)
    obj.get("Renderable").prop("InitialAnimation", name=animation, time=float(seconds), speed=0.0)
    return obj


def sky(x, z, eye_height, size, turn=0.0):
    """The dusk sky: a square picture that glows by itself, far behind everything, facing -z
    turned by `turn`, with its horizon at the camera's height."""
    y = eye_height - (0.5 - SKY_HORIZON) * size
    return Obj("Sky", [transform((x, y, z), (float(size), float(size), 1.0), (0.0, float(turn), 0.0)),
                       renderable("Quad2D", texture=SKY, cast_shadow=False, receive_shadow=False, emissive=True)])


def eye(x, y, z, pitch=0.0, yaw=0.0, fov=30.0):
    """The scene's camera at (x, y, z), looking down by `pitch` and right by `yaw` degrees."""
    # The camera takes its transform's angles as radians, and the transform stores twice what it
    # reads; angles read below 0 wrap by 360, so a look to the left is a turn of 2 pi minus it.
    def stored(degrees):
        radians = math.radians(degrees)
        return (radians if radians >= 0.0 else 2.0 * math.pi + radians) / 2.0
    return Obj("Camera", [transform((x, y, z), rotate=(stored(pitch), stored(yaw), 0.0)),
                          camera(fov=fov, near=2.0, far=4000.0)])


def sun(direction, colour=(1.0, 0.8, 0.62)):
    return Obj("Sun", [transform((0.0, 0.0, 0.0)), direct_light(direction, colour)])


def lamp(name, x, y, z, colour, atten):
    return Obj(name, [transform((x, y, z)), point_light(colour, atten)])


def meadow_backdrop(eye_height):
    """What stands behind a stage at the origin: hills, a line of trees and the sky."""
    return [
        sky(0.0, 2400.0, eye_height, 2600.0),
        prop("HillsFar", "static_hills_far.x", 0.0, -40.0, 900.0, shadow=False),
        prop("HillsNear", "static_hills_near.x", 100.0, -30.0, 380.0, shadow=False),
        prop("TreePine", "static_tree_pine.x", -62.0, 0.0, 60.0, turn=10.0),
        prop("TreeRound", "static_tree_round.x", 58.0, 0.0, 52.0, turn=40.0),
        prop("TreeBlossom", "static_tree_blossom.x", -8.0, 0.0, 110.0, turn=200.0),
        prop("TreeAutumn", "static_tree_autumn.x", 110.0, 0.0, 130.0, turn=120.0),
        prop("TreePine2", "static_tree_pine.x", 170.0, 0.0, 190.0, turn=70.0, scale=1.2),
        prop("TreeRound2", "static_tree_round.x", -140.0, 0.0, 150.0, turn=300.0, scale=1.15),
    ]


def stage():
    """The meadow the characters pose on, with a few things growing on it."""
    # one piece stretched wide and deep, so no seam between pieces shows on the grass
    objects = [prop("Ground", "static_ground_large.x", 0.0, 0.0, 0.0, scale=(4.0, 1.0, 6.0))]
    return objects + [
        prop("Bush", "static_bush.x", -48.0, 0.0, 22.0, turn=30.0),
        prop("RockSmall", "static_rock_small.x", 44.0, 0.0, 14.0, turn=60.0),
        prop("Mushrooms", "static_mushroom_cluster.x", 56.0, 0.0, 24.0, turn=200.0),
        prop("Flowers", "static_flowers.x", -14.0, 0.0, 20.0),
        prop("Grass", "static_grass_tuft.x", 14.0, 0.0, 10.0),
        prop("Grass_2", "static_grass_tuft.x", -36.0, 0.0, -24.0, turn=90.0),
        prop("Grass_3", "static_grass_tuft.x", 30.0, 0.0, -30.0, turn=40.0),
    ]


def dusk_lights():
    """A low warm sun from the left, behind the camera: long soft shadows, and a rim on the
    silhouettes it grazes."""
    return [sun((0.65, -0.55, 0.45))]


def lineup(mesh, poses):
    """Three poses side by side on the meadow, a low close camera."""
    height = 7.0
    objects = [eye(0.0, height, -128.0, pitch=-5.0)]
    objects += dusk_lights()
    objects += meadow_backdrop(height) + stage()
    for i, (animation, seconds, turn) in enumerate(poses):
        objects.append(posed("Pose_%s" % animation, mesh, -23.0 + 23.0 * i, -20.0, animation, seconds, turn))
    return objects


def ridaz_scene():
    return lineup("skin_ridaz.x", [("Player_Idle", 0.3, 20.0), ("Player_Run", 0.2, 320.0),
                                   ("Player_Float", 0.28, 340.0)])


def rabbit_scene():
    return lineup("skin_rabbit.x", [("Player_Idle", 0.3, 20.0), ("Player_Run", 0.2, 320.0),
                                    ("PlayerVictory", 0.3, 340.0)])


def scenery_scene():
    """The first level's opening, seen from the front left: the meadow, the step, the gap, the
    ground past it and the chasm before the door, dressed with the scenery the level is made of.
    Shifted so the middle of it is at the origin, where the sun's shadow map is."""
    dx = -300.0
    # looking along the route, 65 degrees right of the level's own view
    objects = [eye(-600.0, 110.0, -260.0, pitch=8.0, yaw=65.0)]
    objects += dusk_lights()
    objects += [sky(1700.0, 800.0, 110.0, 2800.0, turn=65.0),
                prop("HillsFar", "static_hills_far.x", 1400.0, -170.0, 700.0, turn=65.0, scale=1.7, shadow=False),
                prop("HillsNear", "static_hills_near.x", 800.0, -110.0, 420.0, turn=65.0, scale=1.5, shadow=False)]
    # the level's ground, where the level puts it
    for i, (x, y, size) in enumerate([(0, 0, "large"), (200, 0, "large"), (350, 24, "medium"),
                                      (545, 24, "large"), (835, 24, "large")]):
        objects.append(prop("Ground_%d" % i, "static_ground_%s.x" % size, x + dx, y, 0.0))
    # the meadow reaches back into the forest
    for i, x in enumerate((0.0, 200.0, 400.0)):
        objects.append(prop("Meadow_%d" % i, "static_ground_large.x", x + dx, 0.0, 80.0))
        objects.append(prop("Forest_%d" % i, "static_ground_large.x", x + dx, 0.0, 160.0))
    objects += [
        prop("Platform", "static_platform_medium.x", 690.0 + dx, 64.0, 0.0),
        prop("Crate", "static_crate.x", 250.0 + dx, 0.0, 0.0, turn=10.0),
        prop("Door", "skin_exit_door.x", 880.0 + dx, 24.0, 14.0),
        prop("Coin", "static_coin.x", 670.0 + dx, 84.0, 0.0),
        prop("Coin_2", "static_coin.x", 690.0 + dx, 88.0, 0.0),
        prop("Coin_3", "static_coin.x", 710.0 + dx, 84.0, 0.0),
        prop("Coin_4", "static_coin.x", 405.0 + dx, 50.0, 0.0),
        prop("Coin_5", "static_coin.x", 422.0 + dx, 56.0, 0.0),
        prop("Coin_6", "static_coin.x", 439.0 + dx, 50.0, 0.0),
        prop("Sign", "static_signpost.x", 60.0 + dx, 0.0, 20.0),
        prop("TreePine", "static_tree_pine.x", -60.0 + dx, 0.0, 34.0),
        prop("TreeRound", "static_tree_round.x", 130.0 + dx, 0.0, 30.0, turn=40.0),
        prop("TreeBlossom", "static_tree_blossom.x", 330.0 + dx, 24.0, 30.0, turn=200.0),
        prop("TreeAutumn", "static_tree_autumn.x", 590.0 + dx, 24.0, 28.0, turn=120.0),
        prop("TreePine_2", "static_tree_pine.x", 500.0 + dx, 24.0, 34.0, turn=60.0),
        prop("TreeRound_2", "static_tree_round.x", 920.0 + dx, 24.0, 30.0, turn=300.0),
        prop("TreePine_3", "static_tree_pine.x", 40.0 + dx, 0.0, 120.0, turn=30.0, scale=1.3),
        prop("TreeAutumn_2", "static_tree_autumn.x", 230.0 + dx, 0.0, 110.0, turn=10.0, scale=1.2),
        prop("TreePine_4", "static_tree_pine.x", 380.0 + dx, 0.0, 150.0, turn=80.0, scale=1.4),
        prop("TreeRound_3", "static_tree_round.x", -120.0 + dx, 0.0, 150.0, turn=200.0, scale=1.3),
        prop("Bush", "static_bush.x", 20.0 + dx, 0.0, 18.0),
        prop("Bush_2", "static_bush.x", 470.0 + dx, 24.0, 20.0, turn=90.0),
        prop("Bush_3", "static_bush.x", 170.0 + dx, 0.0, 60.0, turn=200.0),
        prop("RockLarge", "static_rock_large.x", 175.0 + dx, 0.0, 22.0, turn=30.0),
        prop("RockSmall", "static_rock_small.x", 380.0 + dx, 24.0, -14.0),
        prop("Log", "static_log.x", 780.0 + dx, 24.0, 18.0, turn=15.0),
        prop("Mushroom", "static_mushroom_red.x", 815.0 + dx, 24.0, -12.0),
        prop("Mushrooms", "static_mushroom_cluster.x", 95.0 + dx, 0.0, -14.0),
        prop("Flowers", "static_flowers.x", 300.0 + dx, 0.0, 40.0),
        prop("Grass", "static_grass_tuft.x", -20.0 + dx, 0.0, -22.0),
        prop("Grass_2", "static_grass_tuft.x", 560.0 + dx, 24.0, -20.0),
        prop("Grass_3", "static_grass_tuft.x", 230.0 + dx, 0.0, -25.0),
        posed("Ridaz", "skin_ridaz.x", 10.0 + dx, -16.0, "Player_Run", 0.2, 300.0),
        posed("Rabbit", "skin_rabbit.x", -18.0 + dx, -22.0, "Player_Run", 0.05, 300.0),
    ]
    return objects


# Scene name, builder; the first level is shot as its own file stands. The menu's stills follow:
# tools/art/render_stills.sh shoots them into tools/art/stills/ for the menu pictures.
SCENES = [("ridaz", ridaz_scene), ("rabbit", rabbit_scene), ("scenery", scenery_scene)]
LEVEL_SHOT = "level1"


def all_scenes():
    """The showcase's scenes and the menu's stills (whose stages build on the pieces above)."""
    from menu_stage import STILLS
    return SCENES + STILLS


# --- running --------------------------------------------------------------------------------

def read_level_list(path):
    levels = []
    for entry in ET.parse(path).getroot():
        levels.append({"name": entry.get("name"), "order": int(entry.get("order")),
                       "ambient": float(entry.get("globalAmbient", "0.3")), "music": entry.get("bgMusic", ""),
                       "volume": float(entry.get("bgMusicVol", "0.8"))})
    return levels


def scratch_folder(out):
    """OUT/game: a copy of the game's Data beside links to its asset folders."""
    folder = os.path.join(out, "game")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    shutil.copytree(os.path.join(GAME, "Data"), os.path.join(folder, "Data"))
    progress = os.path.join(folder, "Data", "data.dat")  # left by playing the game
    if os.path.exists(progress):
        os.remove(progress)
    for assets in ("Art Assets", "Sound Assets"):
        os.symlink(os.path.join(GAME, assets), os.path.join(folder, assets))
    return folder


def write_scenes(folder, names):
    """Writes the scenes and the level list; returns {scene: level number}."""
    settings = os.path.join(folder, "Data", "Settings", "LevelSetting.xml")
    levels = read_level_list(settings)
    numbers = {lv["name"]: lv["order"] for lv in levels}
    order = max(numbers.values(), default=0)
    for name, build in all_scenes():
        if name not in names:
            continue
        order += 1
        level = "showcase_" + name
        with open(os.path.join(folder, "Data", level + ".xml"), "w", encoding="utf-8") as f:
            f.write(level_xml(build()))
        levels.append({"name": level, "order": order, "ambient": 0.3, "music": "Level1BGM", "volume": 0.8})
        numbers[name] = order
    with open(settings, "w", encoding="utf-8") as f:
        f.write(settings_xml(levels))
    return numbers


def shoot(game, folder, level, picture, size=None):
    """size "WxH": full screen on a virtual display of that size (xvfb-run) instead of the headless
    800 x 600, for pictures drawn at another shape."""
    screen = ["--headless"]
    if size:
        screen = ["--fullscreen"]
        game = ["xvfb-run", "-a", "-s", "-screen 0 %sx24" % size, game]
    args = ([game] if isinstance(game, str) else game) + screen + [
        "--data", folder, "--level", str(level), "--fixed-step", str(FIXED_STEP),
        "--no-draw", "--seed", "1", "--frames", str(SHOT_PASS + 1), "--screenshot-at", "%d:%s" % (SHOT_PASS, picture)]
    run = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if run.returncode != 0 or not os.path.exists(picture):
        sys.stderr.write(run.stdout)
        raise SystemExit("showcase: %s failed (exit %d)" % (" ".join(args), run.returncode))
    return run.stdout


def shoot_stills(game, scenes, names, out, levels=()):
    """Shoots the named ones of scenes ((name, builder) pairs) and of levels (the game's own,
    (name, order) pairs) into OUT/NAME.png, through a scratch game folder under build/stills."""
    scratch = os.path.join(ROOT, "build", "stills")
    os.makedirs(scratch, exist_ok=True)
    folder = scratch_folder(scratch)
    global SCENES
    SCENES = [(n, b) for n, b in scenes if n in names]
    numbers = write_scenes(folder, names)
    numbers.update({n: order for n, order in levels if n in names})
    os.makedirs(out, exist_ok=True)
    for name, _ in list(scenes) + list(levels):
        if name not in names:
            continue
        picture = os.path.join(out, name + ".png")
        shoot(game, folder, numbers[name], picture)
        print(picture)
    shutil.rmtree(folder, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("out", nargs="?", default=os.path.join(ROOT, "build", "showcase"))
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "quillwick"), help="the game executable")
    ap.add_argument("--only", action="append", metavar="SCENE", help="this scene only (may repeat): %s" % " ".join(
        [n for n, _ in all_scenes()] + [LEVEL_SHOT]))
    ap.add_argument("--verbose", action="store_true", help="show what the game printed")
    ap.add_argument("--size", metavar="WxH", help="shoot full screen on a virtual display of this size")
    a = ap.parse_args()
    known = [n for n, _ in all_scenes()] + [LEVEL_SHOT]
    names = set(a.only or known)
    if names - set(known):
        ap.error("no scene named %s" % ", ".join(sorted(names - set(known))))
    os.makedirs(a.out, exist_ok=True)
    folder = scratch_folder(os.path.abspath(a.out))
    numbers = write_scenes(folder, names)
    for name in known:
        if name not in names:
            continue
        if name not in numbers:
            raise SystemExit("showcase: the level list has no %s" % name)
        picture = os.path.join(os.path.abspath(a.out), name + ".png")
        printed = shoot(a.game, folder, numbers[name], picture, a.size)
        if a.verbose:
            sys.stdout.write(printed)
        print(picture)
    return 0


if __name__ == "__main__":
    sys.exit(main())
