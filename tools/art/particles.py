"""Paints the engine's default textures and the particle sheets.

usage: particles.py GAME_DIR
Writes under GAME_DIR/Art Assets/Textures/: the default_*.png textures and
Particles/{Fire,Smoke,Snow,Star,ButterflySprite,Magic_Effect}.png."""

import math
import os
import sys

import numpy as np
from PIL import Image

from canvas import (canvas, from_array, mix, radial, rgb, rounded_rect, save_png, soft_blob,
                    star_path, tileable_noise, to_image)

SUPER = 8  # small frames are painted this many times larger, then reduced


def reduce(img, w, h):
    return img.resize((w, h), Image.LANCZOS)


def strip(frames):
    w = sum(f.width for f in frames)
    out = Image.new("RGBA", (w, frames[0].height), (0, 0, 0, 0))
    x = 0
    for f in frames:
        out.paste(f, (x, 0))
        x += f.width
    return out


# Default textures ---------------------------------------------------------

def paper(size, base, seed, depth):
    """A flat colour with a faint paper grain, so untextured models still look painted."""
    n = tileable_noise(size, 4, seed, octaves=5)
    shade = 1.0 - depth * (n - 0.5) * 2
    arr = np.clip(np.array(base)[None, None, :] * shade[..., None], 0, 1)
    return from_array(arr)


def swatch(size, name, seed):
    n = tileable_noise(size, 4, seed, octaves=4)
    y = np.linspace(0, 1, size)[:, None]
    top, bottom = np.array(rgb(name, 1.12)), np.array(rgb(name, 0.86))
    arr = top[None, None, :] * (1 - y[..., None]) + bottom[None, None, :] * y[..., None]
    arr = arr * (1.0 - 0.06 * (n[..., None] - 0.5))
    return from_array(np.broadcast_to(arr, (size, size, 3)).copy())


def quad_default():
    s, ctx = canvas(128, 128)
    rounded_rect(ctx, 4, 4, 120, 120, 26)
    ctx.set_source(radial(64, 40, 110, [(0, rgb("cream", 1.3)), (1, rgb("parchment"))]))
    ctx.fill_preserve()
    ctx.set_line_width(5)
    ctx.set_source_rgb(*rgb("woodlight"))
    ctx.stroke()
    return to_image(s)


def random_normals(size, seed):
    rng = np.random.RandomState(seed)
    v = rng.normal(size=(size, size, 3))
    v /= np.linalg.norm(v, axis=2, keepdims=True)
    return from_array(v * 0.5 + 0.5)


# Particle frames ---------------------------------------------------------

def fire_frame(i):
    """Soft warm-white flame blobs; the game tints them (yellow for fire, white for puffs)."""
    n = 8 * SUPER
    s, ctx = canvas(n, n)
    c = n / 2
    rng = np.random.RandomState(100 + i)
    core = mix(rgb("white"), rgb("lantern"), 0.15)
    rim = mix(rgb("peach"), rgb("white"), 0.35)
    if i == 0:
        soft_blob(ctx, c, c, c * 0.98, rim, 0.85, 0.15)
        soft_blob(ctx, c, c * 1.05, c * 0.62, core, 1.0, 0.35)
    else:
        for _ in range(3):
            dx, dy = (rng.rand(2) - 0.5) * c * 0.5
            soft_blob(ctx, c + dx, c + dy, c * (0.7 + 0.25 * rng.rand()), rim, 0.6, 0.2)
        soft_blob(ctx, c, c * 1.1, c * 0.5, core, 1.0, 0.3)
    return reduce(to_image(s), 8, 8)


def smoke_frame(i):
    n = 8 * SUPER
    s, ctx = canvas(n, n)
    c = n / 2
    rng = np.random.RandomState(200 + i)
    body = mix(rgb("pebble"), rgb("lilac"), 0.25)
    for k in range(4 if i else 1):
        dx, dy = (rng.rand(2) - 0.5) * c * (0.45 if k else 0)
        soft_blob(ctx, c + dx, c + dy, c * (0.95 if k == 0 else 0.6), body, 0.75, 0.25)
    soft_blob(ctx, c * 0.85, c * 0.8, c * 0.45, rgb("moon", 1.3), 0.5, 0.0)
    return reduce(to_image(s), 8, 8)


def snow_frame(i):
    """A snowflake, white with a cool edge: two soft round flakes and two six-armed stars."""
    n = 16 * SUPER
    s, ctx = canvas(n, n)
    c = n / 2
    if i < 2:
        soft_blob(ctx, c, c, c * (0.8 if i == 0 else 0.62), mix(rgb("white"), rgb("skyblue"), 0.15), 0.9, 0.35)
        soft_blob(ctx, c * 0.9, c * 0.9, c * 0.3, rgb("white"), 1.0, 0.5)
        return reduce(to_image(s), 16, 16)
    ctx.set_line_cap(1)  # round
    ctx.set_line_width(n * (0.09 if i == 2 else 0.07))
    ctx.set_source_rgba(*rgb("white"), 0.95)
    for k in range(6):
        a = k * math.pi / 3 + (0.0 if i == 2 else math.pi / 6)
        tip = c * 0.82
        ctx.move_to(c, c)
        ctx.line_to(c + math.cos(a) * tip, c + math.sin(a) * tip)
        for side in (-1, 1):  # a pair of little branches on each arm
            bx, by = c + math.cos(a) * tip * 0.55, c + math.sin(a) * tip * 0.55
            b = a + side * 0.7
            ctx.move_to(bx, by)
            ctx.line_to(bx + math.cos(b) * tip * 0.3, by + math.sin(b) * tip * 0.3)
    ctx.stroke()
    soft_blob(ctx, c, c, c * 0.25, rgb("white"), 1.0, 0.4)
    return reduce(to_image(s), 16, 16)


def sparkle_frame(i):
    """64 x 64 sparkles: a four-point glint (the one the glitter uses), a five-point star,
    a small twinkle and a soft ring."""
    n = 64 * 4
    s, ctx = canvas(n, n)
    c = n / 2
    soft_blob(ctx, c, c, c * 0.95, rgb("goldlight"), 0.45, 0.0)
    if i == 0:
        star_path(ctx, c, c, 4, c * 0.96, c * 0.16, roundness=0.2)
        ctx.set_source(radial(c, c, c, [(0, rgb("white")), (0.3, rgb("goldlight", 1.3)),
                                        (1, rgb("gold"))]))
        ctx.fill()
        star_path(ctx, c, c, 4, c * 0.5, c * 0.1, rot=-math.pi / 4, roundness=0.2)
        ctx.set_source_rgba(*rgb("white"), 0.85)
        ctx.fill()
    elif i == 1:
        star_path(ctx, c, c * 1.04, 5, c * 0.82, c * 0.38, roundness=0.45)
        ctx.set_source(radial(c, c * 0.85, c, [(0, rgb("goldlight", 1.5)), (0.6, rgb("gold")),
                                               (1, rgb("amber"))]))
        ctx.fill_preserve()
        ctx.set_line_width(n * 0.035)
        ctx.set_source_rgb(*rgb("golddeep"))
        ctx.stroke()
        soft_blob(ctx, c * 0.86, c * 0.8, c * 0.18, rgb("white"), 0.9, 0.3)
    elif i == 2:
        star_path(ctx, c, c, 4, c * 0.6, c * 0.12, roundness=0.2)
        ctx.set_source_rgb(*rgb("white"))
        ctx.fill()
        for a in range(4):
            x = c + math.cos(a * math.pi / 2 + math.pi / 4) * c * 0.62
            y = c + math.sin(a * math.pi / 2 + math.pi / 4) * c * 0.62
            soft_blob(ctx, x, y, c * 0.12, rgb("goldlight", 1.4), 1.0, 0.4)
    else:
        ctx.set_line_width(n * 0.07)
        ctx.arc(c, c, c * 0.6, 0, 2 * math.pi)
        ctx.set_source(radial(c, c, c * 0.8, [(0.5, (*rgb("white"), 1)),
                                              (1, (*rgb("goldlight"), 0.2))]))
        ctx.stroke()
        soft_blob(ctx, c, c, c * 0.3, rgb("white"), 0.8, 0.2)
    return reduce(to_image(s), 64, 64)


def butterfly_frame(i):
    """Seen from above, head up. Frame 0 has the wings spread, frame 4 nearly closed;
    the game plays 0..4..0 so the wings beat."""
    n = 64 * 4
    s, ctx = canvas(n, n)
    c = n / 2
    open_ = math.cos(i / 4 * math.pi * 0.44)  # 1 -> ~0.2
    body_len = n * 0.36
    for side in (-1, 1):
        ctx.save()
        ctx.translate(c, c)
        ctx.scale(side * open_, 1)
        # forewing
        ctx.move_to(n * 0.02, -n * 0.04)
        ctx.curve_to(n * 0.12, -n * 0.34, n * 0.46, -n * 0.40, n * 0.44, -n * 0.14)
        ctx.curve_to(n * 0.43, -n * 0.02, n * 0.20, n * 0.04, n * 0.02, n * 0.02)
        ctx.close_path()
        ctx.set_source(radial(n * 0.05, -n * 0.08, n * 0.45,
                              [(0, rgb("goldlight", 1.2)), (0.45, rgb("pumpkin")),
                               (0.85, rgb("berry")), (1, rgb("dusk"))]))
        ctx.fill_preserve()
        ctx.set_line_width(n * 0.022)
        ctx.set_source_rgb(*rgb("dusk"))
        ctx.stroke()
        # hindwing
        ctx.move_to(n * 0.02, n * 0.02)
        ctx.curve_to(n * 0.26, n * 0.02, n * 0.36, n * 0.16, n * 0.30, n * 0.28)
        ctx.curve_to(n * 0.24, n * 0.38, n * 0.08, n * 0.30, n * 0.02, n * 0.12)
        ctx.close_path()
        ctx.set_source(radial(n * 0.04, n * 0.06, n * 0.34,
                              [(0, rgb("pink", 1.2)), (0.6, rgb("magenta")), (1, rgb("dusk"))]))
        ctx.fill_preserve()
        ctx.stroke()
        # spots
        for (x, y, r) in ((0.33, -0.20, 0.045), (0.24, -0.27, 0.03), (0.18, 0.17, 0.035)):
            ctx.arc(n * x, n * y, n * r, 0, 2 * math.pi)
            ctx.set_source_rgb(*rgb("cream", 1.2))
            ctx.fill()
        ctx.restore()
    # body and antennae
    ctx.set_source_rgb(*rgb("ink"))
    ctx.save()
    ctx.translate(c, c)
    ctx.scale(n * 0.045, body_len / 2)
    ctx.arc(0, 0.05, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.fill()
    ctx.set_line_width(n * 0.018)
    ctx.set_line_cap(1)
    for side in (-1, 1):
        ctx.move_to(c, c - body_len * 0.45)
        ctx.curve_to(c + side * n * 0.04, c - n * 0.30, c + side * n * 0.08, c - n * 0.36,
                     c + side * n * 0.11, c - n * 0.40)
        ctx.stroke()
        ctx.arc(c + side * n * 0.11, c - n * 0.40, n * 0.02, 0, 2 * math.pi)
        ctx.fill()
    return reduce(to_image(s), 64, 64)


def magic_frame(i):
    """Swirls of aqua and lilac light for the checkpoint and switch spirals."""
    n = 64 * 4
    s, ctx = canvas(n, n)
    c = n / 2
    soft_blob(ctx, c, c, c * 0.95, rgb("aqua"), 0.35, 0.0)
    ctx.set_line_cap(1)
    arms = 3 if i % 2 == 0 else 2
    for k in range(arms):
        base = k * 2 * math.pi / arms + i * math.pi / 7
        ctx.new_path()
        for t in np.linspace(0, 1, 60):
            r = c * (0.1 + 0.62 * t)
            a = base + t * 2.6
            ctx.line_to(c + math.cos(a) * r, c + math.sin(a) * r)
        ctx.set_line_width(n * 0.05)
        ctx.set_source_rgba(*mix(rgb("lilac"), rgb("white"), 0.3), 0.9)
        ctx.stroke_preserve()
        ctx.set_line_width(n * 0.02)
        ctx.set_source_rgba(*rgb("white"), 1.0)
        ctx.stroke()
    soft_blob(ctx, c, c, c * 0.28, rgb("white"), 1.0, 0.3)
    return reduce(to_image(s), 64, 64)


def main(game):
    tex = os.path.join(game, "Art Assets", "Textures")
    part = os.path.join(tex, "Particles")
    save_png(paper(64, (1.0, 1.0, 1.0), 1, 0.02), os.path.join(tex, "default_Primitive_Tex.png"))
    save_png(swatch(64, "red", 2), os.path.join(tex, "default_Red_Tex.png"))
    save_png(swatch(64, "clothblue", 3), os.path.join(tex, "default_Blue_Tex.png"))
    save_png(swatch(64, "leaf", 4), os.path.join(tex, "default_Green_Tex.png"))
    save_png(quad_default(), os.path.join(tex, "default_Quad2D_Tex.png"))
    save_png(random_normals(64, 5), os.path.join(tex, "default_Normal_Tex.png"))

    save_png(strip([fire_frame(i) for i in range(8)]), os.path.join(part, "Fire.png"))
    save_png(strip([smoke_frame(i) for i in range(8)]), os.path.join(part, "Smoke.png"))
    save_png(strip([snow_frame(i) for i in range(4)]), os.path.join(part, "Snow.png"))
    save_png(strip([sparkle_frame(i) for i in range(4)]), os.path.join(part, "Star.png"))
    save_png(strip([butterfly_frame(i) for i in range(5)]),
             os.path.join(part, "ButterflySprite.png"))
    save_png(strip([magic_frame(i) for i in range(4)]), os.path.join(part, "Magic_Effect.png"))


if __name__ == "__main__":
    main(sys.argv[1])
