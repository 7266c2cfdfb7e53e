#!/usr/bin/python3
"""The misty riverbank's pictures (levels 4 to 6): the dawn sky with its misty far ridges, the
mist that drifts over the river, and the fireflies' twinkle sheet.

  /usr/bin/python3 tools/art/riverbank.py GAME_FOLDER

Writes "Backgrounds/Sky_Riverbank.png", "Particles/Mist.png" and "Sprites/Firefly.png" under
"Art Assets/Textures/". Same inputs, same bytes."""

import math
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from canvas import canvas, mix, rgb, save_png, soft_blob, to_image, vertical_gradient  # noqa: E402

# Dawn over the river: a cool blue-violet high up, warming through lilac to a pale gold glow
# where the sun is about to rise behind the ridges.
SKY = [(0.0, mix(rgb("indigo"), rgb("periwinkle"), 0.35)), (0.35, rgb("periwinkle", 1.12)),
       (0.62, rgb("lilac", 1.2)), (0.84, mix(rgb("pink", 1.25), rgb("haze"), 0.5)), (1.0, rgb("haze", 1.1))]


def ridge_path(ctx, w, base, amplitude, waves, phase, rng):
    ctx.move_to(0, base)
    for i in range(0, 129):
        x = w * i / 128.0
        y = base - amplitude * (0.55 + 0.45 * math.sin(x / w * math.pi * waves + phase))
        y -= amplitude * 0.25 * math.sin(x / w * math.pi * waves * 3.1 + phase * 2.0)
        y -= amplitude * 0.06 * rng.rand()
        ctx.line_to(x, y)
    ctx.line_to(w, 4096)
    ctx.line_to(0, 4096)
    ctx.close_path()


def mist_band(img, y, thickness, alpha, seed):
    """A long soft band of mist across the picture at height y."""
    w, h = img.size
    rng = np.random.RandomState(seed)
    mask = Image.new("L", (w, h), 0)
    draw = ImageDraw.Draw(mask)
    for _ in range(26):
        cx = rng.rand() * w
        rx = w * (0.08 + rng.rand() * 0.12)
        ry = thickness * (0.5 + rng.rand() * 0.6)
        draw.ellipse((cx - rx, y - ry, cx + rx, y + ry * 0.7), fill=int(255 * alpha * (0.6 + 0.4 * rng.rand())))
    mask = mask.filter(ImageFilter.GaussianBlur(thickness * 0.6))
    white = Image.new("RGBA", (w, h), tuple(int(255 * c) for c in rgb("moon")) + (255,))
    img.paste(white, (0, 0), mask)
    return img


def sky_backdrop():
    """The sky to the horizon at 45 % of the height, the far ridges fading into mist, and below
    them the pale river haze that shows through gaps and past the ends of the world."""
    w, h = 1024, 1024
    horizon = h * 0.45
    surface, ctx = canvas(w, h)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(vertical_gradient(0, horizon, SKY))
    ctx.fill()
    rng = np.random.RandomState(41)
    # the last stars of the night, high up
    for _ in range(40):
        x, y = rng.rand() * w, (rng.rand() ** 1.8) * horizon * 0.4
        soft_blob(ctx, x, y, 1.5 + rng.rand() * 2.5, rgb("moon"), 0.7 * (1.0 - y / (horizon * 0.45)), 0.35)
    # a pale moon setting on the left, the sunrise glow on the right
    soft_blob(ctx, w * 0.2, horizon * 0.3, w * 0.09, rgb("moon"), 0.35, 0.0)
    soft_blob(ctx, w * 0.2, horizon * 0.3, w * 0.028, rgb("white"), 0.9, 0.75)
    soft_blob(ctx, w * 0.72, horizon * 0.98, w * 0.45, rgb("skygold"), 0.35, 0.0)
    soft_blob(ctx, w * 0.72, horizon * 0.98, w * 0.16, rgb("haze"), 0.55, 0.2)
    # below the horizon: the river's haze
    ctx.rectangle(0, horizon - 1, w, h - horizon + 1)
    ctx.set_source(vertical_gradient(horizon - 1, h, [(0, rgb("haze", 1.05)), (0.2, rgb("pebble", 1.1)),
                                                        (0.6, mix(rgb("seateal"), rgb("stonelight"), 0.5)),
                                                        (1, rgb("teal", 0.75))]))
    ctx.fill()
    img = to_image(surface)
    # far ridges, each nearer one bluer and darker, each foot drowned in mist
    ridges = [(horizon + 6, 70, 2.3, 0.4, mix(rgb("lilac"), rgb("haze"), 0.55)),
              (horizon + 22, 58, 3.1, 1.7, mix(rgb("periwinkle"), rgb("pebble"), 0.55)),
              (horizon + 40, 44, 4.2, 2.9, mix(rgb("seateal"), rgb("stone"), 0.55))]
    for i, (base, amplitude, waves, phase, colour) in enumerate(ridges):
        surface, ctx = canvas(w, h)
        ridge_path(ctx, w, base, amplitude, waves, phase, rng)
        # each ridge melts into the mist below it
        ctx.set_source(vertical_gradient(base - amplitude, base + 60 + i * 30,
                                         [(0, (*colour, 1.0)), (0.6, (*colour, 1.0)), (1, (*colour, 0.0))]))
        ctx.fill()
        layer = to_image(surface)
        img = Image.alpha_composite(img, layer)
        img = mist_band(img, base + 4, 14 + i * 4, 0.75, seed=43 + i)
    return img.convert("RGB")


def mist_sheet():
    """Wisps of mist on clear: a long soft cloud, densest along its middle, fading to nothing at
    every edge so the quads it lies on never show a border."""
    w, h = 1024, 256
    rng = np.random.RandomState(47)
    mask = Image.new("L", (w, h), 0)
    draw = ImageDraw.Draw(mask)
    for _ in range(60):
        cx = w * (0.08 + 0.84 * rng.rand())
        cy = h * (0.42 + 0.16 * rng.rand())
        rx = w * (0.05 + rng.rand() * 0.09)
        ry = h * (0.08 + rng.rand() * 0.12)
        draw.ellipse((cx - rx, cy - ry, cx + rx, cy + ry), fill=int(60 + rng.rand() * 70))
    mask = mask.filter(ImageFilter.GaussianBlur(h * 0.09))
    a = np.asarray(mask, dtype=np.float64) / 255.0
    xs = np.linspace(0.0, 1.0, w)
    ys = np.linspace(0.0, 1.0, h)
    edge = np.outer(np.clip(np.sin(ys * math.pi) * 1.4, 0, 1), np.clip(np.sin(xs * math.pi) * 2.0, 0, 1))
    a = np.clip(a * edge * 1.8, 0.0, 1.0)
    colour = np.array(rgb("moon")) * 255.0
    rgba = np.zeros((h, w, 4), dtype=np.uint8)
    rgba[..., :3] = colour.astype(np.uint8)
    rgba[..., 3] = (a * 255.0).astype(np.uint8)
    return Image.fromarray(rgba, "RGBA")


FIREFLY_FRAME = 64
FIREFLY_FRAMES = 6


def firefly_sheet():
    """A firefly's glow in six frames, from a faint spark through its brightest to faint again;
    the sprite plays them round and round."""
    size = FIREFLY_FRAME
    surface, ctx = canvas(size * FIREFLY_FRAMES, size)
    for i in range(FIREFLY_FRAMES):
        glow = 0.5 - 0.5 * math.cos(2.0 * math.pi * i / FIREFLY_FRAMES)
        cx, cy = size * i + size / 2, size / 2
        soft_blob(ctx, cx, cy, size * (0.22 + 0.26 * glow), rgb("goldlight"), 0.25 + 0.45 * glow, 0.0)
        soft_blob(ctx, cx, cy, size * (0.08 + 0.06 * glow), mix(rgb("lime"), rgb("white"), 0.6), 0.6 + 0.4 * glow,
                  0.5)
    return to_image(surface)


def main(game):
    tex = os.path.join(game, "Art Assets", "Textures")
    save_png(sky_backdrop(), os.path.join(tex, "Backgrounds", "Sky_Riverbank.png"))
    save_png(mist_sheet(), os.path.join(tex, "Particles", "Mist.png"))
    save_png(firefly_sheet(), os.path.join(tex, "Sprites", "Firefly.png"))


if __name__ == "__main__":
    main(sys.argv[1])
