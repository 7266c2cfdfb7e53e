"""The checkpoint lantern, its lit glass, the thorn bush and the lantern ferry.

The checkpoint is a crooked wooden post on a mossy stone with an iron arm from which a lantern
hangs; its glass is dark until a character reaches it. The lit glass is a model of its own, a
touch larger than the dark one, drawn glowing over it once the checkpoint is reached: a warm
flame inside and a few sparks round it. The thorn bush is a dark tangle of thorny branches that
hurts whoever runs into it. The ferry is a raft of planks with a little lantern hanging under
each end, for the platforms that shuttle once their switch is on. All stand on (the ferry: have
their deck at) y = 0 and face -z."""

import math

import numpy as np

import geom
from geom import merge, translate, scale, rot_x, rot_y, rot_z, chain

POST_H = 30.0
ARM = 7.0           # the arm reaches this far right of the post
GLASS_R = 1.7
GLASS_H = 3.8
HOOK_Y = POST_H - 3.0


def lantern_centre():
    """Where the lantern's glass hangs: (x, y of its foot, z)."""
    return ARM, HOOK_Y - 1.2 - 1.7 - GLASS_H, 0.0


def _lantern(x, y, z, k=1.0, glass_swatch="shadow"):
    """A hanging lantern whose glass foot is at (x, y, z): cap, frame bars, glass, base, ring."""
    parts = []
    top = y + GLASS_H * k
    parts.append(geom.cylinder(0.2 * k, 1.2 * k, 6).transform(translate(x, top + 1.7 * k, z)).paint("iron", 0.0, 1.0))
    ring = geom.tube([(x + 0.55 * k * math.cos(a), top + 3.2 * k + 0.55 * k * math.sin(a), z)
                      for a in np.linspace(0, 2 * math.pi, 11)], 0.16 * k, 5, False, False)
    parts.append(ring.paint("iron", 0.0, 1.0))
    parts.append(geom.cone(GLASS_R * 1.35 * k, 1.7 * k, 8).transform(translate(x, top, z)).paint("iron", 0.0, 1.0))
    glass = geom.cylinder(GLASS_R * k, GLASS_H * k, 8, bevel=0.25 * k).transform(translate(x, y, z))
    parts.append(glass.paint(glass_swatch, 0.0, 1.0))
    for i in range(4):
        a = math.radians(45 + 90 * i)
        bar = geom.cylinder(0.16 * k, GLASS_H * k, 4).transform(
            translate(x + GLASS_R * 1.02 * k * math.cos(a), y, z + GLASS_R * 1.02 * k * math.sin(a)))
        parts.append(bar.paint("iron", 0.0, 1.0))
    base = geom.cylinder(GLASS_R * 1.2 * k, 0.6 * k, 8, bevel=0.15 * k).transform(translate(x, y - 0.6 * k, z))
    parts.append(base.paint("iron", 0.0, 1.0))
    return merge(parts)


def build_lantern_post():
    rng = np.random.RandomState(31)
    parts = []
    # the mossy stone it stands in
    stone = geom.blob(5.0, 1, seed=4, amount=0.3, squash=(1.3, 0.55, 1.0)).transform(translate(0, 1.2, 0))
    stone.pos[:, 1] = np.maximum(stone.pos[:, 1], 0.0)
    parts.append(stone.flat().paint("stone", 0.0, 1.0, lo=0.0, hi=4.0))
    for k in range(4):
        a = math.radians(200 + 40 * k)
        moss = geom.blob(rng.uniform(1.0, 1.5), 0, seed=60 + k, amount=0.3, squash=(1.0, 0.5, 1.0))
        moss.transform(translate(math.cos(a) * 4.2, 2.6, math.sin(a) * 3.2))
        parts.append(moss.flat().paint("moss", 0.0, 1.0))
    # a crooked post of rough wood
    path = [(0.0, 1.0, 0.0), (0.3, POST_H * 0.35, 0.0), (-0.3, POST_H * 0.7, 0.0), (0.0, POST_H, 0.0)]
    post = geom.tube(path, [1.45, 1.3, 1.2, 1.1], 7).flat()
    parts.append(post.paint("bark_light", 0.0, 1.0))
    parts.append(geom.cone(1.3, 1.4, 7).transform(translate(0, POST_H, 0)).paint("bark", 0.0, 1.0))
    # the iron arm, curling at its end, and the brace under it
    arm = geom.tube([(0.0, HOOK_Y, 0.0), (ARM * 0.6, HOOK_Y + 0.6, 0.0), (ARM, HOOK_Y, 0.0), (ARM + 0.8, HOOK_Y - 1.0, 0.0)],
                    0.38, 6)
    parts.append(arm.paint("iron", 0.0, 1.0))
    brace = geom.tube([(0.0, HOOK_Y - 5.0, 0.0), (ARM * 0.55, HOOK_Y + 0.2, 0.0)], 0.28, 5)
    parts.append(brace.paint("iron", 0.0, 1.0))
    curl = geom.tube([(-0.2 + 0.9 * math.cos(a), POST_H + 1.6 + 0.9 * math.sin(a), 0.0)
                      for a in np.linspace(-0.5 * math.pi, 1.2 * math.pi, 9)], 0.22, 5, True, True)
    parts.append(curl.paint("iron", 0.0, 1.0))
    # the lantern on its chain, glass dark
    x, y, z = lantern_centre()
    parts.append(geom.cylinder(0.18, 1.2, 5).transform(translate(x, y + GLASS_H + 2.9, z)).paint("iron", 0.0, 1.0))
    parts.append(_lantern(x, y, z))
    # a ribbon tied round the post, the checkpoint's colour
    band = geom.cylinder(1.5, 1.2, 8).transform(translate(0.1, POST_H * 0.55, 0))
    parts.append(band.paint("cape", 0.0, 1.0))
    for side in (-1, 1):
        tail = geom.extrude([(0.0, 0.0), (0.9, 0.0), (1.3, -4.0), (0.5, -3.4), (-0.2, -4.2)], 0.3)
        tail.transform(chain(rot_z(side * 12), translate(0.6 * side - 0.2, POST_H * 0.55 + 0.4, -1.6)))
        parts.append(tail.paint("cape", 0.0, 1.0))
    return merge(parts)


def build_lantern_lit():
    """The glass glowing, a flame in it and sparks round it, to lay over the dark glass."""
    x, y, z = lantern_centre()
    k = 1.06
    parts = []
    glass = geom.cylinder(GLASS_R * k, GLASS_H * k, 8, bevel=0.25).transform(translate(x, y - 0.1, z))
    parts.append(glass.paint("lantern", 0.0, 1.0))
    flame = geom.lathe([(0.0, 0.0), (0.75, 0.6), (0.6, 1.7), (0.0, 3.0)], 8)
    flame.transform(chain(scale(1.0, 1.0, 0.25), translate(x, y + 0.4, z - GLASS_R * k - 0.15)))
    parts.append(flame.paint("glow", 0.0, 1.0))
    for i in range(7):
        a = 2 * math.pi * i / 7 + 0.3
        spark = geom.icosphere(0.32 + 0.08 * (i % 3), 1).transform(
            translate(x + math.cos(a) * 3.6, y + GLASS_H * 0.5 + 1.6 * math.sin(a * 2.0), z - 1.5 + math.sin(a) * 1.5))
        parts.append(spark.paint("glow", 0.0, 0.4))
    return merge(parts)


def build_thorn_bush(width=22.0, seed=41):
    rng = np.random.RandomState(seed)
    parts = []
    for i in range(5):
        r = width * rng.uniform(0.17, 0.24)
        x = (i - 2) * width * 0.18 + rng.uniform(-1, 1)
        b = geom.blob(r, 1, seed=seed + i, amount=0.32, squash=(1.0, 0.85, 0.9))
        b.transform(translate(x, r * 0.75, rng.uniform(-1.5, 1.5)))
        b.pos[:, 1] = np.maximum(b.pos[:, 1], 0.0)
        parts.append(b.flat().paint("pine" if i % 2 else "leaf", 0.1, 1.0, lo=0.0, hi=width * 0.5))
    # thorny branches poking out of the tangle
    for i in range(11):
        a = math.radians(15 + 150 * i / 10 + rng.uniform(-6, 6))
        start = (math.cos(a) * width * 0.2, 3.0 + math.sin(a) * width * 0.15, rng.uniform(-3.0, -1.0))
        end = (math.cos(a) * width * 0.52, 2.0 + math.sin(a) * width * 0.42, rng.uniform(-5.5, -3.0))
        stick = geom.tube([start, end], [0.55, 0.25], 5)
        parts.append(stick.flat().paint("bark", 0.0, 1.0))
        for j in range(3):
            f = 0.35 + 0.25 * j
            p = [s + (e - s) * f for s, e in zip(start, end)]
            thorn = geom.cone(0.38, 1.9, 4).transform(chain(rot_z(rng.uniform(-70, 70) + (180 if j % 2 else 0)),
                                                             translate(*p)))
            parts.append(thorn.flat().paint("cream", 0.0, 1.0))
    for i in range(6):
        a = rng.uniform(0.2, math.pi - 0.2)
        berry = geom.sphere(0.75, 8, 5).transform(
            translate(math.cos(a) * width * 0.36, rng.uniform(3.5, width * 0.42), -rng.uniform(3.5, 5.0)))
        parts.append(berry.paint("red", 0.0, 1.0))
    return merge(parts)


def build_ferry(width=60.0, depth=30.0, seed=51):
    """A raft of planks with a lantern post at either end; its deck is at y = 0."""
    rng = np.random.RandomState(seed)
    parts = []
    boards = 7
    bw = width / boards
    drops = rng.uniform(0.0, 0.3, boards)
    drops -= drops.min()  # the highest board is the deck
    for i in range(boards):
        x = -width / 2 + bw * (i + 0.5)
        b = geom.chamfer_box(bw - 0.5, 3.0, depth - rng.uniform(0.0, 2.0), 0.5)
        b.transform(chain(rot_y(rng.uniform(-1.2, 1.2)), translate(x, -1.5 - drops[i], 0.0)))
        parts.append(b.paint("wood" if i % 3 else "wood_dark", 0.0, 0.8))
    for z in (-depth / 2 + 4, depth / 2 - 4):
        beam = geom.chamfer_box(width + 2.0, 3.0, 3.5, 0.6).transform(translate(0, -4.6, z))
        parts.append(beam.paint("wood_dark", 0.2, 1.0))
    # gold trim along the front, so the ferry reads apart from the plain rafts
    trim = geom.box(width + 1.0, 0.8, 0.8, bevel=0.2).transform(translate(0, -3.2, -depth / 2 - 0.2))
    parts.append(trim.paint("gold", 0.0, 1.0))
    # a lantern hanging under each end of the front beam, lit, so the ferry is seen from afar;
    # nothing rises above the deck, whose top is the ferry's walking surface
    for side in (-1, 1):
        x = side * (width / 2 - 6.0)
        z = -depth / 2 + 4
        parts.append(geom.cylinder(0.18, 1.6, 5).transform(translate(x, -7.6, z)).paint("iron", 0.0, 1.0))
        parts.append(_lantern(x, -7.6 - 2.6 - GLASS_H * 0.6, z - 0.5, k=0.6, glass_swatch="lantern"))
    return merge(parts)


MODELS = [("static_checkpoint_lantern.x", build_lantern_post), ("static_checkpoint_lantern_lit.x", build_lantern_lit),
          ("static_thorn_bush.x", build_thorn_bush), ("static_platform_ferry.x", build_ferry)]
