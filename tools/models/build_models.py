#!/usr/bin/python3
"""Builds every model of the game into "Art Assets/Models/" of the game folder and the palette
texture they all sample into "Art Assets/Textures/Models/". Same sources, same bytes.

  /usr/bin/python3 tools/models/build_models.py [GAME_FOLDER] [--only NAME ...] [--list]
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import characters  # noqa: E402
import checkpoint  # noqa: E402
import door  # noqa: E402
import dwarf  # noqa: E402
import enemies  # noqa: E402
import palette  # noqa: E402
import pieces  # noqa: E402
import platforms  # noqa: E402
import riverbank  # noqa: E402
import scenery  # noqa: E402
import switch  # noqa: E402
import xfile  # noqa: E402

GAME = os.path.normpath(os.path.join(HERE, "..", "..", "game"))


def catalogue():
    """Every model: (file name, builder). A builder returns a mesh, or (mesh, bones, anims)."""
    return sorted(pieces.MODELS + platforms.MODELS + characters.MODELS + checkpoint.MODELS + door.MODELS
                  + dwarf.MODELS + enemies.MODELS + riverbank.MODELS + scenery.MODELS + switch.MODELS)


def build(models_dir, name, builder):
    made = builder()
    mesh, bones, anims = (made, None, None) if not isinstance(made, tuple) else made
    stem = os.path.splitext(name)[0]
    texture = None if name == "static_arrow.x" else palette.TEXTURE_NAME
    material = xfile.Material("Palette" if texture else "Plain", texture)
    xfile.write(os.path.join(models_dir, name), stem + "_Root", stem, mesh, material, bones, anims)
    return len(mesh.pos), len(mesh.tri), anims


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("game", nargs="?", default=GAME, help="the game folder (default: the repository's game/)")
    ap.add_argument("--only", nargs="*", default=None, help="build only these model files")
    ap.add_argument("--list", action="store_true", help="print the models and their animation sets")
    ap.add_argument("--quiet", action="store_true")
    a = ap.parse_args()
    models_dir = os.path.join(a.game, "Art Assets", "Models")
    os.makedirs(models_dir, exist_ok=True)
    tex_path = os.path.join(a.game, palette.TEXTURE_PATH)
    os.makedirs(os.path.dirname(tex_path), exist_ok=True)
    if a.only is None:
        palette.write(tex_path)
    for name, builder in catalogue():
        if a.only is not None and name not in a.only:
            continue
        verts, tris, anims = build(models_dir, name, builder)
        if not a.quiet:
            print("%-28s %6d vertices %6d triangles" % (name, verts, tris))
        if a.list and anims:
            for an in anims:
                print("    %-18s %.3f s" % (an.name, an.duration))


if __name__ == "__main__":
    main()
