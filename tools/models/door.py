"""The exit door: a round-topped double door of planks in a stone arch, a lantern hanging from
the keystone and a gold star above it. Behind the doors waits a warm glow.

It stands on y = 0, faces -z and is skinned: the leaves hinge at the sides of the opening and
swing inwards. Exit_Idle loops while the door waits, Exit_Play opens it once (the game plays it
at 0.8 and holds its last pose), Exit_Opened loops with the door open."""

import math

import numpy as np

import geom
import rig
from geom import merge, translate, scale, rot_x, rot_y, rot_z, chain

OPEN_W = 24.0      # width of the opening
OPEN_H = 30.0      # height of the opening at the top of its arch
SPRING = OPEN_H - OPEN_W / 2  # where the arch begins
FACE_Z = -3.0      # front face of the door leaves
ARCH_DEPTH = 12.0


def _arch_point(t, radius):
    """Point on the arch's centre line: t 0 at the left springing, 1 at the right."""
    a = math.pi * (1 - t)
    return radius * math.cos(a), SPRING + radius * math.sin(a)


def _stone(w, h, d, seed, swatch="stone"):
    rng = np.random.RandomState(seed)
    b = geom.chamfer_box(w, h, d, min(w, h) * 0.18)
    b.pos = b.pos * (1.0 + 0.04 * np.sin(b.pos * 1.7 + seed))
    b = b.flat()
    b.paint(swatch, rng.uniform(0.2, 0.4), rng.uniform(0.85, 1.0))
    return b


def _arch():
    parts = []
    # pillars of stacked stones either side of the opening
    for sx in (-1, 1):
        y = 0.0
        k = 0
        heights = [5.5, 4.5, 5.0, 4.0, 4.6]
        for h in heights:
            w = 7.0 + (0.8 if k % 2 else 0.0)
            s = _stone(w, h - 0.3, ARCH_DEPTH + (0.6 if k % 2 else 0.0), seed=31 + k * 7 + (sx > 0),
                       swatch="stone_dark" if (k + (sx > 0)) % 3 == 0 else "stone")
            s.transform(translate(sx * (OPEN_W / 2 + w / 2 - 0.2), y + h / 2, 0))
            parts.append(s)
            y += h
            k += 1
    # the arch's stones, with a bigger keystone
    count = 9
    r_mid = OPEN_W / 2 + 3.6
    for i in range(count):
        t0, t1 = i / count, (i + 1) / count
        tm = (t0 + t1) / 2
        x, y = _arch_point(tm, r_mid)
        a = math.degrees(math.pi * (1 - tm)) - 90
        key = i == count // 2
        length = math.pi * r_mid / count - 0.35
        s = _stone(length, 7.6 if key else 7.0, ARCH_DEPTH + (1.2 if key else 0.0), seed=71 + i,
                   swatch="stone_warm" if key else "stone")
        s.transform(chain(rot_z(a), translate(x, y + (0.4 if key else 0.0), 0)))
        parts.append(s)
    # a stone step in front
    step = _stone(OPEN_W + 10, 1.6, 6.0, seed=5, swatch="stone_dark")
    step.transform(translate(0, 0.8, -ARCH_DEPTH / 2 - 2.5))
    parts.append(step)
    # ivy over the left shoulder of the arch
    rng = np.random.RandomState(9)
    for i in range(7):
        t = 0.05 + 0.06 * i
        x, y = _arch_point(t, OPEN_W / 2 + 6.8)
        leaf = geom.blob(rng.uniform(1.6, 2.4), 0, seed=100 + i, amount=0.25, squash=(1.0, 0.8, 0.5))
        leaf.transform(translate(x + rng.uniform(-1, 1), y + rng.uniform(-1, 1), -ARCH_DEPTH / 2 - 0.4))
        parts.append(leaf.flat().paint("leaf" if i % 2 else "leaf_light", 0.0, 1.0))
    return merge(parts).bind("Root")


def _opening_outline(half):
    """Outline of one leaf (x from the hinge side at 0 to the middle at OPEN_W / 2), seen from
    the front; half = -1 for the left leaf, +1 for the right."""
    pts = [(0.0, 0.0), (OPEN_W / 2, 0.0)]
    r = OPEN_W / 2
    for i in range(10):
        a = math.radians(90 + 90 * i / 9)  # from the top of the arch down to the side
        pts.append((r + r * math.cos(a), SPRING + r * math.sin(a)))
    # leaf-local x: 0 at the hinge (outer edge), OPEN_W/2 at the middle
    return [(x, y) for x, y in pts]


def _leaf(side):
    """One door leaf in its bone's space: hinge on the y axis, the leaf along +x (left) or -x."""
    sx = -1 if side == "L" else 1
    outline = [(x - 0.15, y) for x, y in _opening_outline(sx)]
    outline = [(min(x, OPEN_W / 2 - 0.15), y) for x, y in outline]
    leaf = geom.extrude(outline, 1.8, bevel=0.35)
    leaf.paint_tile("door_planks", 0, 1, bounds=((0, 0, -1), (OPEN_W / 2, OPEN_H, 1)))
    parts = [leaf]
    # gold bands and studs
    for y in (5.0, SPRING - 2.0):
        band = geom.box(OPEN_W / 2 - 1.2, 1.3, 0.5, bevel=0.2).transform(translate(OPEN_W / 4 - 0.3, y, -1.1))
        parts.append(band.paint("gold", 0.0, 1.0))
        for x in (2.0, OPEN_W / 2 - 3.0):
            stud = geom.sphere(0.42, 8, 5).transform(chain(scale(1, 1, 0.6), translate(x, y, -1.4)))
            parts.append(stud.paint("gold_dark", 0.0, 0.8))
    ring = geom.tube([(OPEN_W / 2 - 2.4 + 0.9 * math.cos(a), 12.5 + 0.9 * math.sin(a) - 0.9, -1.5)
                      for a in np.linspace(0, 2 * math.pi, 13)], 0.22, 6, False, False)
    parts.append(ring.paint("gold", 0.0, 1.0))
    plate = geom.cylinder(0.7, 0.3, 10, bevel=0.1).transform(chain(rot_x(-90), translate(OPEN_W / 2 - 2.4, 12.4, -0.9)))
    parts.append(plate.paint("gold_dark", 0.0, 1.0))
    m = merge(parts)
    if sx > 0:
        m.transform(scale(-1, 1, 1))
    return m


def build_door():
    r = rig.Rig()
    r.add("Root", None, (0, 0, 0))
    hinge_z = FACE_Z + 0.9
    r.add("Door_L", "Root", (-OPEN_W / 2, 0, hinge_z))
    r.add("Door_R", "Root", (OPEN_W / 2, 0, hinge_z))
    r.add("Glow", "Root", (0, SPRING * 0.6, 1.5))
    top = SPRING + OPEN_W / 2 + 7.2
    r.add("Lantern", "Root", (-OPEN_W / 2 - 3.6, 27.2, -ARCH_DEPTH / 2 - 3.2))
    r.add("Star", "Root", (0, top + 3.2, -1.0))

    parts = [_arch()]
    for side in ("L", "R"):
        leaf = _leaf(side)
        leaf.transform(translate(*r.head("Door_" + side)))
        parts.append(leaf.bind("Door_" + side))

    # the light behind the doors, and a dark frame round it so the opening has depth
    glow = geom.extrude(_full_opening(0.0), 0.6).transform(translate(0, 0, 1.5))
    glow.paint_tile("door_glow", 0, 1, bounds=((-OPEN_W / 2, 0, -1), (OPEN_W / 2, OPEN_H, 1)))
    parts.append(glow.bind("Glow"))
    for sx in (-1, 1):
        jamb = geom.box(1.2, SPRING, 4.6).transform(translate(sx * (OPEN_W / 2 + 0.4), SPRING / 2, -0.6))
        parts.append(jamb.paint("shadow", 0.0, 1.0).bind("Root"))
    for i in range(8):
        t0, t1 = i / 8, (i + 1) / 8
        (x0, y0), (x1, y1) = _arch_point(t0, OPEN_W / 2 + 0.4), _arch_point(t1, OPEN_W / 2 + 0.4)
        seg = geom.box(math.hypot(x1 - x0, y1 - y0) + 0.5, 1.2, 4.6)
        seg.transform(chain(rot_z(math.degrees(math.atan2(y1 - y0, x1 - x0))), translate((x0 + x1) / 2, (y0 + y1) / 2, -0.6)))
        parts.append(seg.paint("shadow", 0.0, 1.0).bind("Root"))
    sill = geom.box(OPEN_W + 1.0, 0.6, 4.6).transform(translate(0, 0.3, -0.6))
    parts.append(sill.paint("stone_dark", 0.0, 1.0).bind("Root"))

    # a lantern hanging from a bracket on the left pillar
    lc = r.head("Lantern")
    bracket = geom.tube([lc + (0, 1.6, 3.4), lc + (0, 1.7, 0.4), lc + (0, 0.9, 0)], 0.32, 6)
    parts.append(bracket.paint("iron", 0.0, 1.0).bind("Root"))
    plate = geom.chamfer_box(2.2, 3.0, 0.5, 0.15).transform(translate(*(lc + (0, 1.6, 3.4))))
    parts.append(plate.paint("iron", 0.0, 1.0).bind("Root"))
    lantern = []
    k = 1.45
    lantern.append(geom.cylinder(0.16, 1.0, 6).transform(translate(*(lc + (0, -1.0, 0)))).paint("iron", 0.0, 1.0))
    cap = geom.cone(1.6 * k, 1.2 * k, 8).transform(translate(*(lc + (0, -1.0 - 1.2 * k, 0))))
    lantern.append(cap.paint("iron", 0.0, 1.0))
    glass = geom.cylinder(1.15 * k, 2.6 * k, 8, bevel=0.3).transform(translate(*(lc + (0, -1.0 - 3.8 * k, 0))))
    lantern.append(glass.paint("lantern", 0.0, 1.0))
    for i in range(4):
        a = math.radians(45 + 90 * i)
        bar = geom.cylinder(0.16, 2.8 * k, 4).transform(
            translate(*(lc + (1.2 * k * math.cos(a), -1.0 - 3.9 * k, 1.2 * k * math.sin(a)))))
        lantern.append(bar.paint("iron", 0.0, 1.0))
    base = geom.cylinder(1.4 * k, 0.5 * k, 8, bevel=0.15).transform(translate(*(lc + (0, -1.0 - 4.3 * k, 0))))
    lantern.append(base.paint("iron", 0.0, 1.0))
    parts.append(merge(lantern).bind("Lantern"))

    # the gold star the characters are heading for
    star_pts = []
    for k in range(10):
        a = math.pi / 2 + k * math.pi / 5
        rr = 3.2 if k % 2 == 0 else 1.35
        star_pts.append((rr * math.cos(a), rr * math.sin(a)))
    star = geom.extrude(star_pts, 1.0, bevel=0.35).transform(translate(*r.head("Star")))
    parts.append(star.paint("gold", 0.0, 1.0, lo=r.head("Star")[1] - 3.2, hi=r.head("Star")[1] + 3.2).bind("Star"))

    return merge(parts), r


def _full_opening(inset):
    pts = [(-OPEN_W / 2 + inset, 0.0), (OPEN_W / 2 - inset, 0.0)]
    rr = OPEN_W / 2 - inset
    for i in range(13):
        a = math.pi * i / 12
        pts.append((rr * math.cos(a), SPRING + rr * math.sin(a)))
    return pts


def door_sets(r):
    OPEN = 104.0

    def pose(open_l, open_r, swing=0.0, star=0.0, glow=1.0, bob=0.0):
        return {"Door_L": {"r": (0, -open_l, 0)}, "Door_R": {"r": (0, open_r, 0)},
                "Lantern": {"r": (swing * 0.4, 0, swing)},
                "Star": {"r": (0, star, 0), "t": (0, bob, 0)},
                "Glow": {"s": (glow, glow, 1.0)}}

    def idle(t):
        ph = 2 * math.pi * t / 2.0
        return pose(0, 0, 5 * math.sin(ph), 14 * math.sin(ph), 0.9, 0.35 * math.sin(ph * 2))

    def play(t):
        # a rattle, then both leaves swing in with a little overshoot, and settle
        rattle = 2.0 * math.sin(t * 60) * (1 - rig.smooth(t / 0.25)) * (t < 0.25)
        f = rig.smooth((t - 0.22) / 0.5)
        over = 8 * math.sin(min(max((t - 0.62) / 0.5, 0.0), 1.0) * math.pi)
        angle = OPEN * f + over
        swing = 10 * math.sin(t * 9) * math.exp(-t * 2.5)
        spin = 720 * rig.smooth(t / 1.2)
        return pose(angle + rattle, angle - rattle, swing, spin, 0.9 + 0.25 * f, 1.4 * math.sin(math.pi * min(t / 1.2, 1)))

    def opened(t):
        ph = 2 * math.pi * t / 1.6
        return pose(OPEN + 2 * math.sin(ph), OPEN + 2 * math.sin(ph + 1.3), 4 * math.sin(ph), 20 * math.sin(ph),
                    1.15 + 0.06 * math.sin(ph * 2), 0.35 * math.sin(ph))

    return [r.animation("Exit_Idle", 2.0, idle), r.animation("Exit_Play", 1.2, play),
            r.animation("Exit_Opened", 1.6, opened)]


def _model():
    mesh, r = build_door()
    return mesh, r.bones, door_sets(r)


MODELS = [("skin_exit_door.x", _model)]
