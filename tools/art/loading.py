"""Paints the loading picture shown while a level is built, and the dusk sky behind the levels.

usage: loading.py GAME_DIR
Writes under GAME_DIR/Art Assets/Textures/: "GOLD GUI ASSETS HERE/New Loading/QLW_LoadingScreen.png"
(1280 x 720, the size the loading screen is drawn for) and "Backgrounds/Sky_Dusk.png" (the
levels' sky and the haze below the horizon, 1024 x 1024, stretched over a far quad)."""

import math
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

from canvas import (FONT_BOLD, canvas, image_surface, mix, rgb, rounded_rect, save_png, soft_blob, star_path,
                    to_image, vertical_gradient)
from portraits import col, rabbit, ridaz

W, H = 1280, 720

SKY = [(0.0, rgb("indigo", 0.85)), (0.30, rgb("violet")), (0.55, rgb("plum")), (0.72, rgb("rose")),
       (0.86, rgb("coral")), (1.0, rgb("peach"))]


def sky(ctx, w, h, horizon, seed, stars=60, sun=True):
    """The dusk: a gradient down to a warm horizon, stars in the upper sky, a low sun glow and a
    few soft cloud banks catching the light."""
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(vertical_gradient(0, horizon, SKY))
    ctx.fill()
    rng = np.random.RandomState(seed)
    for _ in range(stars):
        x, y = rng.rand() * w, (rng.rand() ** 1.6) * horizon * 0.55
        r = (1.5 + rng.rand() * 3.5) * w / 1280
        fade = 1.0 - y / (horizon * 0.6)
        if rng.rand() < 0.25:
            star_path(ctx, x, y, 4, r * 2.2, r * 0.55, roundness=0.25)
            ctx.set_source_rgba(*rgb("goldlight", 1.5), 0.9 * fade)
            ctx.fill()
        else:
            soft_blob(ctx, x, y, r, rgb("moon"), 0.85 * fade, 0.35)
    if sun:
        cx, cy = w * 0.68, horizon * 0.93
        soft_blob(ctx, cx, cy, w * 0.42, rgb("skygold"), 0.35, 0.0)
        soft_blob(ctx, cx, cy, w * 0.16, rgb("haze"), 0.55, 0.2)
        soft_blob(ctx, cx, cy, w * 0.045, rgb("white"), 0.95, 0.7)


def clouds(img, horizon, seed, count=9):
    """Long soft cloud banks across the sky, lit rose below and gold near the horizon."""
    w, h = img.size
    rng = np.random.RandomState(seed)
    mask = Image.new("L", (w, h), 0)
    draw = ImageDraw.Draw(mask)
    for _ in range(count):
        cx, cy = rng.rand() * w, horizon * (0.25 + rng.rand() * 0.55)
        length = w * (0.12 + rng.rand() * 0.18)
        thick = h * (0.018 + rng.rand() * 0.02)
        for k in range(9):
            t = k / 8.0 - 0.5
            px = cx + t * length
            rx = length * (0.16 + 0.08 * rng.rand())
            ry = thick * (1.0 - abs(t) * 1.2) * (0.8 + 0.5 * rng.rand())
            draw.ellipse((px - rx, cy - ry * 1.4, px + rx, cy + ry * 0.6), fill=int(150 + rng.rand() * 60))
    mask = mask.filter(ImageFilter.GaussianBlur(h * 0.012))
    a = np.asarray(mask).astype(np.float64)[..., None] / 255.0 * 0.55
    y = np.linspace(0.0, 1.0, h)[:, None, None] * h / max(horizon, 1.0)
    lit = np.array(rgb("rose")) * (1 - np.clip(y, 0, 1)) + np.array(rgb("skygold")) * np.clip(y, 0, 1)
    base = np.asarray(img.convert("RGB")).astype(np.float64) / 255.0
    out = base * (1 - a) + lit * a
    return Image.fromarray((np.clip(out, 0, 1) * 255 + 0.5).astype(np.uint8), "RGB").convert(img.mode)


def hill_path(ctx, w, h, base, amplitude, waves, phase):
    ctx.move_to(0, h)
    ctx.line_to(0, base)
    steps = 64
    for i in range(steps + 1):
        x = w * i / steps
        y = base - amplitude * (0.55 + 0.45 * math.sin(x / w * math.pi * waves + phase)
                                * math.cos(x / w * math.pi * waves * 0.37 + phase * 1.7))
        ctx.line_to(x, y)
    ctx.line_to(w, h)
    ctx.close_path()


def round_tree(ctx, x, y, size, crown, trunk):
    ctx.rectangle(x - size * 0.08, y - size * 0.5, size * 0.16, size * 0.5)
    ctx.set_source_rgb(*trunk)
    ctx.fill()
    for dx, dy, r in ((0, -0.82, 0.42), (-0.26, -0.6, 0.3), (0.26, -0.62, 0.32)):
        ctx.arc(x + dx * size, y + dy * size, r * size, 0, 2 * math.pi)
        ctx.set_source_rgb(*crown)
        ctx.fill()


def pine(ctx, x, y, size, colour):
    for k in range(3):
        top = y - size * (1.0 - k * 0.22)
        half = size * (0.22 + k * 0.07)
        base = top + size * 0.42
        ctx.move_to(x, top)
        ctx.curve_to(x + half * 0.3, top + size * 0.1, x + half * 0.9, base - size * 0.08, x + half, base)
        ctx.line_to(x - half, base)
        ctx.curve_to(x - half * 0.9, base - size * 0.08, x - half * 0.3, top + size * 0.1, x, top)
        ctx.close_path()
        ctx.set_source_rgb(*colour)
        ctx.fill()


def hills(ctx, w, h, horizon, seed):
    """Three ranges of hills fading into the haze, the nearer ones wooded."""
    rng = np.random.RandomState(seed)
    layers = [
        (horizon + 10, 70, 2.3, 0.4, mix(rgb("lilac"), rgb("plum"), 0.45), None),
        (horizon + 70, 80, 3.1, 2.0, mix(rgb("seateal"), rgb("dusk"), 0.45), mix(rgb("teal"), rgb("dusk"), 0.5)),
        (horizon + 150, 90, 2.0, 4.1, mix(rgb("moss"), rgb("dusk"), 0.3), mix(rgb("forest"), rgb("dusk"), 0.35)),
    ]
    for base, amp, waves, phase, colour, trees in layers:
        base, amp = base * h / H, amp * h / H
        if trees:
            for _ in range(int(26 * w / W)):
                x = rng.rand() * w
                y = base - amp * (0.55 + 0.45 * math.sin(x / w * math.pi * waves + phase)
                                  * math.cos(x / w * math.pi * waves * 0.37 + phase * 1.7)) + 6
                size = (34 + rng.rand() * 40) * h / H
                if rng.rand() < 0.5:
                    pine(ctx, x, y, size, trees)
                else:
                    round_tree(ctx, x, y, size, trees, trees)
        hill_path(ctx, w, h, base, amp, waves, phase)
        ctx.set_source(vertical_gradient(base - amp, h, [(0, colour), (1, mix(colour, rgb("dusk"), 0.5))]))
        ctx.fill()
        # haze at the foot of each range
        ctx.rectangle(0, base - amp * 0.3, w, amp * 1.4)
        ctx.set_source(vertical_gradient(base - amp * 0.3, base + amp * 1.1,
                                         [(0, (*rgb("rose"), 0.0)), (0.5, (*rgb("rose"), 0.18)),
                                          (1, (*rgb("rose"), 0.0))]))
        ctx.fill()


def fireflies(ctx, w, h, seed, count):
    rng = np.random.RandomState(seed)
    for _ in range(count):
        x, y = rng.rand() * w, h * (0.45 + rng.rand() * 0.5)
        r = 3 + rng.rand() * 5
        soft_blob(ctx, x, y, r * 4, rgb("lantern"), 0.25, 0.0)
        soft_blob(ctx, x, y, r, rgb("goldlight", 1.4), 0.95, 0.5)


def text_layer(size, lines):
    """Text drawn with PIL at 2x and reduced, with a soft dark shadow: (text, font px, centre, colour,
    outline px)."""
    k = 2
    img = Image.new("RGBA", (size[0] * k, size[1] * k), (0, 0, 0, 0))
    shadow = Image.new("L", img.size, 0)
    fill = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ink = tuple(int(c * 255 + 0.5) for c in col("eye_dark")) + (255,)
    for text, px, (cx, cy), colour, outline in lines:
        font = ImageFont.truetype(FONT_BOLD, px * k)
        ImageDraw.Draw(shadow).text((cx * k, cy * k + 4 * k), text, font=font, fill=200, anchor="mm",
                                    stroke_width=outline * k)
        ImageDraw.Draw(fill).text((cx * k, cy * k), text, font=font,
                                  fill=tuple(int(c * 255 + 0.5) for c in colour) + (255,), anchor="mm",
                                  stroke_width=outline * k, stroke_fill=ink)
    shadow = shadow.filter(ImageFilter.GaussianBlur(5 * k))
    dark = Image.new("RGBA", img.size, tuple(int(c * 255) for c in col("eye_dark")) + (0,))
    dark.putalpha(shadow)
    img = Image.alpha_composite(img, dark)
    img = Image.alpha_composite(img, fill)
    return img.resize(size, Image.LANCZOS)


def loading_picture():
    horizon = H * 0.62
    back, ctx = canvas(W, H)
    sky(ctx, W, H, horizon, seed=11)
    cloudy = clouds(to_image(back), horizon, seed=14).convert("RGBA")
    surface, ctx = canvas(W, H)
    ctx.set_source_surface(image_surface(cloudy))
    ctx.paint()
    hills(ctx, W, H, horizon, seed=12)
    fireflies(ctx, W, H, seed=13, count=26)
    # a soft vignette pulls the eye to the middle
    ctx.rectangle(0, 0, W, H)
    ctx.set_source(vertical_gradient(0, H, [(0, (*rgb("ink"), 0.35)), (0.3, (*rgb("ink"), 0.0)),
                                            (0.75, (*rgb("ink"), 0.0)), (1, (*rgb("ink"), 0.45))]))
    ctx.fill()

    # the two friends peeking over the panel
    px, py, pw, ph = W / 2 - 260, H * 0.70, 520, 120
    ctx.save()
    ctx.rectangle(0, 0, W, py + 14)
    ctx.clip()
    ridaz(ctx, 0.62, W / 2 - 230, py - 132, shoulders=True)
    rabbit(ctx, 0.62, W / 2 + 72, py - 140, shoulders=True)
    ctx.restore()
    # the panel: a cream card with a gold rim
    rounded_rect(ctx, px - 6, py - 6, pw + 12, ph + 12, 40)
    ctx.set_source(vertical_gradient(py, py + ph, [(0, rgb("goldlight", 1.2)), (0.5, rgb("gold")),
                                                   (1, rgb("golddeep"))]))
    ctx.fill()
    rounded_rect(ctx, px, py, pw, ph, 34)
    ctx.set_source(vertical_gradient(py, py + ph, [(0, rgb("cream")), (1, rgb("parchment"))]))
    ctx.fill_preserve()
    ctx.set_line_width(4)
    ctx.set_source_rgb(*col("eye_dark"))
    ctx.stroke()
    # three dots of a loading row, growing
    for i in range(3):
        cx = W / 2 + 150 + i * 30
        r = 7 + i * 2.5
        ctx.arc(cx, py + ph * 0.5 + 2, r, 0, 2 * math.pi)
        ctx.set_source_rgb(*mix(rgb("amber"), rgb("berry"), i / 2))
        ctx.fill_preserve()
        ctx.set_line_width(3)
        ctx.set_source_rgb(*col("eye_dark"))
        ctx.stroke()
    img = to_image(surface)
    ink = col("eye_dark")
    words = text_layer((W, H), [
        ("Quillwick", 96, (W / 2, H * 0.20), rgb("goldlight", 1.25), 5),
        ("Loading", 50, (W / 2 - 30, py + ph * 0.5), ink, 0),
        ("Tip: press Space again in the air to float with Ridaz", 24, (W / 2, H * 0.94), rgb("cream"), 0),
    ])
    return Image.alpha_composite(img, words).convert("RGB")


def sky_backdrop():
    """Sky down to the horizon at 45 % of the height, then the evening haze below it, deepening
    towards the bottom, which shows through pits and past the ends of the world."""
    w, h = 1024, 1024
    horizon = h * 0.45
    surface, ctx = canvas(w, h)
    sky(ctx, w, h, horizon, seed=21, stars=80)
    ctx.rectangle(0, horizon - 1, w, h - horizon + 1)
    ctx.set_source(vertical_gradient(horizon - 1, h, [(0, rgb("peach")), (0.08, mix(rgb("rose"), rgb("plum"), 0.5)),
                                                        (0.45, rgb("dusk")), (1, rgb("night"))]))
    ctx.fill()
    return clouds(to_image(surface), horizon, seed=22, count=11).convert("RGB")


def main(game):
    tex = os.path.join(game, "Art Assets", "Textures")
    save_png(loading_picture(), os.path.join(tex, "GOLD GUI ASSETS HERE", "New Loading", "QLW_LoadingScreen.png"))
    save_png(sky_backdrop(), os.path.join(tex, "Backgrounds", "Sky_Dusk.png"))


if __name__ == "__main__":
    main(sys.argv[1])
