"""Skeletons and keyframed poses.

Bones rest unrotated: a bone's bind matrix is only the offset of its head from its parent's.
A pose gives each bone a rotation (degrees about x, y, z; see geom.euler), a translation added
to its offset, and a scale. An animation is a function from time to pose, sampled at a fixed
rate; loops are authored so that the first and last samples match."""

import math

import numpy as np

import geom
import xfile

FPS = 30


def quat_from_matrix(m):
    """(w, x, y, z) of a column-vector rotation matrix."""
    r = m[:3, :3]
    tr = r[0, 0] + r[1, 1] + r[2, 2]
    if tr > 0:
        s = math.sqrt(tr + 1.0) * 2
        q = (0.25 * s, (r[2, 1] - r[1, 2]) / s, (r[0, 2] - r[2, 0]) / s, (r[1, 0] - r[0, 1]) / s)
    elif r[0, 0] > r[1, 1] and r[0, 0] > r[2, 2]:
        s = math.sqrt(1.0 + r[0, 0] - r[1, 1] - r[2, 2]) * 2
        q = ((r[2, 1] - r[1, 2]) / s, 0.25 * s, (r[0, 1] + r[1, 0]) / s, (r[0, 2] + r[2, 0]) / s)
    elif r[1, 1] > r[2, 2]:
        s = math.sqrt(1.0 + r[1, 1] - r[0, 0] - r[2, 2]) * 2
        q = ((r[0, 2] - r[2, 0]) / s, (r[0, 1] + r[1, 0]) / s, 0.25 * s, (r[1, 2] + r[2, 1]) / s)
    else:
        s = math.sqrt(1.0 + r[2, 2] - r[0, 0] - r[1, 1]) * 2
        q = ((r[1, 0] - r[0, 1]) / s, (r[0, 2] + r[2, 0]) / s, (r[1, 2] + r[2, 1]) / s, 0.25 * s)
    q = np.array(q)
    q /= np.linalg.norm(q)
    return q


def matrix_from_quat(q):
    w, x, y, z = q / np.linalg.norm(q)
    m = np.eye(4)
    m[:3, :3] = [[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
                 [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
                 [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]]
    return m


def _rotation(r, order):
    """Euler rotation applied in the given axis order (first letter first)."""
    axes = {"x": geom.rot_x, "y": geom.rot_y, "z": geom.rot_z}
    m = np.eye(4)
    for axis in order:
        m = axes[axis](r["xyz".index(axis)]) @ m
    return m


class Rig:
    def __init__(self):
        self.bones = []
        self.by_name = {}
        self.base = {}  # bone -> rotation every pose starts from (parts modelled folded away)

    def add(self, name, parent, head):
        if parent is not None and parent not in self.by_name:
            raise KeyError("parent bone %s of %s is not defined yet" % (parent, name))
        b = xfile.Bone(name, parent, head)
        self.bones.append(b)
        self.by_name[name] = b
        return name

    def head(self, name):
        return self.by_name[name].head

    def offset(self, name):
        b = self.by_name[name]
        return b.head - (self.by_name[b.parent].head if b.parent else 0.0)

    def keys(self, pose):
        """Pose (bone -> dict r, t, s) to one xfile.Key per bone, so that a set moves all bones."""
        out = {}
        for b in self.bones:
            p = pose.get(b.name, {})
            r = p.get("r", (0.0, 0.0, 0.0))
            t = np.asarray(p.get("t", (0.0, 0.0, 0.0)), float)
            s = p.get("s", (1.0, 1.0, 1.0))
            if np.isscalar(s):
                s = (s, s, s)
            m = _rotation(r, p.get("order", "zxy"))
            if b.name in self.base:
                m = m @ self.base[b.name]
            q = quat_from_matrix(m)
            out[b.name] = xfile.Key(s, q, self.offset(b.name) + t)
        return out

    def animation(self, name, duration, fn, fps=FPS):
        """Samples fn(t) -> pose from 0 to duration inclusive."""
        steps = max(1, int(round(duration * fps)))
        times = [duration * i / steps for i in range(steps + 1)]
        per_bone = {b.name: [] for b in self.bones}
        prev = {}
        for t in times:
            k = self.keys(fn(t))
            for bname, key in k.items():
                # keep consecutive quaternions in one hemisphere so interpolation takes the short way
                if bname in prev and np.dot(prev[bname], key.rotation) < 0:
                    key.rotation = -key.rotation
                prev[bname] = key.rotation
                per_bone[bname].append(key)
        return xfile.AnimationSet(name, times, per_bone)


# --- helpers for authoring poses --------------------------------------------------------------

def smooth(x):
    x = min(max(x, 0.0), 1.0)
    return x * x * (3 - 2 * x)


def ease_out(x):
    x = min(max(x, 0.0), 1.0)
    return 1 - (1 - x) ** 3


def ease_in(x):
    x = min(max(x, 0.0), 1.0)
    return x ** 3


def blend(a, b, f):
    """Interpolates two poses (missing entries are the rest pose)."""
    out = {}
    for name in set(a) | set(b):
        pa, pb = a.get(name, {}), b.get(name, {})
        e = {}
        for key, rest in (("r", (0, 0, 0)), ("t", (0, 0, 0)), ("s", (1, 1, 1))):
            va = np.asarray(pa.get(key, rest), float) * np.ones(3)
            vb = np.asarray(pb.get(key, rest), float) * np.ones(3)
            e[key] = tuple(va + (vb - va) * f)
        order = pa.get("order", pb.get("order"))
        if order:
            e["order"] = order
        out[name] = e
    return out


def keyframes(frames, t, ease=smooth):
    """frames: list of (time, pose); the pose at t, eased between neighbours, held outside."""
    if t <= frames[0][0]:
        return frames[0][1]
    for (t0, p0), (t1, p1) in zip(frames, frames[1:]):
        if t <= t1:
            f = (t - t0) / max(t1 - t0, 1e-9)
            return blend(p0, p1, ease(f))
    return frames[-1][1]


def add(*poses):
    """Sums rotations and translations and multiplies scales of several poses."""
    out = {}
    for p in poses:
        for name, e in p.items():
            cur = out.setdefault(name, {"r": np.zeros(3), "t": np.zeros(3), "s": np.ones(3)})
            cur["r"] = cur["r"] + np.asarray(e.get("r", (0, 0, 0)), float)
            cur["t"] = cur["t"] + np.asarray(e.get("t", (0, 0, 0)), float)
            cur["s"] = cur["s"] * np.asarray(e.get("s", (1, 1, 1)), float)
            if "order" in e:
                cur["order"] = e["order"]
    return {k: {kk: (vv if kk == "order" else tuple(vv)) for kk, vv in v.items()} for k, v in out.items()}
