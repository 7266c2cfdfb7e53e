"""Paints the night sky of the snowy peaks (levels 7 to 9).

usage: peaks.py GAME_DIR
Writes GAME_DIR/Art Assets/Textures/Backgrounds/Sky_Night.png: a deep blue night over the
mountains, many stars, a full moon with its halo low on the right, a faint green-blue veil of
northern light across the upper sky, and below the horizon the cold blue haze of the valleys,
darkening downwards, which shows through gaps and past the ends of the world."""

import math
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

from canvas import canvas, mix, rgb, save_png, soft_blob, star_path, to_image, vertical_gradient


def hexf(text, k=1.0):
    return tuple(min(1.0, int(text[i:i + 2], 16) / 255.0 * k) for i in (0, 2, 4))


NIGHT = [(0.0, hexf("0b1030")), (0.35, hexf("16235a")), (0.75, hexf("27407e")), (1.0, hexf("4a6aa8"))]
VALLEY = [(0.0, hexf("5d7cb6")), (0.1, hexf("3d5590")), (0.5, hexf("213466")), (1.0, hexf("0e1636"))]


def aurora(img, horizon, seed):
    """Two soft curtains of light, green fading to blue, waving across the upper sky."""
    w, h = img.size
    rng = np.random.RandomState(seed)
    out = np.asarray(img.convert("RGB"), dtype=np.float64) / 255.0
    xs = np.arange(w)
    for band, (colour, base, amp, alpha) in enumerate(((hexf("5ef0b0"), 0.22, 0.06, 0.30),
                                                       (hexf("6ab0ff"), 0.32, 0.05, 0.20))):
        phase = rng.uniform(0, 6.28)
        centre = horizon * (base + amp * np.sin(xs / w * 2 * math.pi * 1.3 + phase)
                            + 0.02 * np.sin(xs / w * 2 * math.pi * 4.1 + 2 * phase))
        ys = np.arange(h)[:, None]
        # bright at its lower edge, rays fading upwards
        d = (centre[None, :] - ys) / (horizon * 0.16)
        shape = np.where(d > 0, np.exp(-d * 1.6), np.exp(-(d * 6.0) ** 2))
        rays = 0.65 + 0.35 * np.sin(xs / w * 2 * math.pi * 23 + phase)[None, :] ** 2
        strength = shape * rays * (0.6 + 0.4 * np.sin(xs / w * 2 * math.pi * 0.7 + phase)[None, :])
        a = np.clip(strength * alpha, 0, 1)[..., None]
        out = out * (1 - a) + np.array(colour)[None, None, :] * a
    return Image.fromarray((np.clip(out, 0, 1) * 255 + 0.5).astype(np.uint8), "RGB")


def night_sky():
    w, h = 1024, 1024
    horizon = h * 0.45
    surface, ctx = canvas(w, h)
    ctx.rectangle(0, 0, w, horizon)
    ctx.set_source(vertical_gradient(0, horizon, NIGHT))
    ctx.fill()
    ctx.rectangle(0, horizon - 1, w, h - horizon + 1)
    ctx.set_source(vertical_gradient(horizon - 1, h, VALLEY))
    ctx.fill()
    rng = np.random.RandomState(71)
    for _ in range(260):
        x, y = rng.rand() * w, (rng.rand() ** 1.3) * horizon * 0.9
        r = (0.8 + rng.rand() ** 3 * 3.2) * w / 1280
        fade = 1.0 - 0.7 * y / horizon
        if rng.rand() < 0.08:
            star_path(ctx, x, y, 4, r * 3.0, r * 0.5, roundness=0.2)
            ctx.set_source_rgba(*hexf("fff6d8"), 0.9 * fade)
            ctx.fill()
        else:
            tint = mix(rgb("moon"), hexf("bcd4ff"), rng.rand())
            soft_blob(ctx, x, y, r, tint, 0.9 * fade, 0.45)
    # the moon and its halo
    cx, cy = w * 0.74, horizon * 0.42
    soft_blob(ctx, cx, cy, w * 0.30, hexf("6f8fd0"), 0.22, 0.0)
    soft_blob(ctx, cx, cy, w * 0.11, hexf("c8d8ff"), 0.35, 0.1)
    soft_blob(ctx, cx, cy, w * 0.045, hexf("fbfcff"), 1.0, 0.92)
    for dx, dy, r, a in ((-0.012, -0.008, 0.011, 0.16), (0.014, 0.01, 0.008, 0.13), (0.004, 0.02, 0.006, 0.12)):
        soft_blob(ctx, cx + dx * w, cy + dy * w, r * w, hexf("aab6d6"), a, 0.5)
    img = aurora(to_image(surface), horizon, seed=72)
    # a band of low mist along the horizon
    mist = Image.new("L", (w, h), 0)
    draw = ImageDraw.Draw(mist)
    for k in range(14):
        x = rng.rand() * w
        draw.ellipse((x - w * 0.16, horizon - h * 0.03, x + w * 0.16, horizon + h * 0.05), fill=int(90 + 60 * rng.rand()))
    mist = mist.filter(ImageFilter.GaussianBlur(h * 0.02))
    haze = Image.new("RGB", (w, h), tuple(int(c * 255) for c in hexf("7f9ad0")))
    return Image.composite(haze, img, mist).convert("RGB")


def main(game):
    save_png(night_sky(), os.path.join(game, "Art Assets", "Textures", "Backgrounds", "Sky_Night.png"))


if __name__ == "__main__":
    main(sys.argv[1])
