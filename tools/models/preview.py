#!/usr/bin/python3
"""Renders the game's ".x" models to PNG without the engine: reads the file back, poses a
skinned model at an animation time, skins it and rasterises it with a warm key light, a cool
sky fill and a rim light.

  preview.py MODEL.x [POSE ...] [-o OUT.png] [--yaw DEG] [--pitch DEG] [--size PX]
      POSE is ANIMATION@SECONDS (e.g. Player_Walk@0.25) or "bind"; one tile per pose.
  preview.py --diorama [-o OUT.png]   the first level's pieces laid out as a little scene
"""

import argparse
import math
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import xfile  # noqa: E402

GAME = os.path.normpath(os.path.join(HERE, "..", "..", "game"))
MODELS = os.path.join(GAME, "Art Assets", "Models")

_textures = {}


def texture(name):
    if name is None:
        return None
    if name not in _textures:
        path = os.path.normpath(os.path.join(MODELS, name.replace("\\", "/")))
        _textures[name] = np.asarray(Image.open(path).convert("RGB"), float) / 255.0 if os.path.exists(path) else None
    return _textures[name]


# --- posing -------------------------------------------------------------------------------------

def _slerp(a, b, f):
    d = float(np.dot(a, b))
    if d < 0:
        b, d = -b, -d
    if d > 0.9995:
        q = a + (b - a) * f
    else:
        th = math.acos(d)
        q = (math.sin((1 - f) * th) * a + math.sin(f * th) * b) / math.sin(th)
    return q / np.linalg.norm(q)


def _sample(keys, tick, rotation=False):
    if tick <= keys[0][0]:
        return keys[0][1]
    for (t0, v0), (t1, v1) in zip(keys, keys[1:]):
        if tick <= t1:
            f = (tick - t0) / max(t1 - t0, 1)
            return _slerp(v0, v1, f) if rotation else v0 + (v1 - v0) * f
    return keys[-1][1]


def _quat_matrix(q):
    w, x, y, z = q
    return np.array([[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
                     [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
                     [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]])


def duration(sc, anim):
    ticks = max(k[-1][0] for ch in sc.animations[anim].values() for k in ch.values())
    return ticks / sc.ticks


def combined(sc, anim=None, seconds=0.0):
    chans = sc.animations.get(anim, {}) if anim else {}
    tick = seconds * sc.ticks
    out = {}
    for name in sc.order:
        parent, local = sc.frames[name]
        if name in chans:
            ch = chans[name]
            q = _sample([(t, v * (1, -1, -1, -1)) for t, v in ch[0]], tick, True)
            s = _sample(ch[1], tick) if 1 in ch else np.ones(3)
            p = _sample(ch[2], tick) if 2 in ch else local[:3, 3]
            local = np.eye(4)
            local[:3, :3] = _quat_matrix(q) * s[None, :]
            local[:3, 3] = p
        out[name] = (out[parent] @ local) if parent else local
    return out


def posed_mesh(sc, anim=None, seconds=0.0):
    m = sc.mesh
    pos, nrm = m["pos"], m["nrm"]
    if not m["weights"]:
        frame = m.get("frame")
        if frame:
            c = combined(sc)[frame]
            pos = pos @ c[:3, :3].T + c[:3, 3]
            nrm = nrm @ np.linalg.inv(c[:3, :3])
        return pos, nrm
    comb = combined(sc, anim, seconds)
    p4 = np.c_[pos, np.ones(len(pos))]
    out_p = np.zeros_like(pos)
    out_n = np.zeros_like(nrm)
    for bone, (idx, w) in m["weights"].items():
        sk = comb[bone] @ m["offsets"][bone]
        out_p[idx] += (p4[idx] @ sk.T)[:, :3] * w[:, None]
        out_n[idx] += (nrm[idx] @ np.linalg.inv(sk[:3, :3])) * w[:, None]
    out_n /= np.maximum(np.linalg.norm(out_n, axis=1, keepdims=True), 1e-9)
    return out_p, out_n


# --- rasterising ---------------------------------------------------------------------------------

class Camera:
    def __init__(self, target, distance, yaw=-25.0, pitch=12.0, focal=1.0):
        y, p = math.radians(yaw), math.radians(pitch)
        direction = np.array([math.sin(y) * math.cos(p), math.sin(p), -math.cos(y) * math.cos(p)])
        self.eye = np.asarray(target, float) + direction * distance
        f = np.asarray(target, float) - self.eye
        self.f = f / np.linalg.norm(f)
        r = np.cross(np.array([0.0, 1.0, 0.0]), self.f)
        self.r = r / np.linalg.norm(r)
        self.u = np.cross(self.f, self.r)
        self.focal = focal


def _sample_tex(tex, uv):
    if tex is None:
        return np.full((len(uv), 3), 0.8)
    h, w, _ = tex.shape
    x = np.clip(uv[:, 0] * w - 0.5, 0, w - 1.001)
    y = np.clip(uv[:, 1] * h - 0.5, 0, h - 1.001)
    x0, y0 = x.astype(int), y.astype(int)
    fx, fy = (x - x0)[:, None], (y - y0)[:, None]
    x1, y1 = np.minimum(x0 + 1, w - 1), np.minimum(y0 + 1, h - 1)
    return (tex[y0, x0] * (1 - fx) * (1 - fy) + tex[y0, x1] * fx * (1 - fy)
            + tex[y1, x0] * (1 - fx) * fy + tex[y1, x1] * fx * fy)


LIGHT = np.array([-0.45, 0.75, -0.5])
LIGHT /= np.linalg.norm(LIGHT)


def _shade(albedo, n, view):
    ndl = n @ LIGHT
    key = np.clip(ndl * 0.8 + 0.2, 0, 1)[:, None] * np.array([1.0, 0.9, 0.78]) * 0.95
    sky = (0.5 + 0.5 * n[:, 1])[:, None]
    amb = sky * np.array([0.42, 0.42, 0.58]) + (1 - sky) * np.array([0.30, 0.24, 0.26])
    rim = np.clip(1.0 - np.abs((n * view).sum(axis=1)), 0, 1) ** 3
    rim = rim[:, None] * np.array([0.55, 0.42, 0.75]) * 0.6
    return np.clip(albedo * (key + amb) + rim * albedo * 0.5 + rim * 0.25, 0, 1)


class Canvas:
    def __init__(self, width, height, top=(0.35, 0.30, 0.55), bottom=(0.98, 0.70, 0.55)):
        self.w, self.h = width, height
        t = np.linspace(0, 1, height)[:, None, None]
        self.rgb = np.array(top)[None, None, :] * (1 - t) + np.array(bottom)[None, None, :] * t
        self.rgb = np.repeat(self.rgb, width, axis=1)
        self.z = np.full((height, width), np.inf)

    def project(self, cam, p):
        rel = p - cam.eye
        z = rel @ cam.f
        scale = cam.focal * self.h / 2.0
        x = self.w / 2.0 + (rel @ cam.r) / np.maximum(z, 1e-6) * scale
        y = self.h / 2.0 - (rel @ cam.u) / np.maximum(z, 1e-6) * scale
        return x, y, z

    def draw(self, cam, pos, nrm, uv, tri, tex, cull=True):
        x, y, z = self.project(cam, pos)
        a, b, c = pos[tri[:, 0]], pos[tri[:, 1]], pos[tri[:, 2]]
        fn = np.cross(b - a, c - a)
        front = ((cam.eye - a) * fn).sum(axis=1) > 0
        for k in np.nonzero(front if cull else np.ones(len(tri), bool))[0]:
            i0, i1, i2 = tri[k]
            if min(z[i0], z[i1], z[i2]) <= 0.1:
                continue
            xs, ys = np.array([x[i0], x[i1], x[i2]]), np.array([y[i0], y[i1], y[i2]])
            xmin, xmax = max(int(xs.min()), 0), min(int(xs.max()) + 1, self.w - 1)
            ymin, ymax = max(int(ys.min()), 0), min(int(ys.max()) + 1, self.h - 1)
            if xmin > xmax or ymin > ymax:
                continue
            gy, gx = np.mgrid[ymin:ymax + 1, xmin:xmax + 1]
            px, py = gx + 0.5, gy + 0.5
            d = (xs[1] - xs[0]) * (ys[2] - ys[0]) - (xs[2] - xs[0]) * (ys[1] - ys[0])
            if abs(d) < 1e-9:
                continue
            w1 = ((px - xs[0]) * (ys[2] - ys[0]) - (xs[2] - xs[0]) * (py - ys[0])) / d
            w2 = ((xs[1] - xs[0]) * (py - ys[0]) - (px - xs[0]) * (ys[1] - ys[0])) / d
            w0 = 1 - w1 - w2
            inside = (w0 >= -1e-6) & (w1 >= -1e-6) & (w2 >= -1e-6)
            if not inside.any():
                continue
            iz = np.array([1 / z[i0], 1 / z[i1], 1 / z[i2]])
            wz = np.stack([w0[inside] * iz[0], w1[inside] * iz[1], w2[inside] * iz[2]], axis=1)
            depth = 1.0 / wz.sum(axis=1)
            yy, xx = gy[inside], gx[inside]
            closer = depth < self.z[yy, xx]
            if not closer.any():
                continue
            yy, xx, depth, wz = yy[closer], xx[closer], depth[closer], wz[closer]
            wn = wz * depth[:, None]
            uvp = wn @ uv[[i0, i1, i2]]
            n = wn @ nrm[[i0, i1, i2]]
            n /= np.maximum(np.linalg.norm(n, axis=1, keepdims=True), 1e-9)
            if not cull:
                flip = (n @ cam.f) > 0
                n[flip] = -n[flip]
            albedo = _sample_tex(tex, uvp)
            self.rgb[yy, xx] = _shade(albedo, n, -cam.f[None, :])
            self.z[yy, xx] = depth

    def shadow(self, cam, centre, rx, rz, strength=0.35):
        """A soft contact shadow on the ground under a model."""
        ang = np.linspace(0, 2 * np.pi, 48)
        for ring in np.linspace(1.0, 0.3, 6):
            pts = np.c_[centre[0] + np.cos(ang) * rx * ring, np.full(48, centre[1] + 0.01),
                        centre[2] + np.sin(ang) * rz * ring]
            x, y, _ = self.project(cam, pts)
            img = Image.new("L", (self.w, self.h), 0)
            ImageDraw.Draw(img).polygon(list(zip(x, y)), fill=255)
            mask = np.asarray(img, float)[:, :, None] / 255.0 * (strength / 6)
            self.rgb = self.rgb * (1 - mask) + np.array([0.2, 0.12, 0.3]) * mask

    def image(self, out_w, out_h):
        img = Image.fromarray((np.clip(self.rgb, 0, 1) * 255).astype(np.uint8), "RGB")
        return img.resize((out_w, out_h), Image.LANCZOS)


def load(path):
    sc = xfile.read(path)
    return sc, texture(sc.textures[0] if sc.textures else None)


def _bounds(sc):
    p, _ = posed_mesh(sc)
    return p.min(axis=0), p.max(axis=0)


def _pose_of(sc, pose):
    if pose == "bind":
        return None, 0.0
    anim, t = pose.split("@")
    return anim, float(t)


def render_model(path, poses, out, size=360, yaw=-25.0, pitch=10.0):
    sc, tex = load(path)
    lo, hi = _bounds(sc)
    for pose in poses:
        anim, t = _pose_of(sc, pose)
        if anim in sc.animations:
            p, _ = posed_mesh(sc, anim, t)
            lo, hi = np.minimum(lo, p.min(axis=0)), np.maximum(hi, p.max(axis=0))
    centre = (lo + hi) / 2
    radius = np.linalg.norm(hi - lo) / 2
    ss = 2
    tiles = []
    font = _font(14)
    for pose in poses:
        anim, t = None, 0.0
        if pose != "bind":
            anim, t = pose.split("@")
            t = float(t)
            if anim not in sc.animations:
                raise SystemExit("%s has no animation set %s (it has %s)" % (path, anim, ", ".join(sc.anim_order)))
        cam = Camera(centre, radius * 2.2, yaw, pitch, focal=1.6)
        cv = Canvas(size * ss, size * ss)
        if sc.mesh["weights"]:
            cv.shadow(cam, (centre[0], lo[1], centre[2]), (hi[0] - lo[0]) * 0.45, (hi[2] - lo[2]) * 0.5)
        p, n = posed_mesh(sc, anim, t)
        cv.draw(cam, p, n, sc.mesh["uv"], sc.mesh["tri"], tex)
        img = cv.image(size, size)
        ImageDraw.Draw(img).text((8, 6), pose if anim is None else "%s  %.2fs / %.2fs" % (anim, t, duration(sc, anim)),
                                 fill=(255, 255, 255), font=font)
        tiles.append(img)
    sheet = Image.new("RGB", (size * len(tiles), size))
    for i, t in enumerate(tiles):
        sheet.paste(t, (i * size, 0))
    sheet.save(out)
    return out


def _font(px):
    for f in ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",):
        if os.path.exists(f):
            return ImageFont.truetype(f, px)
    return ImageFont.load_default()


# the first level's pieces, as a level maker might place them (model, position, yaw, scale, pose)
DIORAMA = [
    ("static_hills_far.x", (0, -70, 700), 0, 1.0, None),
    ("static_hills_near.x", (0, -40, 330), 0, 1.0, None),
    ("static_tree_pine.x", (-150, 0, 30), 0, 1.2, None),
    ("static_tree_round.x", (-95, 0, 24), 30, 1.1, None),
    ("static_tree_blossom.x", (-15, 0, 30), 0, 1.0, None),
    ("static_tree_pine.x", (30, 0, 34), 40, 0.9, None),
    ("static_tree_autumn.x", (150, -10, 26), 90, 1.1, None),
    ("static_tree_round.x", (210, -10, 30), 0, 1.0, None),
    ("static_bush.x", (-125, 0, 14), 0, 1.0, None),
    ("static_bush.x", (10, 0, 12), 70, 0.8, None),
    ("static_rock_large.x", (-60, 0, 18), 20, 0.9, None),
    ("static_log.x", (110, -10, 16), 10, 1.0, None),
    ("static_ground_large.x", (-60, 0, 0), 0, 1.0, None),
    ("static_ground_medium.x", (150, -10, 0), 0, 1.0, None),
    ("static_platform_small.x", (66, 32, 0), 0, 1.0, None),
    ("static_signpost.x", (-150, 0, 4), 0, 1.0, None),
    ("static_mushroom_cluster.x", (-110, 0, -24), 0, 1.0, None),
    ("static_mushroom_red.x", (185, -10, -22), 0, 0.8, None),
    ("static_grass_tuft.x", (-70, 0, -26), 0, 1.0, None),
    ("static_grass_tuft.x", (125, -10, -24), 40, 1.0, None),
    ("static_flowers.x", (-30, 0, -26), 0, 1.0, None),
    ("static_rock_small.x", (20, 0, -24), 0, 1.0, None),
    ("static_crate.x", (0, 0, 0), 0, 1.0, None),
    ("static_coin.x", (46, 56, 0), 0, 1.0, None),
    ("static_coin.x", (66, 62, 0), 0, 1.0, None),
    ("static_coin.x", (86, 56, 0), 0, 1.0, None),
    ("skin_exit_door.x", (170, -10, 6), 0, 1.0, "Exit_Idle@0.5"),
    ("skin_ridaz.x", (-80, 0, 0), 270, 1.0, "Player_Walk@0.2"),
    ("skin_rabbit.x", (-50, 0, 0), 20, 1.0, "Player_Idle@0.6"),
]


def render_diorama(out, width=1280, height=720, items=DIORAMA, target=(10, 22, 0), distance=270, yaw=0, pitch=7):
    ss = 2
    cv = Canvas(width * ss, height * ss, top=(0.30, 0.27, 0.55), bottom=(1.0, 0.72, 0.52))
    cam = Camera(target, distance, yaw, pitch, focal=1.6)
    for name, at, rot, scl, pose in items:
        path = os.path.join(MODELS, name)
        if not os.path.exists(path):
            continue
        sc, tex = load(path)
        anim, t = (pose.split("@")[0], float(pose.split("@")[1])) if pose else (None, 0.0)
        p, n = posed_mesh(sc, anim, t)
        a = math.radians(rot)
        # the game's yaw (RotateY, left-handed): angle 270 faces a character to the right
        ry = np.array([[math.cos(a), 0, -math.sin(a)], [0, 1, 0], [math.sin(a), 0, math.cos(a)]])
        p = (p * scl) @ ry + np.asarray(at, float)
        n = n @ ry
        if sc.mesh["weights"]:
            lo, hi = p.min(axis=0), p.max(axis=0)
            cv.shadow(cam, ((lo[0] + hi[0]) / 2, lo[1], (lo[2] + hi[2]) / 2), (hi[0] - lo[0]) * 0.5, (hi[2] - lo[2]) * 0.5)
        cv.draw(cam, p, n, sc.mesh["uv"], sc.mesh["tri"], tex)
    cv.image(width, height).save(out)
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("model", nargs="?")
    ap.add_argument("poses", nargs="*")
    ap.add_argument("-o", "--out", default=None)
    ap.add_argument("--yaw", type=float, default=-25.0)
    ap.add_argument("--pitch", type=float, default=10.0)
    ap.add_argument("--size", type=int, default=360)
    ap.add_argument("--diorama", action="store_true")
    a = ap.parse_args()
    if a.diorama:
        print(render_diorama(a.out or "diorama.png"))
        return
    if not a.model:
        ap.error("name a model file or --diorama")
    path = a.model if os.path.exists(a.model) else os.path.join(MODELS, a.model)
    out = a.out or os.path.splitext(os.path.basename(path))[0] + ".png"
    print(render_model(path, a.poses or ["bind"], out, a.size, a.yaw, a.pitch))


if __name__ == "__main__":
    main()
