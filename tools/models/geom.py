"""Parametric low-poly shapes.

Coordinates are the game's: left-handed, y up, a character's front faces -z (towards the
camera). Matrices here are column-vector matrices (p' = M p); the .x writer transposes them
into the file's row-vector form. A triangle is front-facing when cross(b - a, c - a) points
along its outward normal, which is clockwise seen from outside in left-handed space."""

import itertools
import math

import numpy as np

import palette


# --- matrices ---------------------------------------------------------------------------------

def translate(x, y=0.0, z=0.0):
    m = np.eye(4)
    m[:3, 3] = (x, y, z)
    return m


def scale(x, y=None, z=None):
    y = x if y is None else y
    z = x if z is None else z
    return np.diag([x, y, z, 1.0])


def rot_x(deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    m = np.eye(4)
    m[1, 1], m[1, 2], m[2, 1], m[2, 2] = c, -s, s, c
    return m


def rot_y(deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    m = np.eye(4)
    m[0, 0], m[0, 2], m[2, 0], m[2, 2] = c, s, -s, c
    return m


def rot_z(deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    m = np.eye(4)
    m[0, 0], m[0, 1], m[1, 0], m[1, 1] = c, -s, s, c
    return m


def euler(rx=0.0, ry=0.0, rz=0.0):
    """Roll (z) first, then pitch (x), then yaw (y)."""
    return rot_y(ry) @ rot_x(rx) @ rot_z(rz)


def chain(*ms):
    """Matrices applied left to right: chain(A, B) applies A first."""
    out = np.eye(4)
    for m in ms:
        out = m @ out
    return out


def _normalise(v):
    n = np.linalg.norm(v, axis=-1, keepdims=True)
    return v / np.where(n < 1e-12, 1.0, n)


# --- mesh ---------------------------------------------------------------------------------

class Mesh:
    """Positions, normals, texture coordinates, triangles and per-vertex bone weights."""

    def __init__(self, pos=None, nrm=None, tri=None, uv=None):
        self.pos = np.zeros((0, 3)) if pos is None else np.asarray(pos, float).reshape(-1, 3)
        n = len(self.pos)
        self.nrm = np.zeros((n, 3)) if nrm is None else np.asarray(nrm, float).reshape(-1, 3)
        self.tri = np.zeros((0, 3), int) if tri is None else np.asarray(tri, int).reshape(-1, 3)
        self.uv = np.full((n, 2), 0.5) if uv is None else np.asarray(uv, float).reshape(-1, 2)
        self.weights = [None] * n  # each: tuple of (bone name, weight)

    def copy(self):
        m = Mesh(self.pos.copy(), self.nrm.copy(), self.tri.copy(), self.uv.copy())
        m.weights = list(self.weights)
        return m

    def __len__(self):
        return len(self.pos)

    # transforms
    def transform(self, m):
        p = np.c_[self.pos, np.ones(len(self.pos))] @ m.T
        self.pos = p[:, :3]
        lin = m[:3, :3]
        self.nrm = _normalise(self.nrm @ np.linalg.inv(lin))
        if np.linalg.det(lin) < 0:
            self.tri = self.tri[:, ::-1].copy()
        return self

    def moved(self, *ms):
        return self.copy().transform(chain(*ms))

    # shading
    def flat(self):
        """Faceted look: every triangle gets its own three vertices and its face normal."""
        idx = self.tri.reshape(-1)
        p = self.pos[idx]
        a, b, c = p[0::3], p[1::3], p[2::3]
        fn = _normalise(np.cross(b - a, c - a))
        m = Mesh(p, np.repeat(fn, 3, axis=0), np.arange(len(idx)).reshape(-1, 3), self.uv[idx])
        m.weights = [self.weights[i] for i in idx]
        return m

    def smooth_normals(self):
        """Area-weighted vertex normals from the triangles (seams stay where vertices split)."""
        a, b, c = (self.pos[self.tri[:, k]] for k in range(3))
        fn = np.cross(b - a, c - a)
        acc = np.zeros_like(self.pos)
        for k in range(3):
            np.add.at(acc, self.tri[:, k], fn)
        self.nrm = _normalise(acc)
        return self

    def weld_normals(self, tolerance=1e-5):
        """Share normals between split vertices at the same place (smooth across seams)."""
        key = np.round(self.pos / tolerance).astype(np.int64)
        _, inverse = np.unique(key, axis=0, return_inverse=True)
        inverse = inverse.reshape(-1)
        acc = np.zeros((inverse.max() + 1, 3))
        np.add.at(acc, inverse, self.nrm)
        self.nrm = _normalise(acc[inverse])
        return self

    def orient(self):
        """Turns every triangle to face along its vertices' normals."""
        a, b, c = (self.pos[self.tri[:, k]] for k in range(3))
        fn = np.cross(b - a, c - a)
        vn = self.nrm[self.tri].sum(axis=1)
        flip = (fn * vn).sum(axis=1) < 0
        self.tri[flip] = self.tri[flip][:, ::-1]
        return self

    def drop_degenerate(self, eps=1e-10):
        a, b, c = (self.pos[self.tri[:, k]] for k in range(3))
        area = np.linalg.norm(np.cross(b - a, c - a), axis=1)
        self.tri = self.tri[area > eps]
        return self

    # colour
    def paint(self, name, t0=0.0, t1=1.0, axis=1, lo=None, hi=None, s=0.5):
        """Gradient swatch along an axis: the highest vertex gets t0, the lowest t1."""
        sw = palette.Swatch(name)
        x = self.pos[:, axis]
        lo = x.min() if lo is None else lo
        hi = x.max() if hi is None else hi
        f = (hi - x) / max(hi - lo, 1e-9)
        self.uv = sw.uv(t0 + (t1 - t0) * f, s)
        return self

    def paint_flat(self, name, t=0.5):
        self.uv = palette.Swatch(name).uv(np.full(len(self.pos), t))
        return self

    def paint_tile(self, name, s_axis=0, t_axis=1, flip_s=False, flip_t=True, bounds=None):
        """Planar projection of a painted tile; by default x runs along the tile and y down it."""
        tile = palette.Tile(name)
        if bounds is None:
            lo, hi = self.pos.min(axis=0), self.pos.max(axis=0)
        else:
            lo, hi = np.asarray(bounds[0], float), np.asarray(bounds[1], float)
        s = (self.pos[:, s_axis] - lo[s_axis]) / max(hi[s_axis] - lo[s_axis], 1e-9)
        t = (self.pos[:, t_axis] - lo[t_axis]) / max(hi[t_axis] - lo[t_axis], 1e-9)
        if flip_s:
            s = 1 - s
        if flip_t:
            t = 1 - t
        self.uv = tile.uv(t, s)
        return self

    # skinning
    def bind(self, bone):
        self.weights = [((bone, 1.0),)] * len(self.pos)
        return self

    def bind_blend(self, fn):
        """fn(position) -> sequence of (bone, weight); weights are normalised here."""
        out = []
        for p in self.pos:
            ws = [(b, float(w)) for b, w in fn(p) if w > 1e-4]
            total = sum(w for _, w in ws)
            out.append(tuple((b, w / total) for b, w in ws))
        self.weights = out
        return self

    def deform(self, fn, renormal=True):
        self.pos = np.array([fn(p) for p in self.pos])
        if renormal:
            self.smooth_normals()
        return self


def merge(meshes):
    out = Mesh()
    pos, nrm, uv, tri, weights = [], [], [], [], []
    base = 0
    for m in meshes:
        pos.append(m.pos)
        nrm.append(m.nrm)
        uv.append(m.uv)
        tri.append(m.tri + base)
        weights.extend(m.weights)
        base += len(m.pos)
    out.pos, out.nrm, out.uv = np.vstack(pos), np.vstack(nrm), np.vstack(uv)
    out.tri = np.vstack(tri).astype(int)
    out.weights = weights
    return out


# --- shapes ---------------------------------------------------------------------------------

def _grid_faces(rows, cols, offset=0, wrap=False):
    """Quads of a (rows x cols) vertex grid, as triangles."""
    tris = []
    cmax = cols if wrap else cols - 1
    for r in range(rows - 1):
        for c in range(cmax):
            c1 = (c + 1) % cols
            a = offset + r * cols + c
            b = offset + r * cols + c1
            d = offset + (r + 1) * cols + c
            e = offset + (r + 1) * cols + c1
            tris.append((a, b, e))
            tris.append((a, e, d))
    return tris


def box(sx, sy, sz, bevel=0.0, segments=1):
    """A box centred on the origin; with a bevel its edges and corners are rounded."""
    h = np.array([sx, sy, sz], float) / 2.0
    b = min(bevel, *(h * 0.999)) if bevel > 0 else 0.0
    if b <= 0:
        segments = 0
    angles = [math.radians(45.0 * j / segments) for j in range(segments + 1)] if segments else [0.0]

    def coords(half):
        inner = half - b
        neg = [-(inner + b * math.tan(a)) for a in reversed(angles)]
        pos = [inner + b * math.tan(a) for a in angles]
        if b <= 0:
            return [-half, half]
        return neg + pos

    pos, nrm, tri = [], [], []
    for axis in range(3):
        for sign in (-1.0, 1.0):
            u, v = [(1, 2), (2, 0), (0, 1)][axis]
            cu, cv = coords(h[u]), coords(h[v])
            base = len(pos)
            for a in cu:
                for c in cv:
                    p = np.zeros(3)
                    p[axis], p[u], p[v] = sign * h[axis], a, c
                    if b > 0:
                        inner = np.clip(p, -(h - b), h - b)
                        n = (p - inner) / np.linalg.norm(p - inner)
                        pos.append(inner + n * b)
                    else:
                        n = np.zeros(3)
                        n[axis] = sign
                        pos.append(p)
                    nrm.append(n)
            tri += _grid_faces(len(cu), len(cv), base)
    return Mesh(pos, nrm, tri).drop_degenerate().orient()


def chamfer_box(sx, sy, sz, bevel):
    """A box centred on the origin with flat 45-degree chamfers on its edges and corners:
    6 faces, 12 edge strips and 8 corner triangles, flat shaded."""
    h = np.array([sx, sy, sz], float) / 2.0
    b = min(bevel, *(h * 0.49))

    def point(axis, signs):
        p = np.asarray(signs, float) * (h - b)
        p[axis] = signs[axis] * h[axis]
        return p

    quads, tris = [], []
    for axis in range(3):
        u, v = [(1, 2), (2, 0), (0, 1)][axis]
        for s in (-1, 1):
            corners = []
            for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                signs = [0, 0, 0]
                signs[axis], signs[u], signs[v] = s, su, sv
                corners.append(point(axis, signs))
            quads.append(corners)
        # the four edges running along this axis
        for su in (-1, 1):
            for sv in (-1, 1):
                ring = []
                for sa in (-1, 1):
                    signs = [0, 0, 0]
                    signs[axis], signs[u], signs[v] = sa, su, sv
                    ring.append((point(u, signs), point(v, signs)))
                quads.append([ring[0][0], ring[1][0], ring[1][1], ring[0][1]])
    for signs in itertools.product((-1, 1), repeat=3):
        tris.append([point(a, signs) for a in range(3)])
    pos, tri = [], []
    for q in quads:
        base = len(pos)
        pos += q
        tri += [(base, base + 1, base + 2), (base, base + 2, base + 3)]
    for t in tris:
        base = len(pos)
        pos += t
        tri.append((base, base + 1, base + 2))
    pos = np.array(pos)
    m = Mesh(pos, np.zeros_like(pos), tri)
    # every face of a convex solid round the origin faces away from it
    a, b_, c = (m.pos[m.tri[:, k]] for k in range(3))
    centre = (a + b_ + c) / 3
    fn = np.cross(b_ - a, c - a)
    flip = (fn * centre).sum(axis=1) < 0
    m.tri[flip] = m.tri[flip][:, ::-1]
    for k in range(3):
        m.nrm[m.tri[:, k]] = _normalise(np.where(flip[:, None], -fn, fn))
    return m


def lathe(profile, segments=12, cap_bottom=True, cap_top=True, normals=None, phase=0.0):
    """Revolves a profile of (radius, y) points, bottom to top, about the y axis.
    normals: optional (nr, ny) per profile point; otherwise they follow the profile."""
    prof = np.asarray(profile, float)
    n = len(prof)
    if normals is None:
        tang = np.zeros((n, 2))
        tang[1:-1] = prof[2:] - prof[:-2]
        tang[0] = prof[1] - prof[0]
        tang[-1] = prof[-1] - prof[-2]
        normals = _normalise(np.c_[tang[:, 1], -tang[:, 0]])
        if normals[:, 0].sum() < 0:  # a profile drawn top to bottom
            normals = -normals
    normals = np.asarray(normals, float)
    pos, nrm = [], []
    for r_i in range(n):
        r, y = prof[r_i]
        nr, ny = normals[r_i]
        for k in range(segments):
            a = 2 * math.pi * k / segments + phase
            c, s = math.cos(a), math.sin(a)
            pos.append((r * c, y, r * s))
            nrm.append((nr * c, ny, nr * s))
    tri = _grid_faces(n, segments, 0, wrap=True)
    if cap_bottom and prof[0][0] > 1e-6:
        centre = len(pos)
        pos.append((0, prof[0][1], 0))
        nrm.append((0, -1, 0))
        ring = len(pos)
        for k in range(segments):
            pos.append(pos[k])
            nrm.append((0, -1, 0))
        for k in range(segments):
            tri.append((centre, ring + k, ring + (k + 1) % segments))
    if cap_top and prof[-1][0] > 1e-6:
        centre = len(pos)
        pos.append((0, prof[-1][1], 0))
        nrm.append((0, 1, 0))
        ring = len(pos)
        start = (n - 1) * segments
        for k in range(segments):
            pos.append(pos[start + k])
            nrm.append((0, 1, 0))
        for k in range(segments):
            tri.append((centre, ring + k, ring + (k + 1) % segments))
    return Mesh(pos, nrm, tri).drop_degenerate().orient()


def cylinder(radius, height, segments=12, caps=True, bevel=0.0):
    """Upright cylinder standing on y = 0."""
    if bevel <= 0:
        prof = [(radius, 0.0), (radius, height)]
        side = lathe(prof, segments, False, False, normals=[(1, 0), (1, 0)])
        parts = [side]
        if caps:
            parts.append(lathe([(radius, height), (0.0, height)], segments, False, False,
                               normals=[(0, 1), (0, 1)]))
            parts.append(lathe([(0.0, 0.0), (radius, 0.0)], segments, False, False,
                               normals=[(0, -1), (0, -1)]))
        return merge(parts).orient()
    b = bevel
    prof = [(0.0, 0.0), (radius - b, 0.0), (radius - b * 0.3, b * 0.3), (radius, b),
            (radius, height - b), (radius - b * 0.3, height - b * 0.3), (radius - b, height), (0.0, height)]
    nr = [(0, -1), (0, -1), (0.7, -0.7), (1, 0), (1, 0), (0.7, 0.7), (0, 1), (0, 1)]
    return lathe(prof, segments, False, False, normals=nr)


def cone(radius, height, segments=10, base=True, tip_radius=0.0):
    prof = [(radius, 0.0), (tip_radius, height)]
    slope = math.atan2(radius - tip_radius, height)
    nr = [(math.cos(slope), math.sin(slope))] * 2
    m = lathe(prof, segments, cap_bottom=base, cap_top=tip_radius > 0, normals=nr)
    return m


def sphere(radius, segments=12, rings=8):
    prof, nr = [], []
    for i in range(rings + 1):
        a = -math.pi / 2 + math.pi * i / rings
        prof.append((radius * math.cos(a), radius * math.sin(a)))
        nr.append((math.cos(a), math.sin(a)))
    return _close_poles(lathe(prof, segments, False, False, normals=nr))


def ellipsoid(rx, ry, rz, segments=12, rings=8):
    return sphere(1.0, segments, rings).transform(scale(rx, ry, rz))


def capsule(radius, length, segments=10, rings=6):
    """Upright capsule whose ends are at y = 0 and y = length (including the caps)."""
    straight = max(length - 2 * radius, 0.0)
    prof, nr = [], []
    half = max(rings // 2, 1)
    for i in range(half + 1):
        a = -math.pi / 2 + (math.pi / 2) * i / half
        prof.append((radius * math.cos(a), radius + radius * math.sin(a)))
        nr.append((math.cos(a), math.sin(a)))
    for i in range(half + 1):
        a = (math.pi / 2) * i / half
        prof.append((radius * math.cos(a), radius + straight + radius * math.sin(a)))
        nr.append((math.cos(a), math.sin(a)))
    return _close_poles(lathe(prof, segments, False, False, normals=nr))


def _close_poles(m):
    return m.drop_degenerate()


def icosphere(radius, subdivisions=1):
    t = (1.0 + 5 ** 0.5) / 2.0
    verts = [(-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0), (0, -1, t), (0, 1, t), (0, -1, -t),
             (0, 1, -t), (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1)]
    faces = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11), (1, 5, 9), (5, 11, 4),
             (11, 10, 2), (10, 7, 6), (7, 1, 8), (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8),
             (3, 8, 9), (4, 9, 5), (2, 4, 11), (6, 2, 10), (8, 6, 7), (9, 8, 1)]
    verts = [np.array(v, float) / np.linalg.norm(v) for v in verts]
    for _ in range(subdivisions):
        cache = {}

        def mid(a, b):
            key = (min(a, b), max(a, b))
            if key not in cache:
                m = verts[a] + verts[b]
                verts.append(m / np.linalg.norm(m))
                cache[key] = len(verts) - 1
            return cache[key]

        new = []
        for a, b, c in faces:
            ab, bc, ca = mid(a, b), mid(b, c), mid(c, a)
            new += [(a, ab, ca), (b, bc, ab), (c, ca, bc), (ab, bc, ca)]
        faces = new
    p = np.array(verts)
    return Mesh(p * radius, p.copy(), faces).orient()


def blob(radius, subdivisions=1, seed=0, amount=0.18, squash=(1.0, 1.0, 1.0)):
    """A lumpy low-poly ball (foliage, rocks, bushes); flat shaded by the caller if wanted."""
    rng = np.random.RandomState(seed)
    m = icosphere(1.0, subdivisions)
    k = rng.normal(size=(6, 3))
    ph = rng.uniform(0, 2 * math.pi, size=6)
    d = m.pos
    bump = np.zeros(len(d))
    for i in range(6):
        bump += np.sin(d @ k[i] * 1.7 + ph[i]) / 6.0
    m.pos = d * (1.0 + amount * bump)[:, None] * radius
    m.pos *= np.asarray(squash, float)
    m.smooth_normals()
    return m.orient()


def polygon_area(pts):
    p = np.asarray(pts, float)
    return 0.5 * np.sum(p[:, 0] * np.roll(p[:, 1], -1) - np.roll(p[:, 0], -1) * p[:, 1])


def triangulate(pts):
    """Ear clipping of a simple polygon (counter-clockwise in x-y); returns index triples."""
    p = np.asarray(pts, float)
    idx = list(range(len(p)))
    if polygon_area(p) < 0:
        idx.reverse()
    out = []

    def inside(q, a, b, c):
        def side(u, v, w):
            return (v[0] - u[0]) * (w[1] - u[1]) - (v[1] - u[1]) * (w[0] - u[0])
        return side(a, b, q) >= -1e-12 and side(b, c, q) >= -1e-12 and side(c, a, q) >= -1e-12

    guard = 0
    while len(idx) > 3 and guard < 10000:
        guard += 1
        n = len(idx)
        for k in range(n):
            i0, i1, i2 = idx[(k - 1) % n], idx[k], idx[(k + 1) % n]
            a, b, c = p[i0], p[i1], p[i2]
            cross = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
            if cross <= 1e-12:
                continue
            if any(inside(p[j], a, b, c) for j in idx if j not in (i0, i1, i2)):
                continue
            out.append((i0, i1, i2))
            idx.pop(k)
            break
        else:
            break
    if len(idx) == 3:
        out.append(tuple(idx))
    return out


def extrude(outline, depth, bevel=0.0, smooth_sides=False):
    """A flat shape in x-y extruded along z, centred on z = 0; the bevel chamfers both faces."""
    pts = np.asarray(outline, float)
    if polygon_area(pts) < 0:
        pts = pts[::-1]
    n = len(pts)
    caps = triangulate(pts)
    inset = pts
    if bevel > 0:
        inset = offset_polygon(pts, -bevel)
    zf, zb = -depth / 2.0, depth / 2.0
    parts = []
    for z, nz, outline_ in ((zf, -1.0, inset), (zb, 1.0, inset)):
        cap_pos = np.c_[outline_, np.full(n, z)]
        parts.append(Mesh(cap_pos, np.tile((0, 0, nz), (n, 1)), caps))
    # side walls, one quad per edge
    rings = [(pts, zf + bevel, zb - bevel)] if bevel > 0 else [(pts, zf, zb)]
    for ring, z0, z1 in rings:
        pos, nrm, tri = [], [], []
        for i in range(n):
            a, b = ring[i], ring[(i + 1) % n]
            e = b - a
            nn = np.array([e[1], -e[0], 0.0])
            nn /= max(np.linalg.norm(nn), 1e-12)
            base = len(pos)
            pos += [(a[0], a[1], z0), (b[0], b[1], z0), (b[0], b[1], z1), (a[0], a[1], z1)]
            nrm += [nn] * 4
            tri += [(base, base + 1, base + 2), (base, base + 2, base + 3)]
        side = Mesh(pos, nrm, tri)
        if smooth_sides:
            side.weld_normals()
        parts.append(side)
    if bevel > 0:
        for z_out, z_in, nz in ((zf, zf + bevel, -1.0), (zb, zb - bevel, 1.0)):
            pos, nrm, tri = [], [], []
            for i in range(n):
                a, b = pts[i], pts[(i + 1) % n]
                ai, bi = inset[i], inset[(i + 1) % n]
                e = b - a
                nn = np.array([e[1], -e[0], 0.0])
                nn /= max(np.linalg.norm(nn), 1e-12)
                nn = _normalise(nn + np.array([0, 0, nz]))
                base = len(pos)
                pos += [(a[0], a[1], z_in), (b[0], b[1], z_in), (bi[0], bi[1], z_out), (ai[0], ai[1], z_out)]
                nrm += [nn] * 4
                tri += [(base, base + 1, base + 2), (base, base + 2, base + 3)]
            parts.append(Mesh(pos, nrm, tri))
    return merge(parts).drop_degenerate().orient()


def offset_polygon(pts, d):
    """Moves every edge of a counter-clockwise polygon outwards by d (inwards when negative)."""
    p = np.asarray(pts, float)
    n = len(p)
    out = []
    for i in range(n):
        a, b, c = p[i - 1], p[i], p[(i + 1) % n]
        e0 = _normalise(b - a)
        e1 = _normalise(c - b)
        n0 = np.array([e0[1], -e0[0]])
        n1 = np.array([e1[1], -e1[0]])
        bis = _normalise(n0 + n1)
        cosang = max(float(np.dot(bis, n0)), 0.3)
        out.append(b + bis * d / cosang)
    return np.array(out)


def tube(path, radii, segments=8, cap_start=True, cap_end=True):
    """A tube along a 3D path with a radius per path point (stems, ears, tails, branches)."""
    path = np.asarray(path, float)
    radii = np.broadcast_to(np.asarray(radii, float), (len(path),))
    n = len(path)
    tang = np.zeros_like(path)
    tang[1:-1] = path[2:] - path[:-2]
    tang[0] = path[1] - path[0]
    tang[-1] = path[-1] - path[-2]
    tang = _normalise(tang)
    ref = np.array([0.0, 0.0, 1.0]) if abs(tang[0][2]) < 0.9 else np.array([1.0, 0.0, 0.0])
    side = _normalise(np.cross(tang[0], ref))
    pos, nrm = [], []
    for i in range(n):
        # parallel transport keeps the rings from twisting
        side = _normalise(side - tang[i] * np.dot(side, tang[i]))
        up = np.cross(tang[i], side)
        for k in range(segments):
            a = 2 * math.pi * k / segments
            d = side * math.cos(a) + up * math.sin(a)
            pos.append(path[i] + d * radii[i])
            nrm.append(d)
    tri = _grid_faces(n, segments, 0, wrap=True)
    for end, do in ((0, cap_start), (n - 1, cap_end)):
        if not do or radii[end] < 1e-6:
            continue
        centre = len(pos)
        t = tang[end] * (1 if end else -1)
        pos.append(path[end])
        nrm.append(t)
        ring = len(pos)
        for k in range(segments):
            pos.append(pos[end * segments + k])
            nrm.append(t)
        for k in range(segments):
            tri.append((centre, ring + k, ring + (k + 1) % segments))
    return Mesh(pos, nrm, tri).drop_degenerate().orient()


def quad_strip(points_left, points_right, normal_hint):
    """A two-sided ribbon between two point rows (capes, leaves, grass blades)."""
    L, R = np.asarray(points_left, float), np.asarray(points_right, float)
    n = len(L)
    pos = np.vstack([L, R])
    tri = []
    for i in range(n - 1):
        tri += [(i, n + i, n + i + 1), (i, n + i + 1, i + 1)]
    m = Mesh(pos, np.tile(normal_hint, (2 * n, 1)), tri)
    m.smooth_normals()
    hint = np.asarray(normal_hint, float)
    if (m.nrm @ hint).sum() < 0:
        m.nrm = -m.nrm
    m.orient()
    back = m.copy()
    back.nrm = -back.nrm
    back.tri = back.tri[:, ::-1].copy()
    return merge([m, back])
