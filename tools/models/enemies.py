"""The enemies. All stand on y = 0 and face -z like every model; the game turns them to face -x
(90 degrees) or +x (270), so the camera sees their profiles.

The squirrel ("skin_squirrel.x", 9 tall with its tail up, 12 long): a rust-red squirrel with a
big cream-tipped tail. Sets: "idle1" (2.0 s: breathing, tail swishing, an ear twitch), "walk"
(0.5 s: a bounding hop), "attack" (0.6 s: up on its hind legs, claws out, a snap),
"stunenter" (0.8 s, played once and held: it flips onto its back, feet up, with dizzy stars
circling over it), "carried" (1.0 s: limp, on its back, legs dangling).

The patrol enemy ("skin_hedgehog.x", 9 tall): a plump hedgehog with a coat of dark spines.
Sets: "idle1" (2.0 s), "walk" (0.6 s: trundling), "attack" (0.5 s: spines raised, a lunge),
"stunexit" (1.0 s, played once and held: squashed flat, dizzy stars over it).

The card turret ("skin_card_turret.x", 12 tall): a standing playing card, the ace of hearts,
with little arms holding a bow; its plane faces x so its painted face shows while it looks
along -x or +x. Sets: "Card_Idle" (1.6 s: a gentle sway), "Card_Fire" (0.75 s, once: it
draws the bow back, leans, and looses), "Card_Hit" (1.0 s, once: it topples over backwards).

Its arrow ("static_card_arrow.x"): 10 long, pointing -y from its centre, with red fletching.

The charger ("skin_boar.x", 12 tall, 18 long): a wild boar with tusks and a bristly ridge.
Its one set "stunenter" (0.5 s, loops) is a gallop: the charger code plays it all the time."""

import math

import numpy as np

import geom
import rig
from characters import decal
from geom import merge, translate, scale, rot_x, rot_y, rot_z, chain


def _blend_y(lower, upper, y0, y1):
    def fn(p):
        f = rig.smooth((p[1] - y0) / (y1 - y0))
        return [(lower, 1 - f), (upper, f)]
    return fn


STAR_GROW = 2.5  # the stars are modelled small inside the body, so they leave its bounds alone


def _stars(r, bone, centre, radius):
    """Three little gold stars on a ring about centre, bound to bone; the stunned sets grow them
    by STAR_GROW and lift them over the head."""
    parts = []
    for k in range(3):
        a = 2 * math.pi * k / 3
        pts = []
        for i in range(10):
            ang = math.pi / 2 + i * math.pi / 5
            rr = 0.68 if i % 2 == 0 else 0.28
            pts.append((rr * math.cos(ang), rr * math.sin(ang)))
        star = geom.extrude(pts, 0.2, bevel=0.04).flat()
        star.transform(chain(rot_y(math.degrees(a)), translate(centre[0] + radius * math.cos(a), centre[1],
                                                                centre[2] + radius * math.sin(a))))
        parts.append(star.paint("gold", 0.0, 1.0).bind(bone))
    return parts


def _eye(centre, radii, direction, size=0.5):
    eye = geom.ellipsoid(size * 0.8, size, size * 0.6, 10, 8)
    glint = geom.sphere(size * 0.28, 6, 4)
    return [decal(eye, centre, radii, direction, -0.1).paint_flat("eye_dark", 0.3),
            decal(glint, centre, radii, (direction[0], direction[1] + 0.08, direction[2]), 0.15).paint_flat("white")]


# --- the squirrel ------------------------------------------------------------------------------

SQ_HEAD_C, SQ_HEAD_R = (0.0, 5.6, -3.6), (1.9, 1.8, 2.0)
SQ_BODY_C, SQ_BODY_R = (0.0, 3.3, -0.4), (2.0, 2.3, 3.0)


def build_squirrel():
    r = rig.Rig()
    r.add("Root", None, (0, 0, 0))
    r.add("Body", "Root", (0, 3.0, 0))
    r.add("Head", "Body", (0, 4.9, -2.6))
    r.add("Tail1", "Body", (0, 3.0, 2.6))
    r.add("Tail2", "Tail1", (0, 6.5, 4.6))
    r.add("Leg_F", "Body", (0, 2.2, -2.2))
    r.add("Leg_B", "Body", (0, 2.2, 1.6))
    r.add("Stars", "Root", SQ_BODY_C)

    parts = []
    body = geom.ellipsoid(*SQ_BODY_R, 16, 12).transform(chain(rot_x(-18), translate(*SQ_BODY_C)))
    parts.append(body.paint("squirrel_fur", 0.0, 1.0).bind("Body"))
    belly = geom.ellipsoid(1.5, 1.9, 2.1, 12, 8).transform(chain(rot_x(-18), translate(0, 2.9, -1.3)))
    parts.append(belly.paint("cream", 0.0, 0.8).bind("Body"))
    head = geom.ellipsoid(*SQ_HEAD_R, 16, 12).transform(translate(*SQ_HEAD_C))
    parts.append(head.paint("squirrel_fur", 0.0, 0.9).bind("Head"))
    snout = geom.ellipsoid(1.1, 0.9, 1.1, 10, 8).transform(translate(0, 5.1, -5.2))
    parts.append(snout.paint("cream", 0.0, 0.8).bind("Head"))
    nose = geom.sphere(0.38, 8, 6).transform(translate(0, 5.45, -6.25))
    parts.append(nose.paint_flat("eye_dark", 0.3).bind("Head"))
    for sx in (1, -1):
        for piece in _eye(SQ_HEAD_C, SQ_HEAD_R, (sx * 0.62, 0.3, -0.75), 0.55):
            parts.append(piece.bind("Head"))
        ear = geom.cone(0.7, 1.9, 8).transform(chain(rot_z(-sx * 14), translate(sx * 1.1, 7.0, -3.2)))
        parts.append(ear.paint("squirrel_fur", 0.0, 1.0).bind("Head"))
        tuft = geom.cone(0.35, 0.9, 6).transform(chain(rot_z(-sx * 14), translate(sx * 1.55, 8.7, -3.2)))
        parts.append(tuft.paint("squirrel_dark", 0.0, 1.0).bind("Head"))
        cheek = geom.ellipsoid(0.5, 0.35, 0.2, 8, 6)
        parts.append(decal(cheek, SQ_HEAD_C, SQ_HEAD_R, (sx * 0.75, -0.15, -0.6), -0.05).paint_flat("blush")
                     .bind("Head"))
        # paws and feet
        front = geom.tube([(sx * 1.0, 2.6, -2.3), (sx * 1.0, 0.5, -2.6)], [0.55, 0.45], 8)
        parts.append(front.paint("squirrel_fur", 0.2, 1.0).bind("Leg_F"))
        parts.append(geom.ellipsoid(0.55, 0.35, 0.75, 8, 6).transform(translate(sx * 1.0, 0.35, -2.9))
                     .paint("squirrel_dark", 0.0, 1.0).bind("Leg_F"))
        haunch = geom.ellipsoid(0.9, 1.3, 1.5, 10, 8).transform(translate(sx * 1.4, 2.0, 1.1))
        parts.append(haunch.paint("squirrel_fur", 0.1, 1.0).bind("Leg_B"))
        foot = geom.ellipsoid(0.6, 0.35, 1.3, 8, 6).transform(translate(sx * 1.3, 0.35, 0.1))
        parts.append(foot.paint("squirrel_dark", 0.0, 1.0).bind("Leg_B"))
    # the big tail: an S curving up behind it, tipped cream
    path = [(0, 2.6, 2.4), (0, 3.4, 4.4), (0, 5.6, 5.2), (0, 7.6, 4.6), (0, 9.0, 3.4), (0, 9.4, 2.2)]
    radii = [0.9, 1.6, 1.9, 1.9, 1.6, 0.6]
    tail = geom.tube(path, radii, 12)
    tail.deform(lambda p: p + 0.12 * math.sin(p[1] * 2.7) * np.array([0.6, 0.0, 0.4]))
    tail.paint("squirrel_fur", 0.0, 1.0, lo=2.0, hi=9.6)
    parts.append(tail.bind_blend(_blend_y("Tail1", "Tail2", 4.5, 7.0)))
    tip = geom.ellipsoid(1.5, 1.1, 1.4, 10, 8).transform(translate(0, 9.2, 2.6))
    parts.append(tip.paint("cream", 0.0, 0.7).bind("Tail2"))
    parts += _stars(r, "Stars", r.head("Stars"), 1.0)
    return merge(parts), r


def squirrel_sets(r):
    hidden = {"Stars": {"s": 0.001}}

    def idle(t):
        ph = 2 * math.pi * t / 2.0
        twitch = max(0.0, math.sin(ph * 3)) ** 8
        return {**hidden,
                "Body": {"s": (1.0, 1.0 + 0.03 * math.sin(ph), 1.0)},
                "Head": {"r": (4 * math.sin(ph), 0, 8 * twitch)},
                "Tail1": {"r": (6 * math.sin(ph), 0, 4 * math.sin(ph * 0.5))},
                "Tail2": {"r": (10 * math.sin(ph + 0.8), 0, 6 * math.sin(ph + 0.4))}}

    def walk(t):
        ph = 2 * math.pi * t / 0.5
        hop = abs(math.sin(ph / 2 * 2)) * 1.2
        return {**hidden,
                "Body": {"t": (0, hop, 0), "r": (-8 * math.cos(ph), 0, 0)},
                "Head": {"r": (6 * math.cos(ph), 0, 0)},
                "Leg_F": {"r": (35 * math.sin(ph), 0, 0)},
                "Leg_B": {"r": (-35 * math.sin(ph), 0, 0)},
                "Tail1": {"r": (-10 + 12 * math.cos(ph), 0, 0)},
                "Tail2": {"r": (15 * math.cos(ph + 0.7), 0, 0)}}

    def attack(t):
        ph = 2 * math.pi * t / 0.6
        snap = max(0.0, math.sin(ph)) ** 2
        return {**hidden,
                "Body": {"r": (-35, 0, 0), "t": (0, 0.8, 0.6)},
                "Head": {"r": (25 - 25 * snap, 0, 0)},
                "Leg_F": {"r": (-70 + 40 * snap, 0, 0)},
                "Leg_B": {"r": (30, 0, 0)},
                "Tail1": {"r": (20 + 10 * math.sin(ph), 0, 0)},
                "Tail2": {"r": (20 * math.sin(ph + 1), 0, 0)}}

    down = {"Body": {"r": (0, 0, 180), "t": (0, 1.6, 0)}, "Head": {"r": (0, 0, 10)},
            "Leg_F": {"r": (-30, 0, 20)}, "Leg_B": {"r": (30, 0, -20)},
            "Tail1": {"r": (-70, 0, 0)}, "Tail2": {"r": (-40, 0, 0)}}

    def stun(t):
        f = rig.ease_out(t / 0.45)
        pose = rig.blend({"Stars": {"s": 0.001}}, down, f)
        spin = 360.0 * t / 0.8
        g = STAR_GROW * f
        pose["Stars"] = {"s": (g, g, g), "r": (0, spin, 0), "t": (0, 5.7 * f, 0)}
        return pose

    def carried(t):
        ph = 2 * math.pi * t / 1.0
        pose = rig.blend(down, {}, 0.0)
        pose["Leg_F"] = {"r": (-30 + 12 * math.sin(ph), 0, 20)}
        pose["Leg_B"] = {"r": (30 - 12 * math.sin(ph + 0.5), 0, -20)}
        pose["Stars"] = {"s": STAR_GROW, "r": (0, 360 * t, 0), "t": (0, 5.7, 0)}
        return pose

    return [r.animation("idle1", 2.0, idle), r.animation("walk", 0.5, walk), r.animation("attack", 0.6, attack),
            r.animation("stunenter", 0.8, stun), r.animation("carried", 1.0, carried)]


def _squirrel():
    mesh, r = build_squirrel()
    return mesh, r.bones, squirrel_sets(r)


# --- the hedgehog (the patrol enemy) -----------------------------------------------------------

HH_HEAD_C, HH_HEAD_R = (0.0, 3.2, -4.2), (1.7, 1.6, 1.9)


def build_hedgehog():
    r = rig.Rig()
    r.add("Root", None, (0, 0, 0))
    r.add("Body", "Root", (0, 3.0, 0))
    r.add("Head", "Body", (0, 3.2, -3.0))
    r.add("Spines", "Body", (0, 4.5, 0.3))
    r.add("Leg_F", "Body", (0, 1.4, -2.0))
    r.add("Leg_B", "Body", (0, 1.4, 2.0))
    r.add("Stars", "Root", (0.0, 3.2, 0.2))
    parts = []
    body = geom.ellipsoid(3.0, 2.8, 3.6, 16, 12).transform(translate(0, 3.2, 0.2))
    parts.append(body.paint("cream", 0.2, 1.0).bind("Body"))
    coat = geom.ellipsoid(3.3, 3.2, 3.9, 16, 12).transform(translate(0, 3.9, 0.7))
    coat.pos[:, 1] = np.maximum(coat.pos[:, 1], 2.4)
    parts.append(coat.paint("earth_dark", 0.0, 1.0).bind("Spines"))
    rng = np.random.RandomState(33)
    for k in range(26):
        a = rng.uniform(-math.pi * 0.85, math.pi * 0.85)
        b = rng.uniform(0.15, 1.25)
        d = np.array([math.sin(a) * math.cos(b), math.sin(b), math.cos(a) * math.cos(b) * 0.8 + 0.35])
        d /= np.linalg.norm(d)
        base = np.array([0, 3.9, 0.7]) + d * np.array([3.0, 2.9, 3.6])
        spine = geom.cone(0.55, 2.2, 6)
        # point the cone (along +y) along d
        yaw = math.degrees(math.atan2(d[0], d[2]))
        pitch = math.degrees(math.acos(max(-1.0, min(1.0, d[1]))))
        spine.transform(chain(rot_x(pitch), rot_y(yaw), translate(*base)))
        parts.append(spine.flat().paint("bark", 0.0, 1.0).bind("Spines"))
    head = geom.ellipsoid(*HH_HEAD_R, 14, 10).transform(translate(*HH_HEAD_C))
    parts.append(head.paint("cream", 0.0, 1.0).bind("Head"))
    snout = geom.cone(1.0, 1.8, 10).transform(chain(rot_x(-90), translate(0, 2.9, -5.6)))
    parts.append(snout.paint("cream", 0.0, 1.0).bind("Head"))
    parts.append(geom.sphere(0.45, 8, 6).transform(translate(0, 2.9, -7.4)).paint_flat("eye_dark", 0.3).bind("Head"))
    for sx in (1, -1):
        for piece in _eye(HH_HEAD_C, HH_HEAD_R, (sx * 0.6, 0.35, -0.75), 0.5):
            parts.append(piece.bind("Head"))
        brow = geom.capsule(0.2, 0.9, 6, 4).transform(rot_z(90 - sx * 25))
        parts.append(decal(brow, HH_HEAD_C, HH_HEAD_R, (sx * 0.55, 0.65, -0.6), 0.05).paint_flat("eye_dark", 0.3)
                     .bind("Head"))
        for bone, z in (("Leg_F", -2.0), ("Leg_B", 2.0)):
            leg = geom.ellipsoid(0.8, 0.9, 1.0, 8, 6).transform(translate(sx * 1.8, 0.7, z))
            parts.append(leg.paint("earth", 0.0, 1.0).bind(bone))
    parts += _stars(r, "Stars", r.head("Stars"), 1.0)
    return merge(parts), r


def hedgehog_sets(r):
    hidden = {"Stars": {"s": 0.001}}

    def idle(t):
        ph = 2 * math.pi * t / 2.0
        return {**hidden, "Body": {"s": (1.0 + 0.02 * math.sin(ph), 1.0 + 0.03 * math.sin(ph), 1.0)},
                "Head": {"r": (3 * math.sin(ph), 10 * math.sin(ph * 0.5), 0)},
                "Spines": {"r": (2 * math.sin(ph + 1), 0, 0)}}

    def walk(t):
        ph = 2 * math.pi * t / 0.6
        return {**hidden, "Body": {"t": (0, 0.3 * abs(math.sin(ph)), 0), "r": (0, 0, 4 * math.sin(ph))},
                "Leg_F": {"r": (30 * math.sin(ph), 0, 0)}, "Leg_B": {"r": (-30 * math.sin(ph), 0, 0)},
                "Head": {"r": (4 * math.cos(ph * 2), 0, 0)}}

    def attack(t):
        ph = 2 * math.pi * t / 0.5
        lunge = max(0.0, math.sin(ph))
        return {**hidden, "Body": {"t": (0, 0, -1.2 * lunge), "r": (8 * lunge, 0, 0)},
                "Spines": {"s": (1.0 + 0.15 * lunge, 1.0 + 0.2 * lunge, 1.0 + 0.1 * lunge)},
                "Head": {"r": (-15 * lunge, 0, 0)},
                "Leg_F": {"r": (-25 * lunge, 0, 0)}, "Leg_B": {"r": (25 * lunge, 0, 0)}}

    def stun(t):
        f = rig.ease_out(t / 0.4)
        return {"Body": {"s": (1.0 + 0.25 * f, 1.0 - 0.45 * f, 1.0 + 0.15 * f)},
                "Head": {"r": (20 * f, 0, 15 * f)},
                "Leg_F": {"r": (-60 * f, 0, 0)}, "Leg_B": {"r": (60 * f, 0, 0)},
                "Stars": {"s": (STAR_GROW * f,) * 3, "r": (0, 360.0 * t, 0), "t": (0, 4.5 * f, 0)}}

    return [r.animation("idle1", 2.0, idle), r.animation("walk", 0.6, walk), r.animation("attack", 0.5, attack),
            r.animation("stunexit", 1.0, stun)]


def _hedgehog():
    mesh, r = build_hedgehog()
    return mesh, r.bones, hedgehog_sets(r)


# --- the card turret ----------------------------------------------------------------------------

CARD_W, CARD_H, CARD_T = 12.0, 17.0, 0.7  # in z, y and x, before CARD_SCALE
# Drawn at 20 tall, then scaled to 12: a little shorter than a character, so its shot (fired
# from its height) flies at a character's chest.
CARD_SCALE = 0.6


def _card_outline(w, h, corner):
    pts = []
    for cx, cy, a0 in ((w / 2 - corner, h / 2 - corner, 0), (-w / 2 + corner, h / 2 - corner, 90),
                       (-w / 2 + corner, -h / 2 + corner, 180), (w / 2 - corner, -h / 2 + corner, 270)):
        for i in range(5):
            a = math.radians(a0 + 90 * i / 4)
            pts.append((cx + corner * math.cos(a), cy + corner * math.sin(a)))
    return pts


def build_card():
    r = rig.Rig()
    r.add("Root", None, (0, 0, 0))
    r.add("Card", "Root", (0, 1.5, 0))
    r.add("Arm_F", "Card", (0, 10.5, -CARD_W / 2))
    r.add("Bow", "Arm_F", (0, 10.5, -CARD_W / 2 - 3.0))
    r.add("Arm_B", "Card", (0, 10.5, CARD_W / 2))
    parts = []
    cy = 1.5 + CARD_H / 2
    slab = geom.extrude(_card_outline(CARD_W, CARD_H, 1.2), CARD_T, bevel=0.15)
    # the outline is drawn in x-y; turn it so the card's plane is y-z, its thin side along x
    slab.transform(chain(rot_y(90), translate(0, cy, 0)))
    parts.append(slab.paint("white", 0.0, 0.3).bind("Card"))
    # the painted faces on both sides, the same way round to a viewer on each side
    for sx in (1, -1):
        face = geom.box(0.05, CARD_H - 0.8, CARD_W - 0.8).transform(translate(sx * (CARD_T / 2 + 0.03), cy, 0))
        bounds = ((-1, cy - CARD_H / 2 + 0.4, -CARD_W / 2 + 0.4), (1, cy + CARD_H / 2 - 0.4, CARD_W / 2 - 0.4))
        parts.append(face.paint_tile("card_face", s_axis=2, t_axis=1, flip_s=sx < 0, bounds=bounds).bind("Card"))
    # little legs and feet to stand on
    for sz in (1, -1):
        leg = geom.tube([(0, 1.6, sz * 2.5), (0, 0.5, sz * 2.8)], [0.35, 0.3], 6)
        parts.append(leg.paint("eye_dark", 0.0, 1.0).bind("Card"))
        parts.append(geom.ellipsoid(0.7, 0.45, 1.0, 8, 6).transform(translate(0, 0.4, sz * 2.9 - 0.4))
                     .paint("red", 0.0, 1.0).bind("Card"))
    # the arms: the front one holds the bow, the back one draws the string
    front = geom.tube([(0, 10.5, -CARD_W / 2), (0, 10.0, -CARD_W / 2 - 2.6)], [0.32, 0.3], 6)
    parts.append(front.paint("eye_dark", 0.0, 1.0).bind("Arm_F"))
    parts.append(geom.sphere(0.6, 8, 6).transform(translate(0, 10.0, -CARD_W / 2 - 2.9)).paint("white", 0.0, 0.5)
                 .bind("Bow"))
    bow_path = [(0, 10.0 + 4.0 * math.cos(a), -CARD_W / 2 - 2.9 - 1.6 * math.sin(a))
                for a in np.linspace(-math.pi / 2, math.pi / 2, 9)]
    bow_path = [(0, 10.0 + 4.2 * math.sin(a), -CARD_W / 2 - 3.0 - 1.8 * math.cos(a))
                for a in np.linspace(-math.pi / 2, math.pi / 2, 9)]
    parts.append(geom.tube(bow_path, 0.28, 6).paint("wood_dark", 0.0, 1.0).bind("Bow"))
    string = geom.tube([(0, 14.2, -CARD_W / 2 - 3.0), (0, 5.8, -CARD_W / 2 - 3.0)], 0.08, 4)
    parts.append(string.paint_flat("cream", 0.5).bind("Bow"))
    back = geom.tube([(0, 10.5, CARD_W / 2), (0, 9.5, CARD_W / 2 + 2.0)], [0.32, 0.3], 6)
    parts.append(back.paint("eye_dark", 0.0, 1.0).bind("Arm_B"))
    parts.append(geom.sphere(0.6, 8, 6).transform(translate(0, 9.5, CARD_W / 2 + 2.2)).paint("white", 0.0, 0.5)
                 .bind("Arm_B"))
    # eyes peeking over the top of the card, on both sides
    for sx in (1, -1):
        for sz in (-1.3, 1.3):
            eye = geom.ellipsoid(0.2, 0.9, 0.75, 10, 8).transform(translate(sx * (CARD_T / 2 + 0.1), cy + 5.6, sz))
            parts.append(eye.paint_flat("eye_white", 0.2).bind("Card"))
            pupil = geom.ellipsoid(0.15, 0.5, 0.42, 8, 6).transform(translate(sx * (CARD_T / 2 + 0.25), cy + 5.4,
                                                                              sz - 0.15))
            parts.append(pupil.paint_flat("eye_dark", 0.3).bind("Card"))
    mesh = merge(parts)
    mesh.pos = mesh.pos * CARD_SCALE
    for bone in r.bones:
        bone.head = bone.head * CARD_SCALE
    return mesh, r


def card_sets(r):
    def idle(t):
        ph = 2 * math.pi * t / 1.6
        return {"Card": {"r": (3 * math.sin(ph), 0, 2 * math.sin(ph * 0.5))},
                "Arm_F": {"r": (4 * math.sin(ph + 0.5), 0, 0)},
                "Arm_B": {"r": (-6 * math.sin(ph), 0, 0)}}

    def fire(t):
        frames = [(0.0, {}),
                  (0.5, {"Card": {"r": (8, 0, 0)}, "Arm_B": {"r": (-25, 0, 0), "t": (0, 0, -5.0 * CARD_SCALE)},
                         "Bow": {"s": (1.0, 1.0, 1.25)}}),
                  (0.6, {"Card": {"r": (-10, 0, 0)}, "Arm_B": {"r": (20, 0, 0), "t": (0, 0, 0.5 * CARD_SCALE)},
                         "Bow": {"s": (1.0, 1.0, 0.9)}}),
                  (0.75, {})]
        return rig.keyframes(frames, t)

    def hit(t):
        f = rig.ease_in(min(t / 0.7, 1.0))
        bounce = math.sin(max(0.0, t - 0.7) / 0.3 * math.pi) * 6 if t > 0.7 else 0.0
        return {"Card": {"r": (-84 * f + bounce, 0, 0), "t": (0, -0.4 * f, 0.9 * f)},
                "Arm_F": {"r": (50 * f, 0, 0)}, "Arm_B": {"r": (-50 * f, 0, 0)}}

    return [r.animation("Card_Idle", 1.6, idle), r.animation("Card_Fire", 0.75, fire),
            r.animation("Card_Hit", 1.0, hit)]


def _card():
    mesh, r = build_card()
    return mesh, r.bones, card_sets(r)


def _card_arrow():
    parts = []
    shaft = geom.cylinder(0.3, 8.0, 8).transform(translate(0, -4.0, 0))
    parts.append(shaft.paint("wood", 0.0, 1.0))
    head = geom.cone(0.9, 2.0, 8).transform(chain(rot_x(180), translate(0, -4.0, 0)))
    parts.append(head.flat().paint("iron", 0.0, 1.0))
    for k in range(3):
        fin = geom.extrude([(0, 0), (1.2, -0.6), (1.2, 2.0), (0, 2.4)], 0.12).flat()
        fin.transform(chain(rot_y(120 * k), translate(0, 2.2, 0)))
        parts.append(fin.paint("red", 0.0, 1.0))
    return merge(parts)


# --- the boar (the charger) ----------------------------------------------------------------------

BR_HEAD_C, BR_HEAD_R = (0.0, 7.0, -6.5), (2.6, 2.6, 3.0)


def build_boar():
    r = rig.Rig()
    r.add("Root", None, (0, 0, 0))
    r.add("Body", "Root", (0, 6.5, 0))
    r.add("Head", "Body", (0, 7.5, -5.0))
    for name, z in (("Leg_FL", -3.5), ("Leg_FR", -3.5), ("Leg_BL", 3.5), ("Leg_BR", 3.5)):
        sx = 1 if name.endswith("L") else -1
        r.add(name, "Body", (sx * 2.0, 4.5, z))
    r.add("Tail", "Body", (0, 8.0, 6.5))
    parts = []
    body = geom.ellipsoid(3.6, 3.8, 6.8, 18, 12).transform(translate(0, 7.2, 0))
    parts.append(body.paint("earth_dark", 0.0, 1.0).bind("Body"))
    for k in range(9):
        z = -4.5 + 1.2 * k
        bristle = geom.cone(0.9, 2.2 - 0.1 * abs(k - 3), 6).transform(chain(rot_x(25), translate(0, 10.6 - 0.02 * z * z, z)))
        parts.append(bristle.flat().paint("shadow", 0.0, 1.0).bind("Body"))
    head = geom.ellipsoid(*BR_HEAD_R, 14, 10).transform(translate(*BR_HEAD_C))
    parts.append(head.paint("earth_dark", 0.0, 1.0).bind("Head"))
    snout = geom.cylinder(1.5, 2.0, 12, bevel=0.4).transform(chain(rot_x(90), translate(0, 6.3, -9.0)))
    parts.append(snout.paint("pink", 0.0, 1.0).bind("Head"))
    for sx in (1, -1):
        parts.append(geom.sphere(0.32, 6, 4).transform(translate(sx * 0.55, 6.4, -10.05)).paint_flat("eye_dark", 0.3)
                     .bind("Head"))
        tusk = geom.tube([(sx * 1.4, 5.4, -8.6), (sx * 1.9, 6.6, -9.4), (sx * 1.8, 7.6, -9.2)], [0.45, 0.32, 0.08], 6)
        parts.append(tusk.paint("cream", 0.0, 1.0).bind("Head"))
        for piece in _eye(BR_HEAD_C, BR_HEAD_R, (sx * 0.55, 0.45, -0.7), 0.55):
            parts.append(piece.bind("Head"))
        brow = geom.capsule(0.28, 1.4, 6, 4).transform(rot_z(90 - sx * 30))
        parts.append(decal(brow, BR_HEAD_C, BR_HEAD_R, (sx * 0.5, 0.75, -0.55), 0.05).paint_flat("eye_dark", 0.3)
                     .bind("Head"))
        ear = geom.cone(1.0, 2.2, 6).transform(chain(rot_x(-30), rot_z(-sx * 30), translate(sx * 1.8, 9.2, -5.6)))
        parts.append(ear.flat().paint("earth", 0.0, 1.0).bind("Head"))
    for name in ("Leg_FL", "Leg_FR", "Leg_BL", "Leg_BR"):
        hx, hy, hz = r.head(name)
        leg = geom.tube([(hx, hy + 1.0, hz), (hx, 1.0, hz)], [1.2, 0.8], 8)
        parts.append(leg.paint("earth_dark", 0.0, 1.0).bind(name))
        parts.append(geom.cylinder(0.85, 1.0, 8).transform(translate(hx, 0.0, hz)).paint("eye_dark", 0.0, 1.0)
                     .bind(name))
    tail = geom.tube([(0, 8.0, 6.6), (0, 8.6, 7.6), (0, 8.0, 8.3)], [0.3, 0.25, 0.15], 6)
    parts.append(tail.paint("shadow", 0.0, 1.0).bind("Tail"))
    return merge(parts), r


def boar_sets(r):
    def gallop(t):
        ph = 2 * math.pi * t / 0.5
        return {"Body": {"t": (0, 0.8 * abs(math.sin(ph)), 0), "r": (5 * math.sin(ph), 0, 0)},
                "Head": {"r": (-6 * math.sin(ph), 0, 0)},
                "Leg_FL": {"r": (40 * math.sin(ph), 0, 0)}, "Leg_FR": {"r": (40 * math.sin(ph + 0.6), 0, 0)},
                "Leg_BL": {"r": (-40 * math.sin(ph), 0, 0)}, "Leg_BR": {"r": (-40 * math.sin(ph + 0.6), 0, 0)},
                "Tail": {"r": (30 * math.sin(ph * 2), 0, 0)}}

    return [r.animation("stunenter", 0.5, gallop)]


def _boar():
    mesh, r = build_boar()
    return mesh, r.bones, boar_sets(r)


MODELS = [("skin_squirrel.x", _squirrel), ("skin_hedgehog.x", _hedgehog), ("skin_card_turret.x", _card),
          ("static_card_arrow.x", _card_arrow), ("skin_boar.x", _boar)]
