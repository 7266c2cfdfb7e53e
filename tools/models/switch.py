"""The switch and the vine gate.

The switch is a big spotted mushroom growing out of a mossy tree stump. It is skinned: a
character's touch plays switch_Activate once (the cap is pressed down, squashes and springs up
with a wobble); switch_Idle is its gentle breathing. Its activated version is a static model of
the same stump whose cap now glows gold: the game shows it once the animation has played.

The vine gate is a gate of rough planks between two stone posts, grown over with vines, leaves
and flowers, that blocks the path until a dialogue opens it (it fades away). Both stand on
y = 0 and face -z."""

import math

import numpy as np

import geom
import rig
import scenery
from geom import merge, translate, scale, rot_x, rot_y, rot_z, chain

STUMP_H = 6.0
STUMP_R = 6.5
STEM_H = 5.0
CAP_R = 7.0


def _stump():
    rng = np.random.RandomState(21)
    path = [(0.0, 0.0, 0.0), (0.0, STUMP_H * 0.5, 0.0), (0.0, STUMP_H, 0.0)]
    body = geom.tube(path, [STUMP_R * 1.12, STUMP_R, STUMP_R * 0.96], 12, cap_start=False, cap_end=False)
    body = body.flat()
    body.paint("bark", 0.0, 1.0)
    top = geom.cylinder(STUMP_R * 0.96, 0.5, 12).transform(translate(0, STUMP_H - 0.25, 0))
    top.paint("bark_light", 0.0, 1.0)
    parts = [body, top]
    # rings on the cut face
    for r in (0.62, 0.32):
        ring = geom.cylinder(STUMP_R * r, 0.56, 12).transform(translate(0, STUMP_H - 0.22, 0))
        parts.append(ring.paint("wood", 0.0, 1.0))
    # roots reaching into the ground
    for k in range(5):
        a = math.radians(20 + 72 * k + rng.uniform(-12, 12))
        root = geom.tube([(math.cos(a) * STUMP_R * 0.7, STUMP_H * 0.35, math.sin(a) * STUMP_R * 0.7),
                          (math.cos(a) * STUMP_R * 1.5, 0.3, math.sin(a) * STUMP_R * 1.5)],
                         [STUMP_R * 0.32, STUMP_R * 0.12], 6)
        parts.append(root.flat().paint("bark", 0.2, 1.0))
    # moss over the rim at the front
    for k in range(6):
        a = math.radians(200 + 28 * k)
        moss = geom.blob(rng.uniform(1.1, 1.7), 0, seed=40 + k, amount=0.3, squash=(1.0, 0.55, 1.0))
        moss.transform(translate(math.cos(a) * STUMP_R * 0.95, STUMP_H - rng.uniform(0.2, 1.6),
                                 math.sin(a) * STUMP_R * 0.95))
        parts.append(moss.flat().paint("moss", 0.0, 1.0))
    return merge(parts)


def _cap(swatch, spot_swatch, glow=False):
    """The mushroom on the stump, in its own space: the stem's foot at the origin."""
    stem = geom.lathe([(CAP_R * 0.32, 0.0), (CAP_R * 0.26, STEM_H * 0.5), (CAP_R * 0.24, STEM_H),
                       (0.0, STEM_H + 0.2)], 10, cap_bottom=False)
    stem.paint("mushroom_stem", 0.0, 1.0)
    prof = [(0.0, STEM_H - 0.3), (CAP_R * 0.9, STEM_H - 0.1), (CAP_R, STEM_H + 0.7),
            (CAP_R * 0.84, STEM_H + CAP_R * 0.5), (CAP_R * 0.45, STEM_H + CAP_R * 0.78),
            (0.0, STEM_H + CAP_R * 0.86)]
    top = geom.lathe(prof, 16, cap_bottom=False, cap_top=False)
    top.paint(swatch, 0.0, 1.0)
    under = geom.lathe([(0.0, STEM_H - 0.25), (CAP_R * 0.92, STEM_H - 0.05)], 16, False, False,
                       normals=[(0, -1), (0, -1)])
    under.paint("glow" if glow else "mushroom_stem", 0.5, 1.0)
    parts = [stem, top, under]
    # big round spots on the side the camera sees, and one on the crown
    rng = np.random.RandomState(8)
    placements = []
    for i in range(8):
        a = math.radians(-90 + (i - 3.5) * 38 + rng.uniform(-8, 8)) if i < 7 else 0.0
        f = rng.uniform(1.5, 3.4) if i < 7 else 4.8
        placements.append((a, f, CAP_R * rng.uniform(0.13, 0.19)))
    parts += scenery.cap_spots(prof, placements, spot_swatch)
    if glow:
        # little sparks of light floating round the lit cap
        for i in range(6):
            a = 2 * math.pi * i / 6 + 0.4
            spark = geom.icosphere(0.45, 1).transform(
                translate(math.cos(a) * CAP_R * 1.15, STEM_H + 1.5 + 2.5 * (i % 3), math.sin(a) * CAP_R * 1.15 - 1.0))
            parts.append(spark.paint("glow", 0.0, 0.4))
    return merge(parts)


def build_switch():
    r = rig.Rig()
    r.add("Root", None, (0, 0, 0))
    r.add("Stem", "Root", (0, STUMP_H - 0.2, 0))
    r.add("Cap", "Stem", (0, STUMP_H - 0.2 + STEM_H, 0))
    stump = _stump().bind("Root")
    cap = _cap("mushroom_red", "flower_white")
    cap.transform(translate(*r.head("Stem")))
    # the stem bends with the Stem bone, the cap rides on the Cap bone
    stem_top = r.head("Cap")[1]

    def weights(p):
        return [("Cap", 1.0)] if p[1] >= stem_top - 0.4 else [("Stem", 1.0)]

    return merge([stump, cap.bind_blend(weights)]), r


def switch_sets(r):
    def idle(t):
        ph = 2 * math.pi * t / 2.4
        breathe = 1.0 + 0.025 * math.sin(ph)
        return {"Stem": {"s": (1.0, 1.0 + 0.02 * math.sin(ph), 1.0)},
                "Cap": {"s": (breathe, 2.0 - breathe, breathe), "r": (0, 0, 2.0 * math.sin(ph))}}

    rest = {}
    pressed = {"Stem": {"s": (1.25, 0.45, 1.25)}, "Cap": {"s": (1.3, 0.7, 1.3), "t": (0, -0.6, 0)}}
    sprung = {"Stem": {"s": (0.9, 1.25, 0.9)}, "Cap": {"s": (0.9, 1.2, 0.9), "t": (0, 0.8, 0)}}
    wobble_l = {"Stem": {"s": (1.05, 0.95, 1.05)}, "Cap": {"s": (1.08, 0.92, 1.08), "r": (0, 0, 8)}}
    wobble_r = {"Cap": {"s": (0.97, 1.04, 0.97), "r": (0, 0, -5)}}
    frames = [(0.0, rest), (0.12, pressed), (0.3, pressed), (0.45, sprung), (0.62, wobble_l),
              (0.78, wobble_r), (0.95, rest)]

    def activate(t):
        return rig.keyframes(frames, t)

    return [r.animation("switch_Idle", 2.4, idle), r.animation("switch_Activate", 0.95, activate)]


def _switch():
    mesh, r = build_switch()
    return mesh, r.bones, switch_sets(r)


def _switch_on():
    cap = _cap("gold", "glow", glow=True).transform(translate(0, STUMP_H - 0.2, 0))
    return merge([_stump(), cap])


# --- the vine gate ------------------------------------------------------------------------------

GATE_W = 16.0   # between the posts
GATE_H = 44.0
POST_W = 6.0
GATE_DEPTH = 10.0


def _post(x, seed):
    rng = np.random.RandomState(seed)
    parts = []
    y = 0.0
    for k, h in enumerate((7.0, 6.0, 6.5, 5.5, 6.0, 6.5, 7.0)):
        if y >= GATE_H + 2:
            break
        w = POST_W + (0.6 if k % 2 else 0.0)
        b = geom.chamfer_box(w, h - 0.3, GATE_DEPTH + (0.6 if k % 2 else 0.0), 1.0)
        b.pos = b.pos * (1.0 + 0.03 * np.sin(b.pos * 1.9 + seed + k))
        b = b.flat()
        b.paint("stone_dark" if (k + seed) % 3 == 0 else "stone", rng.uniform(0.2, 0.4), rng.uniform(0.85, 1.0))
        b.transform(translate(x, y + h / 2, 0))
        parts.append(b)
        y += h
    cap = geom.chamfer_box(POST_W + 1.6, 2.2, GATE_DEPTH + 1.6, 0.6).flat()
    cap.paint("stone_warm", 0.0, 1.0)
    parts.append(cap.transform(translate(x, y + 1.1, 0)))
    return merge(parts)


def _vine(points, seed, leaves=10, flowers=2):
    rng = np.random.RandomState(seed)
    stem = geom.tube(points, 0.45, 6, True, True).paint("leaf", 0.6, 1.0)
    parts = [stem]
    pts = np.asarray(points, float)
    for i in range(leaves):
        f = (i + 0.5) / leaves * (len(pts) - 1)
        k = min(int(f), len(pts) - 2)
        p = pts[k] + (pts[k + 1] - pts[k]) * (f - k)
        leaf = geom.blob(rng.uniform(1.3, 2.1), 0, seed=seed * 10 + i, amount=0.25, squash=(1.0, 0.7, 0.35))
        leaf.transform(chain(rot_z(rng.uniform(0, 360)), translate(p[0] + rng.uniform(-1.2, 1.2),
                                                                    p[1] + rng.uniform(-0.6, 0.6), p[2] - 0.4)))
        parts.append(leaf.flat().paint("leaf_light" if i % 3 == 0 else "leaf", 0.0, 1.0))
    for i in range(flowers):
        f = rng.uniform(0.2, 0.9) * (len(pts) - 1)
        k = min(int(f), len(pts) - 2)
        p = pts[k] + (pts[k + 1] - pts[k]) * (f - k)
        for j in range(5):
            a = 2 * math.pi * j / 5
            petal = geom.sphere(0.75, 6, 4).transform(chain(scale(1, 0.6, 0.4),
                                                            translate(p[0] + math.cos(a) * 0.8, p[1] + math.sin(a) * 0.8,
                                                                      p[2] - 1.0)))
            parts.append(petal.paint("leaf_pink", 0.0, 1.0))
        parts.append(geom.sphere(0.5, 6, 4).transform(translate(p[0], p[1], p[2] - 1.3)).paint("flower_yellow", 0.0, 1.0))
    return merge(parts)


def build_gate():
    half = GATE_W / 2 + POST_W / 2
    parts = [_post(-half, 3), _post(half, 4)]
    # the planks, each a little different, with pointed tops
    rng = np.random.RandomState(12)
    count = 4
    w = GATE_W / count
    for i in range(count):
        x = -GATE_W / 2 + w * (i + 0.5)
        h = GATE_H - 4.0 + rng.uniform(-1.5, 1.5)
        outline = [(-w / 2 + 0.25, 0.0), (w / 2 - 0.25, 0.0), (w / 2 - 0.25, h), (0.0, h + 2.2), (-w / 2 + 0.25, h)]
        plank = geom.extrude(outline, 2.2, bevel=0.3)
        plank.transform(translate(x, 0, -0.4))
        plank.paint("wood_dark" if i % 2 else "wood", 0.0, 1.0, lo=0, hi=h + 2.2)
        parts.append(plank)
    # cross beams and iron bands
    for y in (8.0, GATE_H - 12.0):
        beam = geom.box(GATE_W + 2.0, 3.0, 1.4, bevel=0.3).transform(translate(0, y, -1.9))
        parts.append(beam.paint("wood_dark", 0.0, 1.0))
        for x in (-GATE_W / 2 + 1.5, GATE_W / 2 - 1.5):
            stud = geom.sphere(0.5, 8, 5).transform(chain(scale(1, 1, 0.6), translate(x, y, -2.7)))
            parts.append(stud.paint("iron", 0.0, 1.0))
    # the vines climbing over it all
    parts.append(_vine([(-half - 2, 0.5, -5.5), (-half, 10, -5.8), (-GATE_W / 4, 18, -3.0), (0, 26, -3.2),
                        (GATE_W / 3, 33, -3.0), (half, 40, -5.8), (half - 1, 48, -5.6)], seed=1, leaves=16, flowers=3))
    parts.append(_vine([(half + 2, 0.5, -5.5), (half, 8, -5.8), (GATE_W / 4, 14, -3.0), (-GATE_W / 4, 22, -3.2),
                        (-half, 30, -5.8), (-half + 1, 38, -5.6)], seed=2, leaves=13, flowers=2))
    parts.append(_vine([(-GATE_W / 2 + 1, GATE_H - 2, -3.0), (0, GATE_H - 6, -3.2), (GATE_W / 2 - 1, GATE_H - 3, -3.0)],
                       seed=3, leaves=8, flowers=1))
    # a tuft of grass at each post's foot
    for x in (-half, half):
        for j in range(5):
            blade = geom.cone(0.6, 4.5 + j % 3, 4).transform(chain(scale(1, 1, 0.35), rot_z(-30 + 15 * j),
                                                                   translate(x - 2 + j, 0, -GATE_DEPTH / 2 - 0.5)))
            parts.append(blade.flat().paint("grass_tip" if j % 2 else "grass", 0.0, 1.0))
    return merge(parts)


MODELS = [("skin_switch_mushroom.x", _switch), ("static_switch_mushroom_on.x", _switch_on),
          ("static_vine_gate.x", build_gate)]
