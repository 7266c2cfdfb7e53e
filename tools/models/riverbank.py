"""Scenery for the misty riverbank (levels 4 to 6): the river itself, reeds, a weeping willow, lily
pads and the stepping stones' posts. Everything stands on y = 0 and is seen from -z; nothing
here collides."""

import math

import numpy as np

import geom
from geom import chain, merge, rot_y, rot_z, scale, translate


def river(width=800.0, depth=600.0, seed=51):
    """A sheet of slow water, 800 wide and 600 deep, its surface at y = 0 and its near edge at
    z = -depth / 2: teal, paler towards the far bank, with long pale ripples lying on it."""
    cols, rows = 16, 12
    xs = np.linspace(-width / 2, width / 2, cols + 1)
    zs = np.linspace(-depth / 2, depth / 2, rows + 1)
    pos = np.array([(x, 0.0, z) for z in zs for x in xs])
    tri = []
    for r in range(rows):
        for c in range(cols):
            a = r * (cols + 1) + c
            b, d, e = a + 1, a + cols + 1, a + cols + 2
            tri += [(a, d, b), (b, d, e)]
    water = geom.Mesh(pos, np.tile((0.0, 1.0, 0.0), (len(pos), 1)), np.array(tri))
    # the far water is the top of the swatch (paler), the near the bottom
    water.paint("hill_mid", 0.0, 1.0, axis=2, lo=-depth / 2, hi=depth / 2)
    parts = [water]
    rng = np.random.RandomState(seed)
    for i in range(34):
        length = rng.uniform(30.0, 90.0)
        ripple = geom.box(length, 0.1, rng.uniform(0.8, 1.8))
        ripple.transform(translate(rng.uniform(-width * 0.45, width * 0.45), 0.15, rng.uniform(-depth * 0.45, depth * 0.4)))
        ripple.paint_flat("crystal_glint" if i % 3 else "ice", 0.2)
        parts.append(ripple)
    return merge(parts)


def reeds(seed=53, count=11, height=26.0):
    """A clump of reeds about 14 wide: tall leaning blades and a few bulrush heads."""
    rng = np.random.RandomState(seed)
    parts = []
    for i in range(count):
        x, z = rng.uniform(-6.0, 6.0), rng.uniform(-3.0, 3.0)
        h = height * rng.uniform(0.55, 1.0)
        blade = geom.cone(0.9, h, 4).transform(chain(scale(1, 1, 0.3), rot_y(rng.uniform(0, 180)),
                                                      rot_z(rng.uniform(-14, 14)), translate(x, 0, z)))
        blade.paint("grass_tip" if i % 3 == 0 else "grass_dark", 0.0, 1.0)
        parts.append(blade.flat())
        if i % 3 == 1:
            stalk = geom.cylinder(0.35, h * 1.05, 5).transform(translate(x, 0, z))
            stalk.paint_flat("grass_dark", 0.3)
            head = geom.capsule(1.2, 4.5, 6, 3).transform(translate(x, h * 1.05 + 1.0, z))
            head.paint("bark", 0.0, 1.0)
            parts += [stalk, head]
    return merge(parts)


def willow(seed=55, height=46.0, crown=26.0):
    """A weeping willow about 70 wide: a leaning trunk, a broad crown and curtains of strands
    hanging almost to the ground."""
    rng = np.random.RandomState(seed)
    trunk = geom.lathe([(4.2, 0.0), (3.0, height * 0.3), (2.4, height * 0.7), (1.8, height)], 8)
    trunk.deform(lambda p: p + np.array([p[1] * 0.08, 0.0, 0.0]))
    trunk = trunk.flat()
    trunk.paint("bark", 0.0, 1.0, lo=0.0, hi=height)
    parts = [trunk]
    top = np.array([height * 0.08, height, 0.0])
    for k in range(5):
        c = geom.blob(crown * rng.uniform(0.45, 0.6), 1, seed=seed + k, amount=0.22, squash=(1.3, 0.55, 1.0))
        c.transform(translate(*(top + (rng.uniform(-crown * 0.7, crown * 0.7), rng.uniform(-2, 5), rng.uniform(-6, 6)))))
        c = c.flat()
        c.paint("leaf_light" if k % 2 else "moss", 0.0, 1.0, lo=height - 10, hi=height + 14)
        parts.append(c)
    for i in range(34):
        a = rng.uniform(0, 2 * math.pi)
        r = crown * rng.uniform(0.55, 1.05)
        x, z = top[0] + math.cos(a) * r * 1.15, math.sin(a) * r * 0.55
        length = rng.uniform(height * 0.45, height * 0.8)
        strand = geom.box(rng.uniform(1.2, 2.2), length, 0.5)
        strand.transform(chain(translate(0, -length / 2, 0), rot_z(rng.uniform(-5, 5)),
                               translate(x, height + rng.uniform(-3, 3), z)))
        strand.paint("leaf_light" if i % 2 else "leaf", 0.0, 1.0, lo=height - length, hi=height)
        parts.append(strand)
    return merge(parts)


def lily_pads(seed=57, count=6):
    """A few lily pads floating on y = 0 over about 40, one of them with a pink flower."""
    rng = np.random.RandomState(seed)
    parts = []
    for i in range(count):
        r = rng.uniform(2.5, 5.0)
        x, z = rng.uniform(-20, 20), rng.uniform(-10, 10)
        pad = geom.cylinder(r, 0.4, 10).transform(translate(x, 0.05, z))
        pad.paint_flat("leaf" if i % 2 else "bramble_leaf", 0.3)
        parts.append(pad)
        if i == 2:
            for k in range(6):
                petal = geom.ellipsoid(0.9, 0.6, 2.0, 6, 4)
                petal.transform(chain(translate(0, 0.6, 1.2), rot_y(60.0 * k), translate(x, 0.4, z)))
                parts.append(petal.paint("leaf_pink", 0.0, 1.0))
            parts.append(geom.sphere(0.7, 6, 4).transform(translate(x, 1.1, z)).paint("flower_yellow", 0.0, 1.0))
    return merge(parts)


MODELS = [
    ("static_river.x", river),
    ("static_reeds.x", reeds),
    ("static_willow.x", willow),
    ("static_lily_pads.x", lily_pads),
]
