"""Paints the two HUD portraits, the window icon and the mouse cursor.

usage: portraits.py GAME_DIR
Writes under GAME_DIR/Art Assets/Textures/: "GOLD GUI ASSETS HERE/HUD/HUD_RidazPortrait.png",
"GOLD GUI ASSETS HERE/HUD/HUD_RabbitPortrait.png", gameIcon.bmp and MouseIcon.png."""

import math
import os
import sys

import numpy as np
from PIL import Image

from canvas import (canvas, image_to_array, mix, radial, rgb, save_bmp, save_png, soft_blob,
                    star_path, to_image, vertical_gradient)

# The characters' colours, as the models paint them (tools/models/palette.py swatches:
# top and bottom of each gradient cell).
CHARACTER = {
    "ridaz_fur": ("7686f4", "4250b6"),
    "ridaz_fur_dark": ("5561ce", "2f378a"),
    "cream": ("fff3da", "f0d5ac"),
    "pink": ("ffbdd0", "ee7fa2"),
    "cape": ("ffa04c", "e55e2c"),
    "cape_lining": ("ffd86e", "f2a53a"),
    "eye_white": ("ffffff", "e4e8ff"),
    "eye_dark": ("2e2644", "1a1430"),
    "blush": ("ff9cb3", "ff86a2"),
    "rabbit_fur": ("fff8f0", "e2d4c8"),
    "rabbit_patch": ("edb680", "c98955"),
    "vest": ("45c4a4", "23877a"),
    "vest_trim": ("ffd66e", "f0ae3e"),
    "iris_ridaz": ("5a66e0", "3b3fa8"),
    "iris_rabbit": ("c07a44", "9a5a2e"),
}

LINE = 5.0  # outline width at 256 px


def col(name, t=0.0):
    top, bottom = CHARACTER[name]
    a = np.array([int(top[i:i + 2], 16) for i in (0, 2, 4)]) / 255.0
    b = np.array([int(bottom[i:i + 2], 16) for i in (0, 2, 4)]) / 255.0
    return tuple(a + (b - a) * t)


def grad(name, y0, y1):
    return vertical_gradient(y0, y1, [(0, col(name, 0)), (1, col(name, 1))])


def ellipse(ctx, cx, cy, rx, ry, angle=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.scale(rx, ry)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def fill_outline(ctx, source, width=LINE):
    ctx.set_source(source) if not isinstance(source, tuple) else ctx.set_source_rgb(*source)
    ctx.fill_preserve()
    ctx.set_line_width(width)
    ctx.set_line_join(1)
    ctx.set_source_rgb(*col("eye_dark"))
    ctx.stroke()


def eye(ctx, cx, cy, rx, ry, iris, look=(0.0, 0.0)):
    ellipse(ctx, cx, cy, rx, ry)
    fill_outline(ctx, grad("eye_white", cy - ry, cy + ry))
    ix, iy = cx + look[0] * rx * 0.25, cy + look[1] * ry * 0.2 + ry * 0.08
    ellipse(ctx, ix, iy, rx * 0.66, ry * 0.72)
    ctx.set_source(grad(iris, iy - ry * 0.7, iy + ry * 0.7))
    ctx.fill()
    ellipse(ctx, ix, iy + ry * 0.04, rx * 0.40, ry * 0.46)
    ctx.set_source_rgb(*col("eye_dark", 1))
    ctx.fill()
    soft_blob(ctx, ix - rx * 0.22, iy - ry * 0.28, rx * 0.26, (1, 1, 1), 1.0, 0.75)
    soft_blob(ctx, ix + rx * 0.22, iy + ry * 0.26, rx * 0.11, (1, 1, 1), 0.9, 0.7)


def smile(ctx, cx, cy, w, depth):
    ctx.move_to(cx - w, cy)
    ctx.curve_to(cx - w * 0.5, cy + depth, cx + w * 0.5, cy + depth, cx + w, cy)
    ctx.set_line_width(LINE * 0.9)
    ctx.set_line_cap(1)
    ctx.set_source_rgb(*col("eye_dark"))
    ctx.stroke()


def brow(ctx, cx, cy, w, tilt):
    ctx.move_to(cx - w, cy + tilt)
    ctx.curve_to(cx - w * 0.4, cy - 5, cx + w * 0.4, cy - 5, cx + w, cy - tilt)
    ctx.set_line_width(LINE * 1.1)
    ctx.set_line_cap(1)
    ctx.set_source_rgb(*col("ridaz_fur_dark", 1))
    ctx.stroke()


def ridaz(ctx, s=1.0, ox=0.0, oy=0.0, shoulders=True):
    """Ridaz's head and shoulders in a 256 x 256 frame: a round blue head with a three-spike
    tuft, long ears hanging at its sides (he flaps them to float), big eyes under dark brows,
    a cream muzzle and an orange scarf knotted at the throat."""
    ctx.save()
    ctx.translate(ox, oy)
    ctx.scale(s, s)
    if shoulders:
        ctx.move_to(44, 262)
        ctx.curve_to(50, 206, 90, 188, 128, 188)
        ctx.curve_to(166, 188, 206, 206, 212, 262)
        ctx.close_path()
        fill_outline(ctx, grad("ridaz_fur", 188, 262))
        ellipse(ctx, 128, 262, 46, 44)
        ctx.set_source(grad("cream", 218, 306))
        ctx.fill()
    # hanging ears, pink on the inside
    for side in (-1, 1):
        ctx.save()
        ctx.translate(128 + side * 58, 104)
        ctx.rotate(-side * 0.16)
        ctx.move_to(0, -10)
        ctx.curve_to(side * 26, -6, side * 34, 64, side * 16, 104)
        ctx.curve_to(side * 8, 118, -side * 14, 112, -side * 16, 92)
        ctx.curve_to(-side * 20, 50, -side * 14, 0, 0, -10)
        ctx.close_path()
        fill_outline(ctx, grad("ridaz_fur", -10, 118))
        ctx.move_to(-side * 4, 6)
        ctx.curve_to(-side * 10, 40, -side * 10, 76, -side * 6, 94)
        ctx.curve_to(side * 2, 100, side * 6, 70, side * 4, 30)
        ctx.close_path()
        ctx.set_source(grad("pink", 6, 100))
        ctx.fill()
        ctx.restore()
    # the tuft: three spikes, the middle one tallest
    for x, h, lean in ((110, 34, -0.35), (128, 46, 0.0), (146, 34, 0.35)):
        ctx.save()
        ctx.translate(x, 80)
        ctx.rotate(lean)
        ctx.move_to(-11, 6)
        ctx.curve_to(-8, -h * 0.5, -2, -h * 0.8, 0, -h)
        ctx.curve_to(2, -h * 0.8, 8, -h * 0.5, 11, 6)
        ctx.close_path()
        fill_outline(ctx, grad("ridaz_fur_dark", -h, 6))
        ctx.restore()
    ellipse(ctx, 128, 130, 68, 62)
    fill_outline(ctx, grad("ridaz_fur", 68, 192))
    # muzzle, cheeks, eyes under brows, pink nose, smile
    ellipse(ctx, 128, 164, 32, 20)
    ctx.set_source(grad("cream", 144, 184))
    ctx.fill()
    for side in (-1, 1):
        ellipse(ctx, 128 + side * 46, 158, 12, 8)
        ctx.set_source_rgba(*col("blush"), 0.85)
        ctx.fill()
    eye(ctx, 105, 124, 20, 25, "iris_ridaz", (0.25, 0))
    eye(ctx, 151, 124, 20, 25, "iris_ridaz", (0.25, 0))
    brow(ctx, 103, 92, 14, 3)
    brow(ctx, 153, 92, 14, -3)
    ellipse(ctx, 128, 152, 9, 6)
    ctx.set_source(grad("pink", 146, 158))
    ctx.fill_preserve()
    ctx.set_line_width(LINE * 0.6)
    ctx.set_source_rgb(*col("eye_dark"))
    ctx.stroke()
    smile(ctx, 128, 166, 12, 8)
    if shoulders:
        # the scarf: a band round the neck, a knot and a short tail
        ctx.move_to(76, 190)
        ctx.curve_to(100, 206, 156, 206, 180, 190)
        ctx.curve_to(186, 198, 184, 208, 178, 214)
        ctx.curve_to(154, 226, 102, 226, 78, 214)
        ctx.curve_to(72, 208, 70, 198, 76, 190)
        ctx.close_path()
        fill_outline(ctx, grad("cape", 190, 226))
        ctx.move_to(122, 214)
        ctx.line_to(112, 250)
        ctx.line_to(132, 246)
        ctx.line_to(136, 214)
        ctx.close_path()
        fill_outline(ctx, grad("cape", 214, 250))
        ellipse(ctx, 128, 212, 12, 10)
        fill_outline(ctx, grad("cape_lining", 202, 222), LINE * 0.8)
    ctx.restore()


def rabbit(ctx, s=1.0, ox=0.0, oy=0.0, shoulders=True):
    """The rabbit's head and shoulders: white fur, tan patches round both eyes, long ears with
    pink insides and tan tips, buck teeth, whiskers and a teal vest with gold buttons."""
    ctx.save()
    ctx.translate(ox, oy)
    ctx.scale(s, s)
    if shoulders:
        ctx.move_to(48, 262)
        ctx.curve_to(56, 204, 92, 190, 128, 190)
        ctx.curve_to(164, 190, 200, 204, 208, 262)
        ctx.close_path()
        fill_outline(ctx, grad("rabbit_fur", 190, 262))
        ellipse(ctx, 128, 262, 34, 46)
        ctx.set_source(grad("cream", 216, 308))
        ctx.fill()
        # the vest, open at the front, gold buttons down one side
        for side in (-1, 1):
            ctx.move_to(128 + side * 84, 262)
            ctx.curve_to(128 + side * 80, 220, 128 + side * 62, 200, 128 + side * 36, 196)
            ctx.curve_to(128 + side * 40, 220, 128 + side * 34, 244, 128 + side * 28, 262)
            ctx.close_path()
            fill_outline(ctx, grad("vest", 196, 262))
        for y in (222, 246):
            ctx.arc(128 - 44, y, 5.5, 0, 2 * math.pi)
            fill_outline(ctx, grad("vest_trim", y - 6, y + 6), LINE * 0.6)
    # long ears with tan tips
    for side, tilt in ((-1, -0.16), (1, 0.2)):
        ctx.save()
        ctx.translate(128 + side * 28, 86)
        ctx.rotate(tilt)
        ellipse(ctx, 0, -52, 20, 62)
        ctx.set_source(grad("rabbit_fur", -114, 10))
        ctx.fill()
        ctx.save()
        ellipse(ctx, 0, -52, 20, 62)
        ctx.clip()
        ctx.new_path()
        ellipse(ctx, 0, -116, 30, 24)
        ctx.set_source(grad("rabbit_patch", -140, -92))
        ctx.fill()
        ctx.restore()
        ellipse(ctx, 0, -44, 9, 44)
        ctx.set_source(grad("pink", -88, 0))
        ctx.fill()
        ellipse(ctx, 0, -52, 20, 62)
        ctx.set_line_width(LINE)
        ctx.set_source_rgb(*col("eye_dark"))
        ctx.stroke()
        ctx.restore()
    ellipse(ctx, 128, 136, 62, 58)
    fill_outline(ctx, grad("rabbit_fur", 78, 194))
    # tan patches round both eyes
    ctx.save()
    ellipse(ctx, 128, 136, 62, 58)
    ctx.clip()
    ctx.new_path()
    for side in (-1, 1):
        ellipse(ctx, 128 + side * 24, 126, 27, 25, side * 0.3)
        ctx.set_source(grad("rabbit_patch", 100, 152))
        ctx.fill()
    ctx.restore()
    ellipse(ctx, 128, 136, 62, 58)
    ctx.set_line_width(LINE)
    ctx.set_source_rgb(*col("eye_dark"))
    ctx.stroke()
    for side in (-1, 1):
        ellipse(ctx, 128 + side * 40, 162, 11, 7)
        ctx.set_source_rgba(*col("blush"), 0.75)
        ctx.fill()
    eye(ctx, 106, 126, 16, 19, "iris_rabbit", (-0.1, 0))
    eye(ctx, 150, 126, 16, 19, "iris_rabbit", (-0.1, 0))
    # muzzle, teeth, nose, whiskers
    ellipse(ctx, 118, 164, 14, 11)
    ellipse(ctx, 138, 164, 14, 11)
    ctx.set_source_rgb(*rgb("white"))
    ctx.fill()
    ctx.rectangle(121, 170, 14, 14)
    fill_outline(ctx, (1, 1, 1), LINE * 0.7)
    ctx.move_to(128, 170)
    ctx.line_to(128, 184)
    ctx.set_line_width(LINE * 0.6)
    ctx.stroke()
    ellipse(ctx, 128, 155, 9, 6)
    ctx.set_source(grad("pink", 149, 161))
    ctx.fill_preserve()
    ctx.set_line_width(LINE * 0.6)
    ctx.set_source_rgb(*col("eye_dark"))
    ctx.stroke()
    ctx.set_line_width(2.5)
    ctx.set_line_cap(1)
    for side in (-1, 1):
        for k in (-1, 0, 1):
            ctx.move_to(128 + side * 22, 164 + k * 5)
            ctx.line_to(128 + side * 50, 160 + k * 10)
        ctx.stroke()
    ctx.restore()


def badge_back(ctx, n, sky_top, sky_bottom, hill):
    c = n / 2
    ctx.arc(c, c, c * 0.9, 0, 2 * math.pi)
    ctx.set_source(vertical_gradient(c * 0.1, c * 1.9, [(0, sky_top), (0.65, sky_bottom),
                                                        (1, rgb("haze"))]))
    ctx.fill()
    ctx.save()
    ctx.arc(c, c, c * 0.9, 0, 2 * math.pi)
    ctx.clip()
    rng = np.random.RandomState(7)
    for _ in range(9):
        x, y = rng.rand() * n, rng.rand() * n * 0.45 + n * 0.08
        star_path(ctx, x, y, 4, 5 + rng.rand() * 4, 1.5, roundness=0.2)
        ctx.set_source_rgba(*rgb("goldlight", 1.4), 0.8)
        ctx.fill()
    ctx.move_to(0, n * 0.78)
    ctx.curve_to(n * 0.3, n * 0.62, n * 0.6, n * 0.86, n, n * 0.7)
    ctx.line_to(n, n)
    ctx.line_to(0, n)
    ctx.close_path()
    ctx.set_source_rgba(*hill, 1.0)
    ctx.fill()
    ctx.restore()


def badge_rim(ctx, n):
    c = n / 2
    ctx.arc(c, c, c * 0.9, 0, 2 * math.pi)
    ctx.set_line_width(n * 0.075)
    ctx.set_source(vertical_gradient(0, n, [(0, rgb("goldlight", 1.3)), (0.5, rgb("gold")),
                                            (1, rgb("golddeep"))]))
    ctx.stroke()
    for r in (c * 0.9 + n * 0.0375, c * 0.9 - n * 0.0375):
        ctx.arc(c, c, r, 0, 2 * math.pi)
        ctx.set_line_width(LINE * 0.9)
        ctx.set_source_rgb(*col("eye_dark"))
        ctx.stroke()
    # a glint on the rim
    ctx.arc(c, c, c * 0.9, math.pi * 1.1, math.pi * 1.4)
    ctx.set_line_width(n * 0.022)
    ctx.set_line_cap(1)
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.stroke()


def portrait(draw, sky_top, sky_bottom, hill, ears_in_front):
    n = 256
    s, ctx = canvas(n, n)
    badge_back(ctx, n, sky_top, sky_bottom, hill)
    ctx.save()
    ctx.arc(n / 2, n / 2, n / 2 * 0.9, 0, 2 * math.pi)
    ctx.clip()
    draw(ctx, 0.84, 20, 30)
    ctx.restore()
    badge_rim(ctx, n)
    if ears_in_front:
        # the head again, unclipped above the rim, so the ears stick out of the frame
        ctx.save()
        ctx.rectangle(0, 0, n, n * 0.42)
        ctx.clip()
        draw(ctx, 0.84, 20, 30, shoulders=False)
        ctx.restore()
    return to_image(s)


def icon():
    """32 x 32 Ridaz head; pixels less than half covered become the magenta key colour, and
    the edge pixels are mixed over the outline colour so no pink fringe shows."""
    n = 256
    s, ctx = canvas(n, n)
    ridaz(ctx, 1.04, -5, -30, shoulders=False)
    img = to_image(s).convert("RGBa").resize((32, 32), Image.LANCZOS).convert("RGBA")
    arr = image_to_array(img)
    a = arr[..., 3:4]
    edge = np.array(col("eye_dark"))
    out = np.where(a >= 0.5, arr[..., :3] * a + edge * (1 - a), np.array([1.0, 0.0, 1.0]))
    return Image.fromarray((out * 255 + 0.5).astype(np.uint8), "RGB")


def cursor():
    """The game draws the cursor centred on the mouse position, so the point is the middle:
    a gold sparkle with a white heart and a dark rim that reads on any background."""
    n = 256
    s, ctx = canvas(n, n)
    c = n / 2
    soft_blob(ctx, c, c, c * 0.98, rgb("goldlight", 1.2), 0.35, 0.0)
    star_path(ctx, c, c, 4, c * 0.92, c * 0.26, roundness=0.35)
    ctx.set_source(radial(c, c, c * 0.9, [(0, rgb("white")), (0.35, rgb("goldlight", 1.2)),
                                          (1, rgb("amber"))]))
    ctx.fill_preserve()
    ctx.set_line_width(n * 0.05)
    ctx.set_line_join(1)
    ctx.set_source_rgb(*col("eye_dark"))
    ctx.stroke()
    ctx.arc(c, c, n * 0.07, 0, 2 * math.pi)
    ctx.set_source_rgb(*rgb("white"))
    ctx.fill_preserve()
    ctx.set_line_width(n * 0.025)
    ctx.set_source_rgb(*col("eye_dark"))
    ctx.stroke()
    return to_image(s).convert("RGBa").resize((64, 64), Image.LANCZOS).convert("RGBA")


def main(game):
    tex = os.path.join(game, "Art Assets", "Textures")
    hud = os.path.join(tex, "GOLD GUI ASSETS HERE", "HUD")
    save_png(portrait(ridaz, rgb("violet"), rgb("rose"), mix(rgb("moss"), rgb("dusk"), 0.2),
                      True), os.path.join(hud, "HUD_RidazPortrait.png"))
    save_png(portrait(rabbit, rgb("indigo"), rgb("plum"), mix(rgb("forest"), rgb("dusk"), 0.2),
                      True), os.path.join(hud, "HUD_RabbitPortrait.png"))
    save_bmp(icon(), os.path.join(tex, "gameIcon.bmp"))
    save_png(cursor(), os.path.join(tex, "MouseIcon.png"))


if __name__ == "__main__":
    main(sys.argv[1])
