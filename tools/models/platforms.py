"""The platforms that move and the floors that do something: the mossy raft that travels, the
stone disc that circles, the crystal slab that fades, the cracked slab that drops, the icy floor
and the bramble patch that hurts.

As with the other level pieces, each has its walking surface at y = 0 and nothing above it (the
collision box is the mesh's bounds), so a level places it by the height of its top."""

import math

import numpy as np

import geom
from geom import merge, translate, rot_x, rot_y, rot_z
from pieces import _stones, ground


def _moss_tufts(rng, count, x_range, z_range, y=0.0, size=(1.6, 2.8)):
    out = []
    for _ in range(count):
        moss = geom.blob(rng.uniform(*size), 1, seed=int(rng.randint(1 << 30)), amount=0.25,
                         squash=(1.7, 0.45, 1.2))
        moss.transform(translate(rng.uniform(*x_range), y - 0.6, rng.uniform(*z_range)))
        moss.pos[:, 1] = np.minimum(moss.pos[:, 1], y)
        out.append(moss.flat().paint("moss", 0.0, 0.8))
    return out


def mossy_raft(width=60.0, depth=30.0, logs=6, seed=31):
    """Round logs lashed side by side with rope, moss on their tops and a leafy sprig: the raft
    that carries the characters across gaps."""
    rng = np.random.RandomState(seed)
    radius = width / logs / 2
    parts = []
    for i in range(logs):
        x = -width / 2 + radius * (2 * i + 1)
        length = depth - rng.uniform(0.0, 3.0)
        log = geom.cylinder(radius * 0.96, length, segments=10)
        log.transform(geom.chain(translate(0, -length / 2, 0), rot_x(90), rot_y(rng.uniform(-2, 2)),
                                 translate(x, -radius, rng.uniform(-0.8, 0.8))))
        parts.append(log.paint("wood" if i % 2 else "bark_light", 0.0, 1.0, axis=1))
        # the cut ends show their rings
        for end in (-1.0, 1.0):
            ring = geom.cylinder(radius * 0.7, 0.3, segments=10)
            ring.transform(geom.chain(rot_x(90), translate(x, -radius, end * (length / 2 + 0.05))))
            parts.append(ring.paint_flat("wood", 0.3))
    for z in (-depth / 2 + 5.0, depth / 2 - 5.0):
        band = geom.chamfer_box(width + 0.8, radius * 2 + 0.9, 2.0, 0.6)
        band.transform(translate(0, -radius - 0.2, z))
        band.pos[:, 1] = np.minimum(band.pos[:, 1], 0.0)
        parts.append(band.paint("rope", 0.0, 1.0))
    parts += _moss_tufts(rng, 5, (-width / 2 + 4, width / 2 - 4), (-depth / 2 + 1, depth / 4))
    for k in range(3):
        leaf = geom.blob(1.6, 1, seed=int(rng.randint(1 << 30)), amount=0.1, squash=(1.8, 0.25, 0.8))
        leaf.transform(geom.chain(rot_y(40 * k), translate(width / 2 - 7 + k * 1.5, -0.4, -depth / 2 + 3)))
        leaf.pos[:, 1] = np.minimum(leaf.pos[:, 1], 0.0)
        parts.append(leaf.flat().paint("leaf_light", 0.0, 0.7))
    return merge(parts)


def stone_disc(radius=20.0, height=7.0, seed=33):
    """A round millstone of pale stone with a carved rim and a ring of moss: the platform that
    travels round a circle."""
    rng = np.random.RandomState(seed)
    prof = [(radius - 2.5, -height), (radius - 0.6, -height + 1.0), (radius, -height + 2.5),
            (radius, -1.4), (radius - 0.5, -0.2), (radius - 1.5, 0.0)]
    body = geom.lathe(prof, 20, cap_bottom=True, cap_top=True).flat()
    body.paint("stone", 0.0, 1.0)
    groove = geom.lathe([(radius + 0.25, -height / 2 - 0.7), (radius + 0.25, -height / 2 + 0.7)], 20,
                        cap_bottom=False, cap_top=False)
    parts = [body, groove.paint_flat("stone_dark", 0.6)]
    # a ring of runes cut into the top, as darker chips
    for k in range(8):
        a = 2 * math.pi * k / 8
        chip = geom.box(2.2, 0.25, 1.0)
        chip.transform(geom.chain(rot_y(-math.degrees(a)),
                                  translate(math.cos(a) * radius * 0.6, -0.14, math.sin(a) * radius * 0.6)))
        parts.append(chip.paint_flat("stone_dark", 0.8))
    hub = geom.cylinder(3.0, 0.2, segments=12)
    hub.transform(translate(0, -0.2, 0))
    parts.append(hub.paint_flat("stone_warm", 0.4))
    for k in range(6):
        a = rng.uniform(0, 2 * math.pi)
        parts += _moss_tufts(rng, 1, (math.cos(a) * (radius - 2),) * 2, (math.sin(a) * (radius - 2),) * 2,
                             size=(1.4, 2.2))
    return merge(parts)


def crystal_slab(width=50.0, height=7.0, depth=30.0, seed=35):
    """A slab of pale blue crystal, faceted, with points hanging beneath it: the platform that
    fades away and comes back."""
    rng = np.random.RandomState(seed)
    slab = geom.box(width, height, depth, bevel=1.8, segments=1)
    slab.deform(lambda p: p + np.array([0.0, 0.8 * math.sin(p[0] * 0.5 + p[2] * 0.3) * (p[1] < 0), 0.0]),
                renormal=False)
    slab = slab.flat()
    slab.transform(translate(0, -height / 2, 0))
    slab.paint("crystal", 0.0, 1.0)
    parts = [slab]
    for i in range(7):
        x = -width / 2 + 5 + i * (width - 10) / 6 + rng.uniform(-1.5, 1.5)
        length = rng.uniform(5.0, 11.0)
        point = geom.cone(rng.uniform(2.0, 3.4), length, segments=5)
        point.transform(geom.chain(rot_x(180), rot_y(rng.uniform(0, 72)),
                                   translate(x, -height + 0.5, rng.uniform(-depth / 4, depth / 6))))
        parts.append(point.flat().paint("crystal", 0.2, 1.0))
    # glints: bright facets set into the front face
    for i in range(5):
        glint = geom.box(rng.uniform(2.0, 4.0), rng.uniform(1.0, 2.2), 0.3)
        glint.transform(geom.chain(rot_z(rng.uniform(-30, 30)),
                                   translate(rng.uniform(-width / 2 + 4, width / 2 - 4), -height / 2,
                                             -depth / 2 - 0.1)))
        parts.append(glint.paint_flat("crystal_glint", 0.3))
    return merge(parts)


def cracked_slab(width=50.0, height=8.0, depth=30.0, seed=37):
    """A grey stone slab split by cracks, with loose chips on its front edge: the platform that
    drops."""
    rng = np.random.RandomState(seed)
    slab = geom.box(width, height, depth, bevel=1.2, segments=1)
    slab.deform(lambda p: p + np.array([0.0, 0.6 * math.sin(p[0] * 0.4 + p[2] * 0.25) * (p[1] < -1), 0.0]),
                renormal=False)
    slab = slab.flat()
    slab.transform(translate(0, -height / 2, 0))
    slab.paint("stone_dark", 0.0, 1.0)
    parts = [slab]

    def crack(points, z, face_normal_y=False):
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            length = math.hypot(x1 - x0, y1 - y0)
            seg = geom.box(length + 0.5, 1.0, 0.5)
            angle = math.degrees(math.atan2(y1 - y0, x1 - x0))
            if face_normal_y:  # on the top: (x, y) are (x, z), cut slightly into the surface
                seg.transform(geom.chain(rot_y(-angle), translate((x0 + x1) / 2, 0.02, (y0 + y1) / 2)))
            else:
                seg.transform(geom.chain(rot_z(angle), translate((x0 + x1) / 2, (y0 + y1) / 2, z)))
            seg.pos[:, 1] = np.minimum(seg.pos[:, 1], 0.0)
            parts.append(seg.paint_flat("shadow", 0.4))

    # down the front face and across the top, as one split
    crack([(-3.0, -0.2), (-1.0, -2.5), (-3.5, -4.5), (-1.5, -7.8)], -depth / 2 - 0.1)
    crack([(-3.0, -depth / 2), (-1.5, -depth / 4), (-4.0, 0.0), (-2.0, depth / 3)], 0.0, face_normal_y=True)
    crack([(9.0, -0.2), (11.0, -3.0), (10.0, -5.0)], -depth / 2 - 0.1)
    crack([(-12.0, -depth / 2), (-14.0, -depth / 3)], 0.0, face_normal_y=True)
    # chips broken off its front edge
    for i in range(4):
        chip = geom.blob(rng.uniform(0.8, 1.4), 0, seed=int(rng.randint(1 << 30)), amount=0.3)
        chip.transform(translate(rng.uniform(-width / 2 + 3, width / 2 - 3), -height + rng.uniform(1.0, 2.5),
                                 -depth / 2 - 0.2))
        parts.append(chip.flat().paint("stone", 0.3, 0.9))
    parts += _moss_tufts(rng, 2, (width / 6, width / 2 - 4), (-depth / 2 + 1, 0), size=(1.4, 2.2))
    return merge(parts)


def icy_floor(width=200.0, height=60.0, depth=80.0, seed=39, body_swatch="earth_band"):
    """A block of the world frozen over: the earth body (or the mountain's rock) under a thick
    shelf of ice that drips in icicles over its front, with frost on its stones."""
    rng = np.random.RandomState(seed)
    body = geom.chamfer_box(width, height, depth, 1.5)
    body.transform(translate(0, -height / 2 - 0.5, 0))
    body.paint(body_swatch, 0.0, 1.0)
    shelf = geom.box(width + 2.0, 4.5, depth + 2.0, bevel=1.4, segments=2)
    shelf.transform(translate(0, -2.25, 0))
    shelf.paint("ice", 0.45, 1.0)
    parts = [body, shelf]
    count = int(width / 6)
    for i in range(count):
        x = -width / 2 + (i + 0.5) * width / count + rng.uniform(-1.0, 1.0)
        icicle = geom.cone(rng.uniform(1.0, 1.9), rng.uniform(3.0, 8.5), segments=5)
        icicle.transform(geom.chain(rot_x(180), translate(x, -3.5, -depth / 2 - 0.4)))
        parts.append(icicle.flat().paint("ice", 0.2, 1.0))
    # streaks of shine across the top, and frosted stones on the front
    for i in range(6):
        streak = geom.box(rng.uniform(6.0, 14.0), 0.2, 1.2)
        streak.transform(geom.chain(rot_y(rng.uniform(-20, 20)),
                                    translate(rng.uniform(-width / 2 + 8, width / 2 - 8), -0.1,
                                              rng.uniform(-depth / 2 + 2, -depth / 6))))
        parts.append(streak.paint_flat("white", 0.5))
    parts += _stones(rng, max(2, int(width / 16)), (-width / 2 + 8, width / 2 - 8), (-height + 10, -16),
                     -depth / 2 - 0.9, size=(4.0, 7.5), swatch="ice")
    return merge(parts)


def bramble_patch(width=50.0, height=12.0, depth=40.0, seed=41):
    """A low bed of dark earth overgrown with thorny bramble: arching stems with hooked thorns,
    leaves and a few purple berries, up to y = 0. It hurts to stand in."""
    rng = np.random.RandomState(seed)
    soil = -5.0
    bed = geom.chamfer_box(width, height, depth, 1.2)
    bed.transform(translate(0, soil - height / 2, 0))
    bed.paint("earth_dark", 0.0, 1.0)
    parts = [bed]
    count = 14
    for i in range(count):
        x0 = -width / 2 + 2 + i * (width - 4) / (count - 1) + rng.uniform(-1.0, 1.0)
        z0 = rng.uniform(-depth / 2 + 1.5, depth / 4)
        lean = rng.choice([-1.0, 1.0]) * rng.uniform(0.6, 1.0)
        span = rng.uniform(5.0, 8.0)
        path = [(x0, soil - 0.5, z0), (x0 + lean * span * 0.3, -1.0, z0 - 0.5),
                (x0 + lean * span * 0.7, -0.6, z0 + 0.5), (x0 + lean * span, soil + 1.0, z0 + 1.0)]
        stem = geom.tube(path, [1.0, 0.8, 0.6, 0.35], segments=6)
        stem.pos[:, 1] = np.minimum(stem.pos[:, 1], 0.0)
        parts.append(stem.paint("thorn", 0.0, 1.0))
        for k in range(4):
            t = (k + 0.5) / 4
            px = x0 + lean * span * t
            py = -0.9 - 3.0 * (t - 0.5) ** 2 * 4 * 0.5
            thorn = geom.cone(0.55, 2.0, segments=4)
            thorn.transform(geom.chain(rot_z(rng.uniform(-70, 70)), translate(px, py - 0.6, z0 - 0.9)))
            thorn.pos[:, 1] = np.minimum(thorn.pos[:, 1], 0.0)
            parts.append(thorn.flat().paint("thorn", 0.0, 0.5))
        if i % 2 == 0:
            leaf = geom.blob(1.8, 1, seed=int(rng.randint(1 << 30)), amount=0.12, squash=(1.6, 0.3, 0.9))
            leaf.transform(geom.chain(rot_z(lean * 25), translate(x0 + lean * span * 0.5, -1.8, z0 - 1.4)))
            leaf.pos[:, 1] = np.minimum(leaf.pos[:, 1], 0.0)
            parts.append(leaf.flat().paint("bramble_leaf", 0.0, 0.8))
    for i in range(7):
        berry = geom.icosphere(1.0, 1)
        berry.transform(translate(rng.uniform(-width / 2 + 3, width / 2 - 3), -2.2, rng.uniform(-depth / 2 + 1, -depth / 6)))
        parts.append(berry.flat().paint("berry", 0.0, 0.8))
    parts += _stones(rng, 2, (-width / 3, width / 3), (soil - height + 2, soil - 4), -depth / 2 - 0.5,
                     size=(1.5, 2.5), swatch="stone_dark")
    return merge(parts)


MODELS = [
    ("static_platform_raft.x", mossy_raft),
    ("static_platform_disc.x", stone_disc),
    ("static_platform_crystal.x", crystal_slab),
    ("static_platform_cracked.x", cracked_slab),
    ("static_floor_ice.x", icy_floor),
    ("static_floor_ice_rock.x", lambda: icy_floor(seed=43, body_swatch="peak_rock")),
    ("static_tile_bramble.x", bramble_patch),
]
