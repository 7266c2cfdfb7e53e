"""Level pieces: ground, platforms, the crate, the stone block, the coin and the editor's arrow.

Ground and platform pieces have their walking surface at y = 0 and hang below it, so a level
maker places them by the height of their top; nothing rises above y = 0, because a piece's
collision box is its mesh bounds. The crate and the block stand on y = 0; the coin is centred on the origin
and faces the camera (-z)."""

import math

import numpy as np

import geom
import palette
from geom import merge, translate, scale, rot_x, rot_y, rot_z


def paint_box_faces(m, tile, lo, hi):
    """Maps a painted tile onto each face of a box by the face's dominant axis."""
    import palette
    t = palette.Tile(tile)
    a = np.abs(m.nrm)
    axis = a.argmax(axis=1)
    size = np.maximum(np.asarray(hi, float) - np.asarray(lo, float), 1e-9)
    rel = (m.pos - lo) / size
    s = np.where(axis == 0, rel[:, 2], rel[:, 0])
    tt = np.where(axis == 1, rel[:, 2], 1 - rel[:, 1])
    # mirror so every face reads the right way round from outside
    s = np.where((axis == 0) & (m.nrm[:, 0] > 0), 1 - s, s)
    s = np.where((axis == 2) & (m.nrm[:, 2] > 0), 1 - s, s)
    m.uv = t.uv(tt, s)
    return m


def arrow():
    """The move gizmo's arrow: points up +y from the origin, ten units long."""
    shaft = geom.cylinder(0.32, 7.0, segments=10)
    head = geom.cone(1.05, 3.0, segments=12).transform(translate(0, 7.0, 0))
    collar = geom.cylinder(0.55, 0.4, segments=12).transform(translate(0, 6.8, 0))
    m = merge([shaft, collar, head])
    m.paint_flat("white")
    return m


def indicator_arrow():
    """The arrow over the character in control: a chunky gold arrow pointing down, its tip at the
    origin. Drawn wide and deep, since the game squeezes it to 0.4 x 0.8 x 0.4 of this."""
    outline = [(0.0, 0.0), (18.0, 12.0), (7.0, 12.0), (7.0, 24.0), (-7.0, 24.0), (-7.0, 12.0), (-18.0, 12.0)]
    body = geom.extrude(outline, 12.0, bevel=1.6)
    body.paint("gold", 0.0, 1.0)
    # a darker band round the head's base, so the head reads at a glance
    collar = geom.extrude([(-8.2, 12.0), (8.2, 12.0), (8.2, 14.0), (-8.2, 14.0)], 13.0, bevel=0.5)
    collar.paint_flat("gold_dark", 0.6)
    return merge([body, collar])


def crate(size=16.0):
    h = size / 2
    m = geom.chamfer_box(size, size, size, 0.9)
    m.transform(translate(0, h, 0))
    return paint_box_faces(m, "crate_face", (-h, 0, -h), (h, size, h))


def stone_block(size=20.0, seed=9):
    """The block the characters push: a dressed stone cube, heavier-looking than the crate, with
    a carved two-headed arrow on its faces and a little moss on its top edge."""
    rng = np.random.RandomState(seed)
    h = size / 2
    m = geom.chamfer_box(size, size, size, 1.6)
    m.transform(translate(0, h, 0))
    parts = [paint_box_faces(m, "block_face", (-h, 0, -h), (h, size, h))]
    # moss creeping over the front of the top edge
    for i in range(4):
        moss = geom.blob(rng.uniform(1.5, 2.3), 1, seed=int(rng.randint(1 << 30)), amount=0.25,
                         squash=(1.9, 0.55, 1.1))
        moss.transform(translate(-h + 3.5 + i * (size - 7) / 3 + rng.uniform(-1, 1), size - 0.4,
                                 -h + rng.uniform(0.3, 1.2)))
        moss.pos[:, 1] = np.minimum(moss.pos[:, 1], size + 0.5)
        parts.append(moss.flat().paint("moss", 0.0, 0.8))
    return merge(parts)


def coin(radius=5.0, half=0.65):
    r = radius
    faces = []
    for y, ny in ((-half, -1.0), (half, 1.0)):
        disc = geom.lathe([(0.0, y), (r - 0.75, y)], 24, False, False, normals=[(0, ny), (0, ny)])
        faces.append(disc)
    rim = geom.lathe([(r - 0.75, -half), (r - 0.25, -half - 0.2), (r, -half + 0.15), (r, half - 0.15),
                      (r - 0.25, half + 0.2), (r - 0.75, half)], 24, False, False)
    rim.paint("gold_dark", 0.1, 0.9)
    parts = []
    for disc in faces:
        disc.transform(rot_x(-90))
        front = disc.nrm[0, 2] < 0
        disc.paint_tile("coin_face", 0, 1, flip_s=not front, bounds=((-r, -r, -1), (r, r, 1)))
        parts.append(disc)
    rim.transform(rot_x(-90))
    parts.append(rim)
    return merge(parts)


def _stones(rng, count, x_range, y_range, z_face, size=(2.5, 5.0), swatch="stone"):
    out = []
    for i in range(count):
        r = rng.uniform(*size)
        s = geom.blob(r, 0, seed=int(rng.randint(1 << 30)), amount=0.25,
                      squash=(rng.uniform(0.9, 1.4), rng.uniform(0.6, 0.9), 0.45))
        s.transform(geom.chain(rot_z(rng.uniform(-30, 30)),
                               translate(rng.uniform(*x_range), rng.uniform(*y_range), z_face)))
        out.append(s.flat().paint(swatch, 0.0, 0.9))
    return out


def _scallop_outline(length, top, depth, bumps, rng, phase=0.0, detail=6):
    """Front outline of the grass skirt: straight top, scalloped drips below."""
    pts = [(-length / 2, top), (length / 2, top)]
    n = max(bumps * detail, 12)
    bottom = []
    for i in range(n + 1):
        x = length / 2 - length * i / n
        w = 0.5 + 0.5 * math.cos((i / n) * bumps * 2 * math.pi + phase)
        bottom.append((x, top - 1.5 - depth * (0.35 + 0.65 * w ** 1.5)))
    return pts + bottom[1:-1] + [(-length / 2, bottom[-1][1])]


def grass_cap(width, depth, thickness=5.0, skirt=4.0, seed=1, front_only=False, swatches=("grass", "grass_dark")):
    """The grassy top of a piece: a soft slab whose edge drips over the sides like icing (or,
    with the snow swatches, a cap of snow)."""
    rng = np.random.RandomState(seed)
    slab = geom.box(width + 2.0, thickness, depth + 2.0, bevel=1.6, segments=2)
    slab.transform(translate(0, -thickness / 2, 0))
    slab.paint(swatches[0], 0.0, 0.55)
    # the top shades from the front edge to the back, which reads as depth from the camera
    top = slab.nrm[:, 1] > 0.7
    depth_t = 0.05 + 0.4 * (slab.pos[top, 2] + depth / 2 + 1.0) / (depth + 2.0)
    slab.uv[top] = palette.Swatch(swatches[0]).uv(depth_t)
    parts = [slab]
    sides = [(width + 1.6, -(depth / 2 + 0.1), 0.0)]
    if not front_only:
        sides += [(width + 1.6, depth / 2 + 0.1, 180.0), (depth + 1.6, width / 2 + 0.1, 90.0),
                  (depth + 1.6, -(width / 2 + 0.1), 270.0)]
    for length, offset, yaw in sides:
        bumps = max(2, int(round(length / 14.0)))
        outline = _scallop_outline(length, -thickness + 2.0, skirt, bumps, rng, rng.uniform(0, 6.28),
                                   detail=6 if yaw == 0.0 else 3)
        skirt_m = geom.extrude(outline, 1.6, bevel=0.5 if yaw == 0.0 else 0.0)
        if yaw in (0.0, 180.0):
            skirt_m.transform(geom.chain(rot_y(yaw), translate(0, 0, offset)))
        else:
            skirt_m.transform(geom.chain(rot_y(yaw), translate(offset, 0, 0)))
        skirt_m.paint(swatches[1], 0.15, 0.9, lo=-thickness - skirt - 1.5, hi=-thickness + 1.0)
        parts.append(skirt_m)
    return merge(parts)


def ground(width, height=60.0, depth=80.0, seed=1):
    """A block of the world: earth body under a grassy top, stones showing on its front."""
    rng = np.random.RandomState(seed)
    body = geom.chamfer_box(width, height, depth, 1.5)
    body.transform(translate(0, -height / 2 - 0.5, 0))
    body.paint("earth_band", 0.0, 1.0)
    parts = [body, grass_cap(width, depth, seed=seed)]
    count = max(2, int(width / 16))
    parts += _stones(rng, count, (-width / 2 + 8, width / 2 - 8), (-height + 10, -16), -depth / 2 - 0.9,
                     size=(4.0, 7.5))
    # a few pebbles of a warmer stone and some roots showing near the top
    parts += _stones(rng, max(1, count // 2), (-width / 2 + 5, width / 2 - 5), (-height + 6, -20),
                     -depth / 2 - 0.1, size=(1.2, 2.2), swatch="stone_warm")
    for i in range(max(1, count // 2)):
        x = rng.uniform(-width / 2 + 8, width / 2 - 8)
        path = [(x, -8.5, -depth / 2 - 0.3), (x + rng.uniform(-3, 3), -13, -depth / 2 - 0.6),
                (x + rng.uniform(-5, 5), -18 - rng.uniform(0, 4), -depth / 2 - 0.3)]
        root = geom.tube(path, [0.9, 0.6, 0.15], segments=5)
        parts.append(root.paint("bark_light", 0.2, 0.8))
    return merge(parts)


def floating_platform(width, depth=40.0, seed=3):
    """A floating island: grassy top over a rounded earth underside with dangling roots."""
    rng = np.random.RandomState(seed)
    prof = [(1.0, -4.0), (0.92, -8.0), (0.7, -12.0), (0.4, -15.5), (0.08, -17.5)]
    under = geom.lathe(prof, 9, cap_bottom=False, cap_top=True, phase=0.3)
    under.transform(scale(width / 2 - 0.5, 1.0, depth / 2 - 0.5))
    under.deform(lambda p: p + np.array([0.6 * math.sin(p[1] * 1.3 + p[0] * 0.2), 0.0,
                                         0.6 * math.cos(p[1] * 1.1 + p[2] * 0.3)]), renormal=False)
    under = under.flat().paint("earth_band", 0.05, 1.0)
    parts = [grass_cap(width, depth, thickness=5.0, skirt=3.0, seed=seed), under]
    parts += _stones(rng, max(1, int(width / 30)), (-width / 4, width / 4), (-11, -8), -depth / 2 + 3.0,
                     size=(1.6, 2.6))
    for i in range(max(2, int(width / 20))):
        x = rng.uniform(-width / 3, width / 3)
        z = rng.uniform(-depth / 4, depth / 4)
        y0 = -15 + abs(x) / width * 8
        path = [(x, y0 + 2, z), (x + rng.uniform(-2, 2), y0 - 3, z), (x + rng.uniform(-3, 3), y0 - 7 - rng.uniform(0, 3), z)]
        parts.append(geom.tube(path, [0.8, 0.5, 0.1], segments=5).paint("bark_light", 0.2, 0.9))
    return merge(parts)


def wood_platform(width=60.0, depth=30.0, boards=7, seed=5):
    """Planks on two beams, for the platforms that move."""
    rng = np.random.RandomState(seed)
    parts = []
    bw = width / boards
    drops = rng.uniform(0.0, 0.35, boards)
    drops -= drops.min()  # the highest board is the walking surface
    for i in range(boards):
        x = -width / 2 + bw * (i + 0.5)
        drop = drops[i]
        length = depth - rng.uniform(0.0, 2.5)
        b = geom.chamfer_box(bw - 0.5, 3.0, length, 0.5)
        b.transform(geom.chain(rot_y(rng.uniform(-1.5, 1.5)), translate(x, -1.5 - drop, rng.uniform(-0.6, 0.6))))
        parts.append(b.paint("wood" if i % 3 else "wood_dark", 0.0, 0.8))
    for z in (-depth / 2 + 5, depth / 2 - 5):
        beam = geom.chamfer_box(width + 2.0, 3.0, 3.5, 0.6)
        beam.transform(translate(0, -4.8, z))
        parts.append(beam.paint("wood_dark", 0.2, 1.0))
    for x in (-width / 2 + bw * 0.5, width / 2 - bw * 0.5):
        for z in (-depth / 2 + 5, depth / 2 - 5):
            rope = geom.cylinder(1.9, 3.8, segments=8)
            rope.transform(geom.chain(rot_z(90), translate(x + 1.9, -4.6, z)))
            parts.append(rope.paint("rope", 0.0, 1.0, axis=1))
    return merge(parts)


def stone_platform(width=40.0, height=8.0, depth=30.0, seed=7):
    """A mossy stone slab, for the platforms that vanish or drop."""
    rng = np.random.RandomState(seed)
    slab = geom.box(width, height, depth, bevel=1.5, segments=1)
    slab.deform(lambda p: p + np.array([0.0, 0.5 * math.sin(p[0] * 0.35 + p[2] * 0.2) * (p[1] < -1), 0.0]),
                renormal=False)
    slab = slab.flat()
    slab.transform(translate(0, -height / 2, 0))
    slab.paint("stone", 0.0, 1.0)
    parts = [slab]
    for i in range(3):
        moss = geom.blob(rng.uniform(3.0, 5.0), 1, seed=int(rng.randint(1 << 30)), amount=0.2, squash=(1.6, 0.35, 1.0))
        moss.transform(translate(rng.uniform(-width / 3, width / 3), -0.9, -depth / 2 + rng.uniform(0.5, 2.5)))
        moss.pos[:, 1] = np.minimum(moss.pos[:, 1], 0.0)
        parts.append(moss.flat().paint("moss", 0.0, 0.8))
    parts += _stones(rng, 2, (-width / 3, width / 3), (-height + 2.5, -3), -depth / 2 - 0.1, size=(1.2, 2.0),
                     swatch="stone_dark")
    return merge(parts)


def snow_ground(width, height=60.0, depth=80.0, seed=1):
    """A block of the mountain: dark rock under a thick cap of snow that drips over its edges,
    boulders of paler rock showing on its front and icicles hanging under the lip."""
    rng = np.random.RandomState(seed)
    body = geom.chamfer_box(width, height, depth, 1.5)
    body.transform(translate(0, -height / 2 - 0.5, 0))
    body.paint("peak_rock", 0.0, 1.0)
    parts = [body, grass_cap(width, depth, thickness=6.0, skirt=6.0, seed=seed, swatches=("snow", "snow_shade"))]
    count = max(2, int(width / 18))
    parts += _stones(rng, count, (-width / 2 + 8, width / 2 - 8), (-height + 10, -18), -depth / 2 - 0.9,
                     size=(4.0, 8.0), swatch="stone_dark")
    parts += _stones(rng, max(1, count // 2), (-width / 2 + 6, width / 2 - 6), (-height + 8, -22),
                     -depth / 2 - 0.2, size=(2.0, 3.5), swatch="snow_shade")
    for i in range(max(2, int(width / 14))):
        x = rng.uniform(-width / 2 + 4, width / 2 - 4)
        length = rng.uniform(3.0, 7.5)
        icicle = geom.cone(rng.uniform(0.6, 1.1), length, 5)
        icicle.transform(geom.chain(rot_x(180), translate(x, -9.5, -depth / 2 - 1.4)))
        parts.append(icicle.flat().paint("ice", 0.0, 1.0))
    return merge(parts)


MODELS = [
    ("static_arrow.x", arrow),
    ("static_arrow_indicator.x", indicator_arrow),
    ("static_crate.x", crate),
    ("static_coin.x", coin),
    ("static_stone_block.x", stone_block),
    ("static_ground_large.x", lambda: ground(200.0, seed=11)),
    ("static_ground_medium.x", lambda: ground(100.0, seed=12)),
    ("static_ground_small.x", lambda: ground(50.0, seed=13)),
    ("static_platform_small.x", lambda: floating_platform(40.0, seed=21)),
    ("static_platform_medium.x", lambda: floating_platform(80.0, seed=22)),
    ("static_platform_wood.x", wood_platform),
    ("static_platform_stone.x", stone_platform),
    ("static_ground_snow_large.x", lambda: snow_ground(200.0, seed=31)),
    ("static_ground_snow_medium.x", lambda: snow_ground(100.0, seed=32)),
    ("static_ground_snow_small.x", lambda: snow_ground(50.0, seed=33)),
]
