"""The two player characters.

Ridaz (character 0) floats and lifts: a round periwinkle forest sprite with big floppy ears
that lie along its head and spread out and flap like wings when it floats, a short orange
cape and scarf, and strong little arms. The rabbit (character 1) is the spring: a cream
rabbit with long ears, a teal vest, big feet and springy legs.

Both stand on y = 0 and face -z. Parts that stick out (the ears) are modelled folded close
to the body, so the bind pose, which sets the collision box, stays compact; every animation
sets them where they belong."""

import math

import numpy as np

import anims
import geom
import rig
from geom import merge, translate, scale, rot_x, rot_y, rot_z, chain


def on_ellipsoid(centre, radii, direction):
    """Point on an ellipsoid's surface along a direction from its centre, and the normal there."""
    c, r = np.asarray(centre, float), np.asarray(radii, float)
    d = np.asarray(direction, float)
    d = d / np.linalg.norm(d)
    k = 1.0 / math.sqrt(((d / r) ** 2).sum())
    p = c + d * k
    n = (p - c) / (r * r)
    return p, n / np.linalg.norm(n)


def facing(n):
    """Rotation turning a part's front (-z) towards normal n."""
    rx = math.degrees(math.asin(max(-1.0, min(1.0, n[1]))))
    ry = math.degrees(math.atan2(-n[0], -n[2]))
    return chain(rot_x(rx), rot_y(ry))


def decal(mesh, centre, radii, direction, lift=0.0):
    p, n = on_ellipsoid(centre, radii, direction)
    return mesh.transform(chain(facing(n), translate(*(p + n * lift))))


def blend_y(lower, upper, y0, y1):
    def fn(p):
        f = rig.smooth((p[1] - y0) / (y1 - y0))
        return [(lower, 1 - f), (upper, f)]
    return fn


def blend_chain(bones, axis_start, axis_end, along):
    """Weights along a bone chain: along(p) in 0..1 from the first bone's head to the tip."""
    n = len(bones)

    def fn(p):
        x = along(p) * n
        out = []
        for i, b in enumerate(bones):
            centre = i + 0.5
            w = max(0.0, 1.0 - abs(x - centre))
            if i == 0 and x < centre:
                w = 1.0
            if i == n - 1 and x > centre:
                w = 1.0
            out.append((b, w))
        return out
    return fn


def eye(tile, rx, ry, depth=0.45):
    e = geom.ellipsoid(rx, ry, depth, 14, 10)
    return e.paint_tile(tile, 0, 1, bounds=((-rx, -ry, -1), (rx, ry, 1)))


def smile(width, thickness=0.22, depth=0.3, curve=0.45):
    """A crescent mouth in x-y, facing -z."""
    outer, inner = [], []
    for i in range(9):
        a = math.pi + math.radians(25 + 130 * i / 8)
        outer.append((math.cos(a) * width, math.sin(a) * width * curve))
    for i in range(9):
        a = math.pi + math.radians(155 - 130 * i / 8)
        inner.append((math.cos(a) * (width - thickness), math.sin(a) * (width - thickness) * curve + thickness * 0.6))
    return geom.extrude(outer + inner, depth, bevel=0.06)


def leaf_ear(length, width, thickness, bend=0.0, segments=10, rings=9, inner=False):
    """A flat, rounded ear hanging along -y from the origin; its flat faces face +-x."""
    ys = np.linspace(0.0, 1.0, rings)
    radii = width * np.sin(np.clip(ys * 0.92 + 0.08, 0, 1) * math.pi) ** 0.7 * (1.0 - 0.25 * ys)
    radii[0] = width * 0.35
    path = [(0.0, -y * length, 0.0) for y in ys]
    m = geom.tube(path, radii, segments=segments, cap_start=True, cap_end=False)
    m.transform(scale(thickness / width, 1.0, 1.0))
    if bend:
        m.deform(lambda p: p + np.array([bend * (p[1] / length) ** 2, 0.0, 0.0]), renormal=False)
        m.smooth_normals()
    return m


def vest_shell(centre, radii, y0, y1, opening, rows=9, cols=17):
    """An ellipsoid band from height y0 to y1, open at the front by opening(y) radians either
    side of -z; also returns the two edge lines of the opening."""
    c, r = np.asarray(centre, float), np.asarray(radii, float)
    pos, nrm = [], []
    left, right = [], []
    for i in range(rows):
        y = y0 + (y1 - y0) * i / (rows - 1)
        s = (y - c[1]) / r[1]
        ring = math.sqrt(max(1 - s * s, 1e-6))
        a0 = opening(y)
        for j in range(cols):
            a = a0 + (2 * math.pi - 2 * a0) * j / (cols - 1)
            d = np.array([ring * math.sin(a), s, -ring * math.cos(a)])
            p = c + d * r
            pos.append(p)
            n = d / r
            nrm.append(n / np.linalg.norm(n))
        left.append(pos[-cols] + nrm[-cols] * 0.02)
        right.append(pos[-1] + nrm[-1] * 0.02)
    m = geom.Mesh(pos, nrm, geom._grid_faces(rows, cols)).orient()
    return m, left, right


def cloak(rows, cols, top=8.8, length=5.4):
    """A short cape wrapped round the back, flaring towards its hem; orange outside, gold lining."""
    grid = []
    for i in range(rows):
        f = i / (rows - 1)
        y = top - length * f
        radius = 2.3 + 0.95 * f
        for j in range(cols):
            a = math.radians(-100 + 200 * j / (cols - 1))
            hem = 0.25 * math.sin(a * 3) * f
            grid.append((radius * math.sin(a), y + hem, 0.05 + radius * 0.9 * math.cos(a) + 0.3 * f))
    grid = np.array(grid)
    tri = geom._grid_faces(rows, cols)
    outside = geom.Mesh(grid, tri=tri).smooth_normals()
    centre = np.array([0.0, 0.0, 0.35])
    if ((outside.pos - centre)[:, [0, 2]] * outside.nrm[:, [0, 2]]).sum() < 0:
        outside.nrm = -outside.nrm
    outside.orient()
    inside = outside.copy()
    inside.nrm = -inside.nrm
    inside.tri = inside.tri[:, ::-1].copy()
    outside.pos = outside.pos + outside.nrm * 0.09
    inside.pos = inside.pos - outside.nrm * 0.09 * 0
    outside.paint("cape", 0.0, 1.0)
    inside.paint("cape_lining", 0.0, 1.0)
    # close the hem and the edges so the cloth has a visible thickness
    return merge([outside, inside])


# --- Ridaz ----------------------------------------------------------------------------------

RIDAZ_EAR = 7.6
RABBIT_EAR = 8.4


def ridaz_ear_place(sx, root):
    return chain(scale(sx, 1, 1), rot_y(-sx * 24), rot_z(sx * 6), translate(*root))


def rabbit_ear_fold(sx, root):
    return chain(rot_z(-sx * 6), rot_x(150.0), translate(*root))


def biped(hips, spine, head, eyes, shoulder, elbow, hip, knee, ankle, ears):
    """The skeleton both characters share; joints are given for the left side (+x)."""
    r = rig.Rig()
    r.add("Root", None, (0, 0, 0))
    r.add("Hips", "Root", (0, hips, 0))
    r.add("Spine", "Hips", (0, spine, 0))
    r.add("Head", "Spine", (0, head, 0))
    r.add("Eyes", "Head", eyes)
    mirror = lambda p, sx: (sx * p[0], p[1], p[2])
    for side, sx in (("L", 1), ("R", -1)):
        ears(r, side, sx)
        r.add("Arm_%s" % side, "Spine", mirror(shoulder, sx))
        r.add("Hand_%s" % side, "Arm_%s" % side, mirror(elbow, sx))
        r.add("Leg_%s" % side, "Hips", mirror(hip, sx))
        r.add("Shin_%s" % side, "Leg_%s" % side, mirror(knee, sx))
        r.add("Foot_%s" % side, "Shin_%s" % side, mirror(ankle, sx))
    return r


def build_ridaz():
    def ears(r, side, sx):
        root = np.array([sx * 3.35, 14.6, 0.6])
        r.add("Ear_%s1" % side, "Head", root)
        r.add("Ear_%s2" % side, "Ear_%s1" % side, (ridaz_ear_place(sx, root) @ (0.9 * 0.16, -0.4 * RIDAZ_EAR, 0, 1))[:3])

    r = biped(4.3, 6.4, 8.9, (0, 12.7, -3.3), (2.75, 8.0, 0.0), (3.45, 6.4, 0.0),
              (1.35, 3.7, 0.0), (1.4, 2.3, 0.0), (1.4, 0.95, 0.0), ears)
    r.add("Cape1", "Spine", (0, 8.6, 2.2))
    r.add("Cape2", "Cape1", (0, 6.0, 3.0))

    parts = []
    # body: a soft egg, cream belly showing at the front
    body = geom.ellipsoid(3.05, 3.35, 2.75, 16, 12).transform(translate(0, 6.35, 0))
    parts.append(body.paint("ridaz_fur", 0.15, 0.95).bind_blend(blend_y("Hips", "Spine", 5.0, 7.6)))
    belly = decal(geom.ellipsoid(2.05, 2.4, 0.9, 14, 10), (0, 6.35, 0), (3.05, 3.35, 2.75), (0, -0.22, -1), -0.62)
    parts.append(belly.paint("cream", 0.0, 1.0).bind_blend(blend_y("Hips", "Spine", 5.0, 7.6)))

    # head
    hc, hr = (0.0, 12.25, 0.0), (4.25, 3.8, 3.75)
    head = geom.ellipsoid(*hr, 18, 14).transform(translate(*hc))
    parts.append(head.paint("ridaz_fur", 0.0, 0.9).bind("Head"))
    muzzle_c, muzzle_r = (0.0, 11.05, -2.75), (2.35, 1.55, 1.45)
    parts.append(geom.ellipsoid(*muzzle_r, 14, 10).transform(translate(*muzzle_c)).paint("cream", 0.0, 0.9).bind("Head"))
    nose = geom.ellipsoid(0.62, 0.45, 0.45, 10, 8)
    parts.append(decal(nose, muzzle_c, muzzle_r, (0, 0.55, -1), -0.12).paint("pink", 0.0, 1.0).bind("Head"))
    mouth = smile(0.75)
    parts.append(decal(mouth, muzzle_c, muzzle_r, (0, -0.25, -1), -0.1).paint_flat("eye_dark").bind("Head"))
    for sx in (1, -1):
        e = eye("eye", 1.05, 1.3)
        parts.append(decal(e, hc, hr, (sx * 0.42, 0.13, -1), -0.28).bind("Eyes"))
        brow = geom.capsule(0.18, 1.3, 6, 4).transform(chain(rot_z(90 + sx * 4), translate(0, 0, 0)))
        parts.append(decal(brow, hc, hr, (sx * 0.45, 0.5, -1), -0.05).paint_flat("ridaz_fur_dark", 0.6).bind("Head"))
        blush = geom.ellipsoid(0.7, 0.42, 0.2, 10, 6)
        parts.append(decal(blush, hc, hr, (sx * 0.72, -0.28, -1), -0.1).paint_flat("blush").bind("Head"))
    # a tuft of hair
    for i, (x, h, lean) in enumerate(((-0.7, 1.9, -18), (0.1, 2.5, 4), (0.8, 1.7, 24))):
        tuft = geom.cone(0.75, h, 7).transform(chain(rot_x(-12), rot_z(-lean), translate(x, 15.7, -0.6)))
        parts.append(tuft.paint("ridaz_fur_dark", 0.0, 0.8).bind("Head"))

    # ears: hang along the sides of the head; they rise and flap when Ridaz floats
    for side, sx in (("L", 1), ("R", -1)):
        root = r.head("Ear_%s1" % side)
        ear = leaf_ear(RIDAZ_EAR, 2.3, 0.75, bend=0.9)
        inner = leaf_ear(RIDAZ_EAR - 1.4, 1.65, 0.4, bend=0.75).transform(translate(-0.32, -0.5, 0))
        place = ridaz_ear_place(sx, root)
        ear.transform(place).paint("ridaz_fur_dark", 0.0, 1.0, lo=root[1] - RIDAZ_EAR, hi=root[1])
        inner.transform(place).paint("pink", 0.0, 1.0, lo=root[1] - RIDAZ_EAR + 0.6, hi=root[1])
        along = lambda p, y0=root[1]: (y0 - p[1]) / RIDAZ_EAR
        bones = ["Ear_%s1" % side, "Ear_%s2" % side]
        parts.append(ear.bind_blend(blend_chain(bones, 0, 0, along)))
        parts.append(inner.bind_blend(blend_chain(bones, 0, 0, along)))

    # arms: stubby, with round mitts
    for side, sx in (("L", 1), ("R", -1)):
        sh, el = r.head("Arm_%s" % side), r.head("Hand_%s" % side)
        upper = geom.tube([sh + (0, 0.2, 0), el], [0.82, 0.72], 8)
        parts.append(upper.paint("ridaz_fur", 0.1, 0.7).bind("Arm_%s" % side))
        wrist = el + np.array([sx * 0.45, -1.5, -0.1])
        fore = geom.tube([el, wrist], [0.72, 0.66], 8)
        parts.append(fore.paint("ridaz_fur", 0.3, 0.9).bind("Hand_%s" % side))
        mitt = geom.ellipsoid(0.98, 1.02, 0.95, 10, 8).transform(translate(*(wrist + (sx * 0.1, -0.55, -0.05))))
        parts.append(mitt.paint("cream", 0.0, 0.8).bind("Hand_%s" % side))
        elbow = geom.sphere(0.74, 8, 6).transform(translate(*el))
        parts.append(elbow.paint("ridaz_fur", 0.4, 0.6).bind("Hand_%s" % side))

    # legs and boots
    for side, sx in (("L", 1), ("R", -1)):
        hip, knee, ankle = (r.head("%s_%s" % (b, side)) for b in ("Leg", "Shin", "Foot"))
        parts.append(geom.tube([hip + (0, 0.6, 0), knee], [0.95, 0.85], 8).paint("ridaz_fur", 0.5, 0.9).bind("Leg_%s" % side))
        parts.append(geom.sphere(0.84, 8, 6).transform(translate(*knee)).paint("ridaz_fur", 0.7, 0.8).bind("Shin_%s" % side))
        parts.append(geom.tube([knee, ankle + (0, 0.4, 0)], [0.84, 0.8], 8).paint("boot", 0.0, 0.5).bind("Shin_%s" % side))
        cuff = geom.cylinder(1.02, 0.55, 10, bevel=0.2).transform(translate(*(ankle + (0, 0.45, 0))))
        parts.append(cuff.paint("boot", 0.0, 0.3).bind("Shin_%s" % side))
        boot = geom.ellipsoid(1.18, 0.95, 1.65, 12, 8).transform(translate(*(ankle + (0, -0.05, -0.55))))
        boot.pos[:, 1] = np.maximum(boot.pos[:, 1], 0.0)
        parts.append(boot.paint("boot", 0.1, 1.0).bind("Foot_%s" % side))
        sole = geom.cylinder(1.0, 0.28, 10, bevel=0.1).transform(chain(scale(1.15, 1, 1.6), translate(*(ankle * (1, 0, 1) + (0, 0, -0.55)))))
        parts.append(sole.paint("wood_dark", 0.3, 0.8).bind("Foot_%s" % side))

    # scarf and cape
    scarf = geom.tube([(math.cos(a) * 2.55, 9.05 + 0.15 * math.sin(a * 2), math.sin(a) * 2.45)
                       for a in np.linspace(0, 2 * math.pi, 17)], 0.62, 8, cap_start=False, cap_end=False)
    parts.append(scarf.paint("cape", 0.0, 0.8).bind_blend(blend_y("Spine", "Head", 8.6, 9.4)))
    knot = geom.ellipsoid(0.75, 0.6, 0.5, 8, 6).transform(translate(0.9, 8.9, -2.55))
    parts.append(knot.paint("cape", 0.1, 0.7).bind("Spine"))
    for k, (dx, rz) in enumerate(((1.2, -16), (0.55, 6))):
        tail = geom.capsule(0.42, 2.2, 6, 4).transform(chain(scale(1, 1, 0.55), rot_x(180), rot_z(rz), translate(dx, 8.8, -2.6 - 0.05 * k)))
        parts.append(tail.paint("cape", 0.2, 1.0).bind("Spine"))
    parts.append(cloak(rows=7, cols=11).bind_blend(blend_chain(["Cape1", "Cape2"], 0, 0, lambda p: (8.8 - p[1]) / 5.4)))

    mesh = merge(parts)
    return mesh, r


# --- the rabbit -------------------------------------------------------------------------------

def build_rabbit():
    def ears(r, side, sx):
        # the ears are modelled lying down the back of the head (compact bind pose)
        root = np.array([sx * 1.25, 14.6, 0.9])
        fold = rabbit_ear_fold(sx, root)
        r.add("Ear_%s1" % side, "Head", root)
        r.add("Ear_%s2" % side, "Ear_%s1" % side, (fold @ (0, RABBIT_EAR / 3, 0, 1))[:3])
        r.add("Ear_%s3" % side, "Ear_%s2" % side, (fold @ (0, RABBIT_EAR * 2 / 3, 0, 1))[:3])

    r = biped(4.9, 6.9, 9.4, (0, 12.4, -3.0), (2.45, 8.5, 0.0), (3.0, 6.9, 0.0),
              (1.45, 4.5, 0.2), (1.5, 2.8, -0.35), (1.5, 1.15, 0.35), ears)
    r.add("Tail", "Hips", (0, 4.8, 2.4))
    for side in ("L", "R"):
        r.base["Ear_%s1" % side] = rot_x(-150.0)

    parts = []
    body = geom.ellipsoid(2.7, 3.2, 2.5, 16, 12).transform(translate(0, 6.75, 0))
    parts.append(body.paint("rabbit_fur", 0.0, 1.0).bind_blend(blend_y("Hips", "Spine", 5.6, 8.0)))
    # the vest: a shell round the body, open at the front, with gold piping along its edges
    vc, vr = (0.0, 6.75, 0.0), (2.7 * 1.07, 3.2 * 1.04, 2.5 * 1.08)
    vest, edge_l, edge_r = vest_shell(vc, vr, 5.0, 9.0, lambda y: math.radians(15 + (y - 5.0) * 7.5))
    parts.append(vest.paint("vest", 0.0, 1.0).bind_blend(blend_y("Hips", "Spine", 5.6, 8.0)))
    for edge in (edge_l, edge_r):
        piping = geom.tube(edge, 0.16, 6)
        parts.append(piping.paint("vest_trim", 0.0, 1.0).bind_blend(blend_y("Hips", "Spine", 5.6, 8.0)))
    for y in (7.7, 6.4):
        a = math.radians(15 + (y - 5.0) * 7.5) + 0.28
        p, n = on_ellipsoid(vc, vr, (math.sin(a), (y - 6.75) / 3.3, -math.cos(a)))
        button = geom.cylinder(0.3, 0.2, 8).transform(chain(rot_x(-90), facing(n), translate(*p)))
        parts.append(button.paint("gold", 0.0, 1.0).bind("Spine"))
    belly = decal(geom.ellipsoid(1.55, 2.3, 0.8, 14, 10), (0, 6.75, 0), (2.7, 3.2, 2.5), (0, -0.12, -1), -0.62)
    parts.append(belly.paint("cream", 0.0, 1.0).bind_blend(blend_y("Hips", "Spine", 5.6, 8.0)))
    tail = geom.blob(1.25, 1, seed=4, amount=0.12).transform(translate(0, 4.9, 2.55))
    parts.append(tail.paint("rabbit_fur", 0.0, 0.6).bind("Tail"))

    hc, hr = (0.0, 12.0, 0.0), (3.55, 3.3, 3.35)
    parts.append(geom.ellipsoid(*hr, 18, 14).transform(translate(*hc)).paint("rabbit_fur", 0.0, 1.0).bind("Head"))
    # tan patches round the eyes
    for sx in (1, -1):
        patch = geom.ellipsoid(1.45, 1.4, 0.6, 12, 8)
        parts.append(decal(patch, hc, hr, (sx * 0.41, 0.2, -1), -0.42).paint("rabbit_patch", 0.0, 1.0).bind("Head"))
    for sx in (1, -1):
        cheek = geom.ellipsoid(1.45, 1.15, 1.25, 12, 8).transform(translate(sx * 1.3, 10.65, -2.3))
        parts.append(cheek.paint("cream", 0.0, 0.9).bind("Head"))
        e = eye("eye_rabbit", 0.92, 1.12)
        parts.append(decal(e, hc, hr, (sx * 0.4, 0.17, -1), -0.25).bind("Eyes"))
        blush = geom.ellipsoid(0.58, 0.36, 0.2, 10, 6)
        parts.append(decal(blush, hc, hr, (sx * 0.7, -0.25, -1), -0.06).paint_flat("blush").bind("Head"))
        whisker_root = np.array([sx * 1.9, 10.75, -3.2])
        for k, (dy, ang) in enumerate(((0.25, 8), (-0.25, -8))):
            w = geom.tube([whisker_root + (0, dy, 0), whisker_root + (sx * 2.2, dy + math.sin(math.radians(ang)) * 2.2, 0.4)],
                          [0.07, 0.03], 4)
            parts.append(w.paint_flat("eye_dark", 0.2).bind("Head"))
    nose = geom.ellipsoid(0.55, 0.4, 0.4, 10, 8).transform(translate(0, 11.35, -3.55))
    parts.append(nose.paint("pink", 0.0, 1.0).bind("Head"))
    mouth = smile(0.55, 0.18)
    parts.append(decal(mouth, (0, 10.65, -2.4), (1.2, 1.1, 1.3), (0, 0.05, -1), -0.08).paint_flat("eye_dark").bind("Head"))
    for sx in (1, -1):
        tooth = geom.box(0.46, 0.8, 0.3, bevel=0.12, segments=2).transform(translate(sx * 0.25, 10.05, -3.42))
        parts.append(tooth.paint("teeth", 0.0, 1.0).bind("Head"))

    for side, sx in (("L", 1), ("R", -1)):
        root = r.head("Ear_%s1" % side)
        # modelled upright with the pink inside facing front, then folded down the back
        upright = chain(rot_z(180), rot_y(90))
        ear = leaf_ear(RABBIT_EAR, 1.25, 0.55, segments=10, rings=10).transform(upright)
        ear_inner = leaf_ear(RABBIT_EAR - 1.4, 0.8, 0.3, segments=8, rings=9).transform(chain(upright, translate(0, 0.6, -0.3)))
        ear.paint("rabbit_fur", 0.0, 1.0, lo=0.0, hi=RABBIT_EAR)
        ear_inner.paint("pink", 0.0, 1.0, lo=0.6, hi=RABBIT_EAR - 0.8)
        tip = geom.ellipsoid(0.9, 1.1, 0.42, 8, 6).transform(translate(0, RABBIT_EAR - 1.0, 0.05))
        tip.paint("rabbit_patch", 0.2, 0.8)
        bones = ["Ear_%s1" % side, "Ear_%s2" % side, "Ear_%s3" % side]
        along = lambda p: p[1] / RABBIT_EAR
        for m in (ear, ear_inner, tip):
            m.bind_blend(blend_chain(bones, 0, 0, along))
            m.transform(rabbit_ear_fold(sx, root))
            parts.append(m)

    for side, sx in (("L", 1), ("R", -1)):
        sh, el = r.head("Arm_%s" % side), r.head("Hand_%s" % side)
        parts.append(geom.tube([sh + (0, 0.2, 0), el], [0.7, 0.6], 8).paint("rabbit_fur", 0.1, 0.7).bind("Arm_%s" % side))
        wrist = el + np.array([sx * 0.35, -1.45, -0.1])
        parts.append(geom.tube([el, wrist], [0.6, 0.55], 8).paint("rabbit_fur", 0.3, 0.9).bind("Hand_%s" % side))
        parts.append(geom.sphere(0.62, 8, 6).transform(translate(*el)).paint("rabbit_fur", 0.4, 0.6).bind("Hand_%s" % side))
        paw = geom.ellipsoid(0.82, 0.88, 0.8, 10, 8).transform(translate(*(wrist + (sx * 0.08, -0.45, -0.05))))
        parts.append(paw.paint("rabbit_fur", 0.2, 1.0).bind("Hand_%s" % side))

    for side, sx in (("L", 1), ("R", -1)):
        hip, knee, ankle = (r.head("%s_%s" % (b, side)) for b in ("Leg", "Shin", "Foot"))
        thigh = geom.ellipsoid(1.4, 1.75, 1.7, 12, 8).transform(chain(rot_x(-12), translate(*(hip + (sx * 0.05, -0.75, -0.1)))))
        parts.append(thigh.paint("rabbit_fur", 0.3, 1.0).bind("Leg_%s" % side))
        parts.append(geom.tube([knee, ankle], [0.82, 0.62], 8).paint("rabbit_fur", 0.5, 1.0).bind("Shin_%s" % side))
        parts.append(geom.sphere(0.84, 8, 6).transform(translate(*knee)).paint("rabbit_fur", 0.6, 0.8).bind("Shin_%s" % side))
        foot = geom.ellipsoid(1.15, 0.85, 2.45, 12, 8).transform(translate(*(ankle * (1, 0, 1) + (0, 0.8, -1.0))))
        foot.pos[:, 1] = np.maximum(foot.pos[:, 1], 0.0)
        parts.append(foot.paint("rabbit_fur", 0.2, 1.0).bind("Foot_%s" % side))
        pad = geom.ellipsoid(0.7, 0.2, 1.2, 10, 6).transform(translate(*(ankle * (1, 0, 1) + (0, 0.08, -1.1))))
        parts.append(pad.paint_flat("pink", 0.5).bind("Foot_%s" % side))
        for k in (-1, 0, 1):
            toe = geom.sphere(0.38, 8, 6).transform(translate(*(ankle * (1, 0, 1) + (k * 0.55, 0.55, -3.2 + abs(k) * 0.25))))
            parts.append(toe.paint("rabbit_fur", 0.0, 0.6).bind("Foot_%s" % side))

    mesh = merge(parts)
    return mesh, r


def _model(builder, kind):
    mesh, r = builder()
    sets = anims.player_sets(r, kind)
    return mesh, r.bones, sets


MODELS = [
    ("skin_ridaz.x", lambda: _model(build_ridaz, "ridaz")),
    ("skin_rabbit.x", lambda: _model(build_rabbit, "rabbit")),
]
