"""Writes the main menu's scene, "Data/data_main_menu.xml": the live forest behind the menu's
panels (tools/showcase/menu_stage.py) and the object that runs the menu's screens, in the form
the game saves it (see levelkit).

usage: menu_scene.py GAME_DIR"""

import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "showcase"))

from levelkit import Comp, Obj, level_xml, transform  # noqa: E402
from menu_stage import forest  # noqa: E402


def main(game):
    objects = forest(live=True) + [Obj("MainMenu", [transform((0.0, 0.0, 0.0)), Comp("MainMenu")])]
    path = os.path.join(game, "Data", "data_main_menu.xml")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(level_xml(objects))


if __name__ == "__main__":
    main(sys.argv[1])
