#!/usr/bin/python3
"""Builds every level of the game from its source in this folder into the game's level XML
("Data/<name>.xml") and writes the level list ("Data/Settings/LevelSetting.xml"); the sources
under tests/ become the levels the test suite plays (tests/fixtures/levels/<name>.xml), and a
palette source, "<anything>.palette" beside the levels (first line `palette <name>`, then prefab
lines as in a level), becomes the level editor's object palette "Data/<name>.xml"; a scene
source, "<anything>.scene" (first line `scene <name>`), a scene that no level list names, such as
the physics sandbox's "Data/<name>.xml". Same sources, same bytes.

  /usr/bin/python3 tools/levels/build_levels.py [GAME_FOLDER] [--fixtures DIR] [--check] [--list-prefabs]

A source, "<anything>.level", is one statement per line; '#' starts a comment:

  level <name> order=<n> music=<music name> [ambient=<0..1>] [volume=<0..1>]
  <prefab> <x> <y> [<z>] [option=value ...]
  <modifier> [option=value ...]

The first line names the level and its place in the list (a test level needs only its name). Every other line places a prefab
(see prefabs/) at (x, y, z); z defaults to 0, the plane the characters move in. A modifier
changes the objects placed before it (for example `follow`, the camera's tracking). Option values
are numbers, comma-separated vectors ("0.5,-1,0.2"), "true"/"false" or words. Objects are
written in source order; a name used twice gets "_2", "_3", ... on its later copies.

A level is written exactly as the game saves it (see levelkit), so it carries no note of where it
came from: loaded and saved by the game, it comes back byte for byte (the test suite checks).
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import levelkit  # noqa: E402
import prefabs  # noqa: E402

GAME = os.path.normpath(os.path.join(HERE, "..", "..", "game"))
FIXTURES = os.path.normpath(os.path.join(HERE, "..", "..", "tests", "fixtures", "levels"))


# Prefabs the editor's palette does without: the pair of characters every level has once, the
# level's camera, sun, lights and sky, a row of coins (the palette has the coin), and the physics
# sandbox's loose bodies, and the snow that falls over a level.
PALETTE_LEAVES_OUT = {"characters", "camera", "sun", "lamp", "spot", "backdrop", "coins", "body_box", "ball", "slope",
                     "snowfall", "camera_zoom"}


class SourceError(Exception):
    pass


def parse_value(text):
    if text in ("true", "false"):
        return text == "true"
    parts = text.split(",")
    try:
        numbers = [float(p) for p in parts]
    except ValueError:
        if len(parts) > 1:
            raise SourceError("bad vector %r" % text)
        return text
    return numbers[0] if len(numbers) == 1 else tuple(numbers)


def parse_options(words, where):
    options = {}
    for word in words:
        if "=" not in word:
            raise SourceError("%s: expected option=value, got %r" % (where, word))
        key, value = word.split("=", 1)
        options[key] = parse_value(value)
    return options


def read_source(path, registry, listed=True):
    """(level header dict, list of Obj) from a source file; a listed level needs its order and music."""
    header = None
    objects = []
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            where = "%s line %d" % (os.path.basename(path), number)
            words = line.split()
            if words[0] in ("level", "palette", "scene"):
                if header is not None or len(words) < 2:
                    raise SourceError("%s: one 'level <name> ...' line, first" % where)
                header = {"name": words[1], "ambient": 0.3, "volume": 0.8}
                header.update(parse_options(words[2:], where))
                if listed:
                    for key in ("order", "music"):
                        if key not in header:
                            raise SourceError("%s: the level needs %s=" % (where, key))
                    header["order"] = int(header["order"])
                continue
            if header is None:
                raise SourceError("%s: the first statement must be 'level <name> ...'" % where)
            change = prefabs.MODIFIERS.get(words[0])
            if change is not None:
                try:
                    change(objects, **parse_options(words[1:], where))
                except TypeError as error:
                    raise SourceError("%s: %s" % (where, error))
                continue
            build = registry.get(words[0])
            if build is None:
                raise SourceError("%s: no prefab named %r" % (where, words[0]))
            position = []
            rest = words[1:]
            while rest and "=" not in rest[0] and len(position) < 3:
                try:
                    position.append(float(rest.pop(0)))
                except ValueError:
                    raise SourceError("%s: bad coordinate" % where)
            if len(position) < 2:
                raise SourceError("%s: a prefab needs x and y" % where)
            if len(position) == 2:
                position.append(0.0)
            try:
                objects.extend(build(*position, **parse_options(rest, where)))
            except TypeError as error:
                raise SourceError("%s: %s" % (where, error))
    if header is None:
        raise SourceError("%s: empty source" % path)
    return header, objects


def unique_names(objects):
    seen = {}
    for root in objects:
        for obj in root.walk():
            count = seen.get(obj.name, 0) + 1
            seen[obj.name] = count
            if count > 1:
                obj.name = "%s_%d" % (obj.name, count)


def sources(folder, ending=".level"):
    return sorted(f for f in os.listdir(folder) if f.endswith(ending)) if os.path.isdir(folder) else []


def check_palette(path, registry):
    """A palette offers every prefab but those it leaves out, so it keeps up with new ones."""
    used = set()
    with open(path, encoding="utf-8") as f:
        for raw in f:
            words = raw.split("#", 1)[0].split()
            if words:
                used.add(words[0])
    missing = sorted(set(registry) - used - PALETTE_LEAVES_OUT)
    if missing:
        raise SourceError("%s offers no %s: add a line for each (or name it in PALETTE_LEAVES_OUT)" % (
            os.path.basename(path), ", ".join(missing)))


def build_all(game, fixtures=FIXTURES):
    registry = prefabs.load()
    outputs = {}
    levels = []
    tests = os.path.join(HERE, "tests")
    for folder, listed, out in ((HERE, True, os.path.join(game, "Data")), (tests, False, fixtures)):
        for source in sources(folder):
            header, objects = read_source(os.path.join(folder, source), registry, listed)
            unique_names(objects)
            path = os.path.join(out, header["name"] + ".xml")
            if path in outputs:
                raise SourceError("two sources make %s" % path)
            outputs[path] = levelkit.level_xml(objects)
            if listed:
                levels.append(header)
    for source in sources(HERE, ".palette") + sources(HERE, ".scene"):
        path = os.path.join(HERE, source)
        if source.endswith(".palette"):
            check_palette(path, registry)
        header, objects = read_source(path, registry, listed=False)
        unique_names(objects)
        out = os.path.join(game, "Data", header["name"] + ".xml")
        if out in outputs:
            raise SourceError("two sources make %s" % out)
        outputs[out] = levelkit.level_xml(objects)
    orders = [lv["order"] for lv in levels]
    if sorted(orders) != list(range(1, len(orders) + 1)):
        raise SourceError("level orders must run from 1 to %d, got %s" % (len(orders), sorted(orders)))
    outputs[os.path.join(game, "Data", "Settings", "LevelSetting.xml")] = levelkit.settings_xml(levels)
    return outputs


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("game", nargs="?", default=GAME, help="the game folder (default: the repository's game/)")
    ap.add_argument("--fixtures", default=FIXTURES, help="where the test levels go (default: tests/fixtures/levels)")
    ap.add_argument("--check", action="store_true", help="only report whether the written files are current")
    ap.add_argument("--list-prefabs", action="store_true")
    a = ap.parse_args()
    if a.list_prefabs:
        registry = prefabs.load()
        for name, fn in sorted(list(registry.items()) + list(prefabs.MODIFIERS.items())):
            print("%-16s %s" % (name, (fn.__doc__ or "").strip().splitlines()[0] if fn.__doc__ else ""))
        return 0
    try:
        outputs = build_all(a.game, a.fixtures)
    except SourceError as error:
        print("build_levels: %s" % error, file=sys.stderr)
        return 1
    stale = []
    for path, text in sorted(outputs.items()):
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old == text:
            continue
        stale.append(path)
        if not a.check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
    if a.check and stale:
        print("build_levels: out of date: %s" % ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
