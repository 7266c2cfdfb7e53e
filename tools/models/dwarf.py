"""Bramble the dwarf, who keeps the vine gates: short and stout, with a big white beard down to
his belt, a drooping red hat with a bobble, a blue tunic with a broad belt, and a lantern
hanging from his left hand.

He stands on y = 0 and faces -z like every model. The game turns him round once when the level
starts, so a level places him turned away (the dwarf prefab does). Sets: "Dwarf_idle" (3.0 s,
loops, played at 0.5: breathing, the lantern swaying, the hat's tip nodding) and "Dwarf_talk"
(1.2 s, loops: the beard wags as he speaks, his free hand points the way, his head bobs)."""

import math

import numpy as np

import geom
import rig
from characters import decal
from geom import merge, translate, scale, rot_x, rot_y, rot_z, chain

HEAD_C, HEAD_R = (0.0, 10.0, 0.0), (2.75, 2.6, 2.6)
BODY_C, BODY_R = (0.0, 5.1, 0.0), (3.5, 3.1, 3.05)


def build_dwarf():
    r = rig.Rig()
    r.add("Root", None, (0, 0, 0))
    r.add("Hips", "Root", (0, 3.0, 0))
    r.add("Spine", "Hips", (0, 5.6, 0))
    r.add("Head", "Spine", (0, 8.2, 0))
    r.add("Beard", "Head", (0, 8.9, -1.9))
    r.add("Hat", "Head", (0, 12.0, 0.2))
    r.add("HatTip", "Hat", (0.4, 15.4, 1.4))
    for side, sx in (("L", 1), ("R", -1)):
        r.add("Arm_%s" % side, "Spine", (sx * 3.0, 6.9, 0.0))
        r.add("Hand_%s" % side, "Arm_%s" % side, (sx * 3.9, 5.1, -0.4))
        r.add("Leg_%s" % side, "Hips", (sx * 1.45, 2.6, 0.0))
    r.add("Lantern", "Hand_L", (4.5, 3.2, -1.5))

    parts = []
    # legs and big boots, bound to the legs so the weight can shift
    for side, sx in (("L", 1), ("R", -1)):
        hip = np.array(r.head("Leg_%s" % side))
        leg = geom.tube([hip, hip * (1, 0, 1) + (0, 1.2, 0)], [1.05, 0.95], 8).paint("wood_dark", 0.0, 1.0)
        parts.append(leg.bind("Leg_%s" % side))
        boot = geom.ellipsoid(1.35, 1.05, 2.0, 12, 8).transform(translate(sx * 1.5, 0.75, -0.55))
        boot.pos[:, 1] = np.maximum(boot.pos[:, 1], 0.0)
        parts.append(boot.paint("boot", 0.1, 1.0).bind("Leg_%s" % side))
        cuff = geom.cylinder(1.15, 0.55, 10, bevel=0.2).transform(translate(sx * 1.5, 1.55, -0.1))
        parts.append(cuff.paint("boot", 0.0, 0.4).bind("Leg_%s" % side))

    # the round body in its tunic, flaring to a hem over the legs
    body = geom.ellipsoid(*BODY_R, 18, 12).transform(translate(*BODY_C))
    parts.append(body.paint("blue", 0.1, 1.0).bind_blend(_blend_y("Hips", "Spine", 4.0, 6.6)))
    hem = geom.lathe([(3.2, 3.6), (3.75, 2.6), (3.55, 2.1), (0.0, 2.1)], 16, cap_bottom=False)
    parts.append(hem.paint("blue", 0.6, 1.0).bind("Hips"))
    belt = geom.cylinder(3.62, 0.9, 18, bevel=0.15).transform(chain(scale(1, 1, 0.9), translate(0, 3.55, 0)))
    parts.append(belt.paint("boot", 0.0, 1.0).bind("Hips"))
    buckle = geom.chamfer_box(1.7, 1.25, 0.5, 0.18).transform(translate(0, 4.0, -3.3))
    parts.append(buckle.flat().paint("gold", 0.0, 1.0).bind("Hips"))
    hole = geom.box(0.8, 0.45, 0.3).transform(translate(0, 4.0, -3.52))
    parts.append(hole.paint_flat("boot", 0.8).bind("Hips"))

    # arms in their sleeves, and mittened hands
    for side, sx in (("L", 1), ("R", -1)):
        sh, el = np.array(r.head("Arm_%s" % side)), np.array(r.head("Hand_%s" % side))
        upper = geom.tube([sh, el], [1.05, 0.9], 8).paint("blue", 0.2, 0.9)
        parts.append(upper.bind("Arm_%s" % side))
        parts.append(geom.sphere(0.95, 8, 6).transform(translate(*el)).paint("blue", 0.5, 0.8).bind("Hand_%s" % side))
        wrist = el + np.array([sx * 0.4, -1.5, -0.6])
        fore = geom.tube([el, wrist], [0.88, 0.8], 8).paint("blue", 0.4, 1.0)
        parts.append(fore.bind("Hand_%s" % side))
        cuff = geom.tube([wrist + (0, 0.35, 0.1), wrist - (0, 0.05, 0.0)], [0.95, 0.95], 8).paint("cream", 0.0, 0.8)
        parts.append(cuff.bind("Hand_%s" % side))
        hand = geom.ellipsoid(0.85, 0.9, 0.85, 10, 8).transform(translate(*(wrist + (0, -0.7, 0))))
        parts.append(hand.paint("dwarf_skin", 0.0, 1.0).bind("Hand_%s" % side))

    # the head: a round face, a big nose, bushy brows and little ears
    head = geom.ellipsoid(*HEAD_R, 18, 14).transform(translate(*HEAD_C))
    parts.append(head.paint("dwarf_skin", 0.0, 1.0).bind("Head"))
    nose = geom.ellipsoid(0.95, 0.85, 0.9, 12, 8).transform(translate(0, 9.75, -2.75))
    parts.append(nose.paint("dwarf_nose", 0.0, 1.0).bind("Head"))
    for sx in (1, -1):
        eye = geom.ellipsoid(0.36, 0.48, 0.3, 10, 8)
        parts.append(decal(eye, HEAD_C, HEAD_R, (sx * 0.34, 0.2, -1), -0.12).paint_flat("eye_dark", 0.3).bind("Head"))
        glint = geom.sphere(0.11, 6, 4)
        parts.append(decal(glint, HEAD_C, HEAD_R, (sx * 0.31, 0.27, -1), 0.12).paint_flat("white").bind("Head"))
        brow = geom.capsule(0.42, 1.3, 8, 4).transform(rot_z(90 + sx * 10))
        parts.append(decal(brow, HEAD_C, HEAD_R, (sx * 0.36, 0.5, -1), 0.1).paint("beard", 0.0, 0.7).bind("Head"))
        ear = geom.ellipsoid(0.45, 0.85, 0.6, 8, 6).transform(translate(sx * 2.7, 10.0, 0.2))
        parts.append(ear.paint("dwarf_skin", 0.2, 1.0).bind("Head"))
        cheek = geom.ellipsoid(0.6, 0.4, 0.2, 8, 6)
        parts.append(decal(cheek, HEAD_C, HEAD_R, (sx * 0.62, -0.05, -1), -0.05).paint_flat("blush").bind("Head"))
    mouth = geom.ellipsoid(0.8, 0.35, 0.3, 10, 6).transform(translate(0, 8.75, -2.35))
    parts.append(mouth.paint_flat("eye_dark", 0.6).bind("Head"))

    # the beard: lumpy white tufts from ear to ear, falling to a point over the belt
    rng = np.random.RandomState(17)
    profile = [(0.0, 2.0), (0.9, 2.4), (1.9, 3.3), (2.7, 4.7), (3.05, 6.2), (2.95, 7.5), (2.45, 8.5),
               (1.5, 9.05), (0.0, 9.2)]
    beard = geom.lathe(profile, 18, cap_bottom=False, cap_top=False)
    beard.transform(chain(scale(1.0, 1.0, 0.55), translate(0, 0, -2.45)))
    beard.deform(lambda p: p + 0.1 * math.sin(p[0] * 3.1 + p[1] * 2.3) * np.array([0.5, 0.2, 0.6]))
    parts.append(beard.paint("beard", 0.0, 1.0).bind_blend(_blend_y("Beard", "Head", 8.2, 9.2)))
    for k in range(9):
        a = math.radians(-70 + 140 * k / 8)
        tuft = geom.blob(rng.uniform(0.8, 1.15), 0, seed=60 + k, amount=0.3, squash=(1.0, 1.3, 0.7))
        y = 7.4 - 2.4 * (1 - math.cos(a)) + rng.uniform(-0.3, 0.3)
        tuft.transform(translate(math.sin(a) * 2.5, y, -3.4 - 0.5 * math.cos(a)))
        parts.append(tuft.flat().paint("beard", 0.2, 0.9).bind("Beard"))
    # a moustache curling up at both ends
    for sx in (1, -1):
        tash = geom.tube([(sx * 0.2, 9.1, -2.85), (sx * 1.2, 8.85, -2.75), (sx * 2.0, 9.15, -2.35),
                          (sx * 2.35, 9.7, -2.0)], [0.62, 0.58, 0.42, 0.15], 8)
        parts.append(tash.paint("beard", 0.0, 0.6).bind("Head"))

    # the hat: a red cone drooping backwards to a white bobble, on a turned-up brim
    brim = geom.tube([(math.cos(a) * 2.55, 11.55, math.sin(a) * 2.5) for a in np.linspace(0, 2 * math.pi, 19)],
                     0.55, 8, cap_start=False, cap_end=False)
    parts.append(brim.paint("red", 0.6, 1.0).bind("Hat"))
    path = [(0, 11.5, 0.1), (0, 13.0, 0.2), (0.15, 14.4, 0.7), (0.4, 15.4, 1.4), (0.6, 15.9, 2.6),
            (0.7, 15.7, 3.6)]
    radii = [2.55, 2.15, 1.55, 1.0, 0.55, 0.22]
    cone = geom.tube(path, radii, 14, cap_start=False)
    parts.append(cone.paint("red", 0.0, 1.0, lo=11.5, hi=16.0).bind_blend(_blend_y("Hat", "HatTip", 14.0, 15.2)))
    bobble = geom.blob(0.75, 1, seed=5, amount=0.18).transform(translate(0.75, 15.55, 3.9))
    parts.append(bobble.paint("beard", 0.0, 0.8).bind("HatTip"))

    # the lantern, hanging from its ring in his left hand
    lc = np.array(r.head("Lantern"))
    lantern = [geom.tube([lc + (0, 0.4, 0), lc + (0, -0.9, 0)], 0.13, 6).paint("iron", 0.0, 1.0)]
    ring = geom.tube([lc + (0.5 * math.cos(a), 0.5 + 0.5 * math.sin(a), 0) for a in np.linspace(0, 2 * math.pi, 11)],
                     0.12, 5, cap_start=False, cap_end=False)
    lantern.append(ring.paint("iron", 0.0, 1.0))
    k = 0.85
    top = lc + (0, -0.9, 0)
    lantern.append(geom.cone(1.6 * k, 1.2 * k, 8).transform(translate(*(top - (0, 1.2 * k, 0)))).paint("iron", 0.0, 1.0))
    lantern.append(geom.cylinder(1.15 * k, 2.6 * k, 8, bevel=0.3).transform(translate(*(top - (0, 3.8 * k, 0))))
                   .paint("lantern", 0.0, 1.0))
    lantern.append(geom.sphere(0.55, 8, 6).transform(translate(*(top - (0, 2.6 * k, 0)))).paint("glow", 0.0, 0.5))
    for i in range(4):
        a = math.radians(45 + 90 * i)
        bar = geom.cylinder(0.13, 2.8 * k, 4).transform(
            translate(*(top + (1.2 * k * math.cos(a), -3.9 * k, 1.2 * k * math.sin(a)))))
        lantern.append(bar.paint("iron", 0.0, 1.0))
    lantern.append(geom.cylinder(1.4 * k, 0.5 * k, 8, bevel=0.15).transform(translate(*(top - (0, 4.3 * k, 0))))
                   .paint("iron", 0.0, 1.0))
    parts.append(merge(lantern).bind("Lantern"))

    return merge(parts), r


def _blend_y(lower, upper, y0, y1):
    def fn(p):
        f = rig.smooth((p[1] - y0) / (y1 - y0))
        return [(lower, 1 - f), (upper, f)]
    return fn


def dwarf_sets(r):
    def idle(t):
        ph = 2 * math.pi * t / 3.0
        breathe = 1.0 + 0.03 * math.sin(ph)
        return {
            "Spine": {"s": (breathe, 1.0 + 0.02 * math.sin(ph), breathe), "r": (1.5 * math.sin(ph), 0, 0)},
            "Head": {"r": (2.0 * math.sin(ph + 0.6), 4.0 * math.sin(ph * 0.5), 2.0 * math.sin(ph))},
            "Beard": {"r": (1.5 * math.sin(ph + 1.0), 0, 0)},
            "HatTip": {"r": (6.0 * math.sin(ph + 1.5), 0, 5.0 * math.sin(ph + 0.3))},
            "Arm_L": {"r": (-10.0, 0, 4.0)},
            "Hand_L": {"r": (-42.0 + 3.0 * math.sin(ph), 0, 0)},
            # hung straight again below the raised forearm, then swaying
            "Lantern": {"r": (52.0 - 3.0 * math.sin(ph) + 6.0 * math.sin(ph + 0.8), 0, 8.0 * math.sin(ph))},
            "Arm_R": {"r": (2.0 * math.sin(ph), 0, -3.0)},
            "Hips": {"t": (0, -0.06 + 0.06 * math.sin(ph), 0)},
        }

    def talk(t):
        ph = 2 * math.pi * t / 1.2
        wag = 0.5 + 0.5 * math.sin(ph * 3)        # three words a cycle
        point = 0.5 + 0.5 * math.sin(ph)
        return {
            "Spine": {"r": (3.0 * math.sin(ph), 4.0 * math.sin(ph), 0)},
            "Head": {"r": (-4.0 + 5.0 * math.sin(ph * 2), 6.0 * math.sin(ph), 3.0 * math.sin(ph))},
            "Beard": {"r": (4.0 + 9.0 * wag, 0, 2.0 * math.sin(ph * 3))},
            "Hat": {"r": (3.0 * math.sin(ph * 2 + 0.5), 0, 0)},
            "HatTip": {"r": (12.0 * math.sin(ph * 2 + 1.2), 0, 6.0 * math.sin(ph + 0.4))},
            "Arm_L": {"r": (-14.0, 0, 4.0 + 2.0 * math.sin(ph))},
            "Hand_L": {"r": (-42.0, 0, 0)},
            "Lantern": {"r": (56.0 + 10.0 * math.sin(ph + 0.8), 0, 12.0 * math.sin(ph))},
            # the free hand rises to point the way and waves as he talks
            "Arm_R": {"r": (-40.0 - 25.0 * point, 0, -28.0 - 10.0 * point)},
            "Hand_R": {"r": (-30.0 - 20.0 * math.sin(ph * 2), 0, -10.0)},
            "Hips": {"t": (0, 0.08 * math.sin(ph * 2), 0)},
        }

    return [r.animation("Dwarf_idle", 3.0, idle), r.animation("Dwarf_talk", 1.2, talk)]


def _model():
    mesh, r = build_dwarf()
    return mesh, r.bones, dwarf_sets(r)


MODELS = [("skin_dwarf.x", _model)]
