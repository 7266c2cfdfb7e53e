"""Background scenery for the forest at dusk: trees, bushes, rocks, mushrooms, grass, flowers,
a signpost and the distant hills. Everything stands on y = 0 (the hills on their foot) and
is seen from -z; nothing here collides, so shapes may spread freely."""

import math

import numpy as np

import geom
from geom import merge, translate, scale, rot_x, rot_y, rot_z, chain


def trunk(height, radius, bend=(0.0, 0.0), seed=0, rings=7, segments=8, swatch="bark"):
    """A tapering, slightly bent trunk with flared roots."""
    rng = np.random.RandomState(seed)
    path, radii = [], []
    for i in range(rings):
        f = i / (rings - 1)
        x = bend[0] * f * f + rng.uniform(-0.3, 0.3) * radius * (0 < i < rings - 1)
        z = bend[1] * f * f
        path.append((x, height * f, z))
        radii.append(radius * (1.0 - 0.45 * f) * (1.35 if i == 0 else 1.0))
    t = geom.tube(path, radii, segments)
    t = t.flat()
    t.paint(swatch, 0.0, 1.0)
    parts = [t]
    for k in range(4):
        a = math.radians(45 + 90 * k + rng.uniform(-20, 20))
        root = geom.tube([(math.cos(a) * radius * 0.6, radius * 1.3, math.sin(a) * radius * 0.6),
                          (math.cos(a) * radius * 1.6, 0.2, math.sin(a) * radius * 1.6)],
                         [radius * 0.45, radius * 0.2], 5)
        parts.append(root.flat().paint(swatch, 0.4, 1.0))
    return merge(parts), np.array(path[-1])


def branch(start, end, radius, swatch="bark"):
    return geom.tube([start, (np.asarray(start) + np.asarray(end)) / 2 + (0, 1.0, 0), end],
                     [radius, radius * 0.7, radius * 0.45], 6).flat().paint(swatch, 0.2, 0.9)


def canopy(centre, radius, seed, swatches=("leaf", "leaf_light"), lumps=5, spread=0.8):
    """A crown of lumpy low-poly leaf balls."""
    rng = np.random.RandomState(seed)
    parts = []
    c = np.asarray(centre, float)
    for i in range(lumps):
        if i == 0:
            offset = np.zeros(3)
            r = radius
        else:
            a = 2 * math.pi * i / (lumps - 1) + rng.uniform(-0.4, 0.4)
            offset = np.array([math.cos(a) * radius * spread, rng.uniform(-0.35, 0.25) * radius,
                               math.sin(a) * radius * spread * 0.8])
            r = radius * rng.uniform(0.55, 0.75)
        b = geom.blob(r, 1, seed=seed * 13 + i, amount=0.22, squash=(1.0, 0.85, 1.0))
        b.transform(translate(*(c + offset)))
        b = b.flat()
        top = c[1] + radius * 1.1
        b.paint(swatches[i % len(swatches)], 0.0, 1.0, lo=c[1] - radius * 1.2, hi=top)
        parts.append(b)
    return merge(parts)


def round_tree(seed=1, height=38.0, crown=18.0, swatches=("leaf", "leaf_light")):
    t, top = trunk(height, 2.6, bend=(3.0, 1.0), seed=seed)
    rng = np.random.RandomState(seed)
    parts = [t]
    for k in range(2):
        sx = -1 if k == 0 else 1
        start = (top[0] * 0.6, height * (0.55 + 0.1 * k), top[2] * 0.6)
        end = (start[0] + sx * crown * 0.6, start[1] + crown * 0.45, rng.uniform(-3, 3))
        parts.append(branch(start, end, 1.1))
        parts.append(canopy(end, crown * 0.5, seed * 7 + k, swatches, lumps=3, spread=0.6))
    parts.append(canopy(top + (0, crown * 0.55, 0), crown, seed, swatches))
    return merge(parts)


def pine_tree(seed=2, height=70.0, width=32.0, swatch="pine", snow=False):
    """A pine of five tiers; snow=True lays snow on the upper slope of every tier (the pines of
    the peaks)."""
    t, top = trunk(height * 0.3, 2.4, seed=seed, swatch="bark")
    rng = np.random.RandomState(seed)
    parts = [t]
    tiers = 5
    for i in range(tiers):
        base = height * (0.14 + 0.155 * i)
        r = width / 2 * (1.0 - 0.17 * i)
        h = height * 0.3 * (1.0 - 0.1 * i)
        prof = [(r * 0.25, base + 1.5), (r, base), (r * 0.55, base + h * 0.5), (0.0, base + h)]
        c = geom.lathe(prof, 10, cap_bottom=True, cap_top=False, phase=rng.uniform(0, 1))
        # a ragged rim: every other point of the skirt droops and pokes out, like needles
        rim = np.abs(c.pos[:, 1] - base) < 0.01
        ang = np.arctan2(c.pos[:, 2], c.pos[:, 0])
        wave = np.cos(ang * 5 + i)
        c.pos[rim, 0] *= 1.0 + 0.12 * wave[rim]
        c.pos[rim, 2] *= 1.0 + 0.12 * wave[rim]
        c.pos[rim, 1] -= 1.6 * (wave[rim] > 0)
        c = c.flat()
        c.paint(swatch, 0.0, 1.0, lo=base - 1.6, hi=base + h)
        parts.append(c)
        if snow:
            # a thinner cone laid over the tier's upper slope, its lower edge lumpy
            sr, sb = r * 0.86, base + h * 0.22
            cap = geom.lathe([(sr * 0.62, sb), (sr * 0.5, sb + h * 0.3), (0.0, base + h + 0.8)], 10,
                             cap_bottom=False, cap_top=False, phase=rng.uniform(0, 1))
            lower = np.abs(cap.pos[:, 1] - sb) < 0.01
            around = np.arctan2(cap.pos[:, 2], cap.pos[:, 0])
            cap.pos[lower, 1] -= 1.2 * (np.cos(around[lower] * 4 + i) > 0.2)
            parts.append(cap.flat().paint("snow", 0.0, 0.8))
    return merge(parts)


def bush(seed=3, width=16.0, berries="berry"):
    rng = np.random.RandomState(seed)
    parts = []
    for i in range(4):
        r = width * rng.uniform(0.22, 0.32)
        x = (i - 1.5) * width * 0.22 + rng.uniform(-1, 1)
        b = geom.blob(r, 1, seed=seed * 5 + i, amount=0.25, squash=(1.0, 0.8, 0.9))
        b.transform(translate(x, r * 0.7, rng.uniform(-1.5, 1.5)))
        b.pos[:, 1] = np.maximum(b.pos[:, 1], 0.0)
        b = b.flat()
        b.paint("leaf_light" if i % 2 else "leaf", 0.0, 1.0, lo=0.0, hi=width * 0.6)
        parts.append(b)
    for i in range(7):
        a = rng.uniform(0, math.pi)
        berry = geom.sphere(0.7, 8, 5)
        berry.transform(translate(math.cos(a) * width * 0.4, rng.uniform(3.0, width * 0.45), -rng.uniform(2.0, 4.0)))
        parts.append(berry.paint(berries, 0.0, 1.0))
    return merge(parts)


def rock(seed=4, size=10.0, moss=True):
    rng = np.random.RandomState(seed)
    parts = []
    main = geom.blob(size, 1, seed=seed, amount=0.3, squash=(1.2, 0.75, 0.9))
    main.transform(translate(0, size * 0.55, 0))
    main.pos[:, 1] = np.maximum(main.pos[:, 1], 0.0)
    main = main.flat()
    main.paint("stone", 0.0, 1.0)
    parts.append(main)
    side = geom.blob(size * 0.5, 1, seed=seed + 1, amount=0.3, squash=(1.1, 0.8, 1.0))
    side.transform(translate(size * 1.0, size * 0.3, -size * 0.2))
    side.pos[:, 1] = np.maximum(side.pos[:, 1], 0.0)
    parts.append(side.flat().paint("stone_dark", 0.0, 1.0))
    if moss:
        cap = geom.blob(size * 0.75, 1, seed=seed + 2, amount=0.15, squash=(1.25, 0.35, 0.95))
        cap.transform(translate(-size * 0.1, size * 1.05, 0))
        parts.append(cap.flat().paint("moss", 0.0, 1.0))
    return merge(parts)


def cap_spots(prof, placements, swatch):
    """Flat round spots on a lathed cap: each placement (angle about y in radians, position along
    the profile in segments from the rim, radius) gives one spot lying on the surface."""
    prof_arr = np.array(prof)
    spots = []
    for a, f, radius in placements:
        k = min(int(f), len(prof_arr) - 2)
        (r0, y0), (r1, y1) = prof_arr[k], prof_arr[k + 1]
        w = f - k
        rr, yy = r0 + (r1 - r0) * w, y0 + (y1 - y0) * w
        tangent = np.array([r1 - r0, y1 - y0])
        nrm2 = np.array([tangent[1], -tangent[0]]) / np.linalg.norm(tangent)
        if nrm2[1] < 0:
            nrm2 = -nrm2
        n = np.array([nrm2[0] * math.cos(a), nrm2[1], nrm2[0] * math.sin(a)])
        p = np.array([rr * math.cos(a), yy, rr * math.sin(a)])
        spot = geom.sphere(radius, 8, 5).transform(scale(1, 1, 0.35))
        rx = math.degrees(math.asin(max(-1, min(1, n[1]))))
        ry = math.degrees(math.atan2(-n[0], -n[2]))
        spot.transform(chain(rot_x(rx), rot_y(ry), translate(*(p + n * 0.05))))
        spots.append(spot.paint(swatch, 0.0, 1.0))
    return spots


def mushroom(cap_radius=5.0, stem_height=7.0, cap="mushroom_red", seed=5, lean=0.0, spots=True):
    rng = np.random.RandomState(seed)
    stem = geom.lathe([(cap_radius * 0.38, 0.0), (cap_radius * 0.3, stem_height * 0.5),
                       (cap_radius * 0.26, stem_height), (0.0, stem_height + 0.2)], 10, cap_bottom=False)
    stem.paint("mushroom_stem", 0.0, 1.0)
    prof = [(0.0, stem_height - 0.3), (cap_radius * 0.9, stem_height - 0.1), (cap_radius, stem_height + 0.6),
            (cap_radius * 0.85, stem_height + cap_radius * 0.55), (cap_radius * 0.45, stem_height + cap_radius * 0.85),
            (0.0, stem_height + cap_radius * 0.95)]
    top = geom.lathe(prof, 14, cap_bottom=False, cap_top=False)
    top.paint(cap, 0.0, 1.0)
    under = geom.lathe([(0.0, stem_height - 0.25), (cap_radius * 0.92, stem_height - 0.05)], 14, False, False,
                       normals=[(0, -1), (0, -1)])
    under.paint("mushroom_stem", 0.6, 1.0)
    parts = [stem, top, under]
    if spots:
        placements = []
        for i in range(7):
            a = 2 * math.pi * i / 7 + rng.uniform(-0.3, 0.3)
            f = rng.uniform(1.4, 3.6) if i else 4.6  # along the cap's profile (0 rim .. 5 top)
            placements.append((a, f, cap_radius * rng.uniform(0.13, 0.2)))
        parts += cap_spots(prof, placements, "flower_white")
    m = merge(parts)
    if lean:
        m.transform(rot_z(lean))
    return m


def mushroom_cluster():
    return merge([mushroom(4.5, 6.5, seed=1),
                  mushroom(2.6, 4.0, "mushroom_blue", seed=2, lean=-14).transform(translate(5.5, 0, -1.5)),
                  mushroom(1.8, 2.8, "mushroom_red", seed=3, lean=18).transform(translate(-4.5, 0, -2.0)),
                  mushroom(1.4, 2.0, "mushroom_blue", seed=4, lean=8, spots=False).transform(translate(2.0, 0, -4.5))])


def grass_tuft(seed=6, blades=9, height=6.0):
    rng = np.random.RandomState(seed)
    parts = []
    for i in range(blades):
        a = rng.uniform(0, 2 * math.pi)
        x, z = math.cos(a) * rng.uniform(0, 1.8), math.sin(a) * rng.uniform(0, 1.2)
        h = height * rng.uniform(0.6, 1.1)
        lean = rng.uniform(-30, 30)
        blade = geom.cone(0.55, h, 4).transform(chain(scale(1, 1, 0.35), rot_y(rng.uniform(0, 180)), rot_z(lean),
                                                        translate(x, 0, z)))
        blade.paint("grass_tip" if i % 3 else "grass", 0.0, 1.0)
        parts.append(blade.flat())
    return merge(parts)


def flowers(seed=7):
    rng = np.random.RandomState(seed)
    parts = []
    colours = ("flower_yellow", "flower_white", "leaf_pink", "flower_yellow", "leaf_pink")
    for i, col in enumerate(colours):
        x, z = (i - 2) * 2.4 + rng.uniform(-0.6, 0.6), rng.uniform(-1.5, 1.5)
        h = rng.uniform(4.0, 7.0)
        lean = rng.uniform(-12, 12)
        stem = geom.tube([(x, 0, z), (x + math.sin(math.radians(lean)) * h * 0.5, h * 0.5, z),
                          (x + math.sin(math.radians(lean)) * h, h, z)], [0.25, 0.2, 0.18], 5)
        parts.append(stem.paint("grass_dark", 0.0, 1.0))
        head = np.array([x + math.sin(math.radians(lean)) * h, h, z])
        for k in range(5):
            a = 2 * math.pi * k / 5
            petal = geom.sphere(0.75, 8, 5).transform(chain(scale(1, 0.45, 0.7), rot_z(0),
                                                            translate(*(head + (math.cos(a) * 0.8, 0.1, math.sin(a) * 0.8)))))
            parts.append(petal.paint(col, 0.0, 1.0))
        centre = geom.sphere(0.5, 8, 5).transform(translate(*(head + (0, 0.25, 0))))
        parts.append(centre.paint("gold" if col != "flower_yellow" else "cape", 0.0, 1.0))
        leaf = geom.sphere(1.0, 8, 5).transform(chain(scale(1.2, 0.25, 0.5), rot_z(25 if i % 2 else -25),
                                                      translate(x + (1.0 if i % 2 else -1.0), h * 0.35, z)))
        parts.append(leaf.paint("leaf_light", 0.0, 1.0))
    return merge(parts)


def signpost():
    """A wooden signpost pointing the way (right, +x)."""
    post = geom.box(1.6, 16.0, 1.6, bevel=0.3).transform(translate(0, 8.0, 0))
    post = post.flat().paint("wood_dark", 0.0, 1.0)
    board_pts = [(-5.0, -2.2), (4.0, -2.2), (6.5, 0.0), (4.0, 2.2), (-5.0, 2.2)]
    board = geom.extrude(board_pts, 0.9, bevel=0.25).transform(translate(1.0, 13.0, -1.3))
    board.paint_tile("sign", 0, 1, bounds=((-4.0, 10.8, -2), (7.5, 15.2, 0)))
    nail = geom.sphere(0.3, 6, 4).transform(translate(0, 13.0, -1.85)).paint("iron", 0.0, 1.0)
    tuft = grass_tuft(seed=17, blades=6, height=4.0)
    return merge([post, board, nail, tuft])


def log(length=26.0, radius=4.0):
    body = geom.cylinder(radius, length, 12, bevel=0.6).transform(chain(rot_z(90), translate(length / 2, radius, 0)))
    body = body.flat()
    body.paint("bark", 0.0, 1.0)
    parts = [body]
    for sx in (-1, 1):
        ring = geom.cylinder(radius * 0.8, 0.2, 12).transform(chain(rot_z(90), translate(sx * (length / 2 + 0.05) + (0.1 if sx < 0 else 0.1), radius, 0)))
        parts.append(ring.paint("wood", 0.0, 0.4))
    moss = geom.blob(radius * 0.9, 1, seed=3, amount=0.2, squash=(2.4, 0.35, 1.0)).transform(translate(-3, radius * 1.9, 0))
    parts.append(moss.flat().paint("moss", 0.0, 1.0))
    parts.append(mushroom(1.2, 1.6, seed=8, spots=False).transform(translate(6, radius * 1.85, -radius * 0.5)))
    return merge(parts)


def _hill_line(width, height, count, rng):
    """Rolling hill tops: a sum of soft humps of different widths, so no peak is sharp."""
    centres = np.sort(rng.uniform(-width / 2, width / 2, count))
    widths = rng.uniform(0.5, 1.0, count) * width / count * 1.4
    heights = rng.uniform(0.45, 1.0, count) * height

    def raw(x):
        return sum(h * math.exp(-((x - c) / w) ** 2) for c, w, h in zip(centres, widths, heights))

    peak = max(raw(x) for x in np.linspace(-width / 2, width / 2, 400))

    def y(x):
        return height * (0.2 + 0.8 * raw(x) / peak)
    return y


def hills(width, height, depth, seed, swatches, count, layers=2, trees=0):
    """A backdrop strip of rolling hills facing -z: the lowest layer in front, each layer
    further back a little taller and hazier."""
    rng = np.random.RandomState(seed)
    parts = []
    for layer in range(layers):
        h = height * (1.0 + 0.35 * layer)
        z = layer * depth * 1.5
        line = _hill_line(width, h, count + 2 * layer, rng)
        n = 96
        outline = [(-width / 2, -height * 0.25)]
        outline += [(-width / 2 + width * i / n, line(-width / 2 + width * i / n)) for i in range(n + 1)]
        outline += [(width / 2, -height * 0.25)]
        hill = geom.extrude(outline, depth, smooth_sides=True)
        hill.transform(translate(0, 0, z))
        top = max(p[1] for p in outline)
        hill.paint(swatches[layer % len(swatches)], 0.0, 1.0, lo=-height * 0.25, hi=top)
        parts.append(hill)
        if layer == 0 and trees:
            for k in range(trees):
                x = rng.uniform(-width * 0.45, width * 0.45)
                s = rng.uniform(0.7, 1.2) * height / 80.0
                tree = geom.cone(4.5 * s, 17.0 * s, 6).transform(translate(x, line(x) - 3.0 * s, -depth / 2 + 2.0))
                parts.append(tree.flat().paint("pine", 0.0, 1.0))
                if k % 3 == 0:
                    ball = geom.blob(5.0 * s, 0, seed=k, amount=0.15).transform(translate(x + 9 * s, line(x + 9 * s) + 2 * s, -depth / 2 + 2.5))
                    parts.append(ball.flat().paint("leaf", 0.0, 1.0))
    return merge(parts)


def snowy_rock(seed=4, size=10.0):
    """A rock of the peaks with a cap of snow instead of moss."""
    rng = np.random.RandomState(seed)
    main = geom.blob(size, 1, seed=seed, amount=0.3, squash=(1.2, 0.75, 0.9))
    main.transform(translate(0, size * 0.55, 0))
    main.pos[:, 1] = np.maximum(main.pos[:, 1], 0.0)
    parts = [main.flat().paint("peak_rock", 0.0, 1.0)]
    side = geom.blob(size * 0.5, 1, seed=seed + 1, amount=0.3, squash=(1.1, 0.8, 1.0))
    side.transform(translate(size * 1.0, size * 0.3, -size * 0.2))
    side.pos[:, 1] = np.maximum(side.pos[:, 1], 0.0)
    parts.append(side.flat().paint("stone_dark", 0.0, 1.0))
    cap = geom.blob(size * 0.8, 1, seed=seed + 2, amount=0.15, squash=(1.25, 0.4, 0.95))
    cap.transform(translate(-size * 0.1, size * 1.02, 0))
    parts.append(cap.flat().paint("snow", 0.0, 0.9))
    drift = geom.blob(size * 0.45, 1, seed=seed + 3, amount=0.1, squash=(1.6, 0.35, 1.0))
    drift.transform(translate(size * 0.9, size * 0.55, -size * 0.2))
    parts.append(drift.flat().paint("snow", 0.1, 0.9))
    return merge(parts)


def _peak_line(width, height, count, rng):
    """A ridge of sharp peaks: a sum of tent shapes of different widths and heights."""
    centres = np.sort(rng.uniform(-width / 2, width / 2, count))
    widths = rng.uniform(0.6, 1.1, count) * width / count
    heights = rng.uniform(0.45, 1.0, count) * height

    def y(x):
        return max([h * max(0.0, 1.0 - abs(x - c) / w) ** 1.15 for c, w, h in zip(centres, widths, heights)] + [0.0]) \
            + height * 0.12
    return y


def peaks(width, height, depth, seed, swatches, count, layers=2, snowline=0.62):
    """A backdrop strip of snowy mountains facing -z: rock below, snow above the snow line
    (a ragged edge), each layer further back taller and bluer."""
    rng = np.random.RandomState(seed)
    parts = []
    for layer in range(layers):
        h = height * (1.0 + 0.4 * layer)
        z = layer * depth * 1.5
        ridge = _peak_line(width, h, count + 2 * layer, rng)
        foot = -height * 0.3

        def line(x, ridge=ridge, foot=foot):
            # The range falls away to its foot at both ends, so where two strips overlap in a
            # level no end wall stands up between the peaks.
            t = min(1.0, (width / 2 - abs(x)) / (width * 0.08))
            return foot + (ridge(x) - foot) * t * t * (3.0 - 2.0 * t)
        n = 240
        xs = [-width / 2 + width * i / n for i in range(n + 1)]
        outline = [(x, line(x)) for x in xs]
        rock = geom.extrude(outline, depth)
        rock.transform(translate(0, 0, z))
        top = max(p[1] for p in outline)
        rock.paint(swatches[layer % len(swatches)], 0.0, 1.0, lo=-height * 0.3, hi=top)
        parts.append(rock)
        # the snow: the part of the outline above the snow line, laid just in front
        cut = h * snowline
        wobble = [cut + h * 0.05 * math.sin(x * 0.05 + layer) + h * 0.03 * math.sin(x * 0.19) for x in xs]
        i = 0
        while i <= n:
            if line(xs[i]) <= wobble[i]:
                i += 1
                continue
            j = i
            while j <= n and line(xs[j]) > wobble[j]:
                j += 1
            lo_i, hi_i = max(0, i - 1), min(n, j)
            if hi_i - lo_i >= 2:
                poly = [(xs[k], line(xs[k])) for k in range(lo_i, hi_i + 1)]
                poly += [(xs[k], min(line(xs[k]), wobble[k] - h * 0.06 * ((k % 3) == 0))) for k in range(hi_i, lo_i - 1, -1)]
                cap = geom.extrude(poly, 1.0)
                cap.transform(translate(0, 0.0, z - depth / 2 - 0.6))
                parts.append(cap.paint("snow", 0.0, 0.7, lo=cut, hi=top))
            i = j
    return merge(parts)


MODELS = [
    ("static_tree_round.x", lambda: round_tree(1)),
    ("static_tree_autumn.x", lambda: round_tree(4, 34.0, 16.0, ("leaf_autumn", "flower_yellow"))),
    ("static_tree_blossom.x", lambda: round_tree(6, 30.0, 15.0, ("leaf_pink", "flower_white"))),
    ("static_tree_pine.x", lambda: pine_tree(2)),
    ("static_bush.x", lambda: bush(3)),
    ("static_rock_large.x", lambda: rock(4, 10.0)),
    ("static_rock_small.x", lambda: rock(8, 4.0, moss=False)),
    ("static_mushroom_red.x", lambda: mushroom(5.0, 7.0)),
    ("static_mushroom_cluster.x", mushroom_cluster),
    ("static_grass_tuft.x", grass_tuft),
    ("static_flowers.x", flowers),
    ("static_signpost.x", signpost),
    ("static_log.x", log),
    ("static_hills_far.x", lambda: hills(2400.0, 140.0, 40.0, 11, ("hill_mid", "hill_far"), 9, layers=2)),
    ("static_hills_near.x", lambda: hills(1600.0, 90.0, 30.0, 12, ("hill_near", "hill_mid"), 10, layers=2, trees=24)),
    ("static_tree_pine_snow.x", lambda: pine_tree(5, swatch="pine_night", snow=True)),
    ("static_rock_snow.x", lambda: snowy_rock(9, 10.0)),
    ("static_peaks_near.x", lambda: peaks(1600.0, 220.0, 30.0, 41, ("peak_rock", "peak_far"), 9)),
    ("static_peaks_far.x", lambda: peaks(2800.0, 420.0, 40.0, 42, ("peak_far", "peak_far"), 8)),
]
