"""Paints the play HUD's pictures: the heart beside the hit points, the coin beside the coin
count, the four combo ratings on painted ribbons and the float and throw bonus sheets.

usage: hud.py GAME_DIR
Writes under GAME_DIR/Art Assets/Textures/GOLD GUI ASSETS HERE/: HUD/HUD_Heart.png,
HUD/HUD_Coin.png, Combo/Combo_NotBad.png, Combo/Combo_Good.png, Combo/Combo_Excellent.png,
Combo/Combo_Awesome.png (256 x 128 each) and Combo/Combo_Float.png, Combo/Combo_Throw.png
(sheets of eight 256 x 128 frames in a row: the ribbon springs in, the game steps through them)."""

import math
import os
import sys

import cairo

from canvas import FONT_BOLD, canvas, mix, radial, rgb, save_png, soft_blob, star_path, vertical_gradient

INK = rgb("ink")
FRAME_W, FRAME_H = 256, 128
BONUS_FRAMES = 8

# One ribbon colour per rating, rising in warmth and shine from NotBad to Awesome.
RATINGS = [
    ("Combo_NotBad.png", "Not Bad!", "skyblue", "clothblue", 0),
    ("Combo_Good.png", "Good!", "leaf", "clothgreen", 1),
    ("Combo_Excellent.png", "Excellent!", "pumpkin", "clothred", 2),
    ("Combo_Awesome.png", "Awesome!", "magenta", "berry", 3),
]


def heart_path(ctx, cx, cy, s):
    """A plump heart about 2s wide, its dip at (cx, cy - 0.55s)."""
    ctx.move_to(cx, cy + s * 0.95)
    ctx.curve_to(cx - s * 0.35, cy + s * 0.62, cx - s * 1.02, cy + s * 0.18, cx - s * 0.98, cy - s * 0.32)
    ctx.curve_to(cx - s * 0.94, cy - s * 0.86, cx - s * 0.28, cy - s * 1.02, cx, cy - s * 0.55)
    ctx.curve_to(cx + s * 0.28, cy - s * 1.02, cx + s * 0.94, cy - s * 0.86, cx + s * 0.98, cy - s * 0.32)
    ctx.curve_to(cx + s * 1.02, cy + s * 0.18, cx + s * 0.35, cy + s * 0.62, cx, cy + s * 0.95)
    ctx.close_path()


def heart():
    n = 128
    surface, ctx = canvas(n, n)
    c, s = n / 2, n * 0.42
    heart_path(ctx, c, c + 3, s)
    ctx.set_source(vertical_gradient(c - s, c + s, [(0, rgb("red", 1.25)), (0.55, rgb("red")),
                                                    (1, rgb("berry", 0.85))]))
    ctx.fill_preserve()
    ctx.set_line_width(7)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgb(*INK)
    ctx.stroke()
    # a soft shine on the upper left lobe and a small glint
    ctx.save()
    heart_path(ctx, c, c + 3, s - 4)
    ctx.clip()
    soft_blob(ctx, c - s * 0.48, c - s * 0.36, s * 0.42, (1, 1, 1), 0.55, 0.2)
    ctx.restore()
    ctx.arc(c - s * 0.52, c - s * 0.42, s * 0.1, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.95)
    ctx.fill()
    return surface


def coin():
    n = 128
    surface, ctx = canvas(n, n)
    c, r = n / 2, n * 0.42
    ctx.arc(c, c, r, 0, 2 * math.pi)
    ctx.set_source(vertical_gradient(c - r, c + r, [(0, rgb("goldlight", 1.2)), (0.5, rgb("gold")),
                                                    (1, rgb("golddeep"))]))
    ctx.fill_preserve()
    ctx.set_line_width(7)
    ctx.set_source_rgb(*INK)
    ctx.stroke()
    # the inner rim and a raised star, as the coin model is struck
    ctx.arc(c, c, r * 0.74, 0, 2 * math.pi)
    ctx.set_line_width(4)
    ctx.set_source_rgb(*rgb("golddeep", 0.9))
    ctx.stroke()
    star_path(ctx, c, c + 1, 5, r * 0.52, r * 0.24, roundness=0.35)
    ctx.set_source(vertical_gradient(c - r * 0.5, c + r * 0.5, [(0, rgb("lantern", 1.3)),
                                                                (1, rgb("amber"))]))
    ctx.fill_preserve()
    ctx.set_line_width(3)
    ctx.set_source_rgb(*rgb("golddeep", 0.8))
    ctx.stroke()
    ctx.arc(c, c, r - 6, math.pi * 1.05, math.pi * 1.45)
    ctx.set_line_width(5)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ctx.stroke()
    return surface


def ribbon_path(ctx, x0, y0, x1, y1, notch):
    """A banner with swallow-tailed ends."""
    mid = (y0 + y1) / 2
    ctx.move_to(x0, y0)
    ctx.line_to(x1, y0)
    ctx.line_to(x1 - notch, mid)
    ctx.line_to(x1, y1)
    ctx.line_to(x0, y1)
    ctx.line_to(x0 + notch, mid)
    ctx.close_path()


def fitted_text(ctx, text, cx, cy, max_w, size):
    """Sets the font and returns the text's origin, shrinking it to fit max_w."""
    face = cairo.ToyFontFace("Comfortaa", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_face(face)
    ctx.set_font_size(size)
    ext = ctx.text_extents(text)
    if ext.width > max_w:
        size *= max_w / ext.width
        ctx.set_font_size(size)
        ext = ctx.text_extents(text)
    return cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing


def ribbon(ctx, text, light, dark, shine, ox=0.0, scale=1.0, alpha=1.0):
    """A rating ribbon drawn into one 256 x 128 frame at ox; scale and alpha spring it in."""
    ctx.save()
    ctx.rectangle(ox, 0, FRAME_W, FRAME_H)
    ctx.clip()
    ctx.translate(ox + FRAME_W / 2, FRAME_H / 2)
    ctx.scale(scale, scale)
    ctx.translate(-FRAME_W / 2, -FRAME_H / 2)
    ctx.push_group()
    # the folded tails behind the band
    for side in (-1, 1):
        x_out = 8 if side < 0 else FRAME_W - 8
        x_in = 58 if side < 0 else FRAME_W - 58
        ribbon_path(ctx, min(x_out, x_in), 44, max(x_out, x_in), 108, 0)
        ctx.new_path()
        ctx.move_to(x_in, 42)
        ctx.line_to(x_out, 50)
        ctx.line_to(x_out + (16 if side < 0 else -16), 78)
        ctx.line_to(x_out, 106)
        ctx.line_to(x_in, 100)
        ctx.close_path()
        ctx.set_source_rgb(*rgb(dark, 0.8))
        ctx.fill_preserve()
        ctx.set_line_width(5)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_source_rgb(*INK)
        ctx.stroke()
    # the band, slightly arched
    ctx.new_path()
    ctx.move_to(34, 30)
    ctx.curve_to(90, 20, 166, 20, 222, 30)
    ctx.line_to(222, 94)
    ctx.curve_to(166, 84, 90, 84, 34, 94)
    ctx.close_path()
    ctx.set_source(vertical_gradient(22, 94, [(0, rgb(light, 1.3)), (0.5, rgb(light)), (1, rgb(dark))]))
    ctx.fill_preserve()
    ctx.set_line_width(5)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgb(*INK)
    ctx.stroke()
    # stitching along the band's edges
    ctx.set_dash([5, 5])
    ctx.set_line_width(2)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.move_to(40, 36)
    ctx.curve_to(92, 27, 164, 27, 216, 36)
    ctx.stroke()
    ctx.move_to(40, 88)
    ctx.curve_to(92, 79, 164, 79, 216, 88)
    ctx.stroke()
    ctx.set_dash([])
    # sparkles for the higher ratings
    for i in range(shine):
        x = 46 + i * 82 if shine > 1 else 128
        star_path(ctx, x, 16 + (i % 2) * 6, 4, 10, 3, roundness=0.25)
        ctx.set_source_rgb(*rgb("goldlight", 1.3))
        ctx.fill_preserve()
        ctx.set_line_width(2)
        ctx.set_source_rgb(*INK)
        ctx.stroke()
    # the word: rounded type, dark outline and a cream fill, legible at a tenth of the screen
    x, y = fitted_text(ctx, text, 128, 58, 168, 34)
    ctx.move_to(x, y)
    ctx.text_path(text)
    ctx.set_line_width(6)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgb(*INK)
    ctx.stroke_preserve()
    ctx.set_source(vertical_gradient(y - 26, y, [(0, rgb("white")), (1, rgb("cream"))]))
    ctx.fill()
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(alpha)
    ctx.restore()


def rating(text, light, dark, shine):
    surface, ctx = canvas(FRAME_W, FRAME_H)
    ribbon(ctx, text, light, dark, shine)
    return surface


def butterfly(ctx, cx, cy, s):
    for side in (-1, 1):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(side, 1)
        ctx.move_to(0, 0)
        ctx.curve_to(s * 0.6, -s * 1.1, s * 1.3, -s * 0.6, s * 0.9, 0)
        ctx.curve_to(s * 1.1, s * 0.6, s * 0.4, s * 0.8, 0, 0)
        ctx.restore()
    ctx.set_source(radial(cx, cy, s, [(0, rgb("pink", 1.3)), (1, rgb("lilac"))]))
    ctx.fill_preserve()
    ctx.set_line_width(2.5)
    ctx.set_source_rgb(*INK)
    ctx.stroke()


def bonus_sheet(text, light, dark, badge):
    """Eight frames: the ribbon springs from small and faint to full size with a small overshoot."""
    surface, ctx = canvas(FRAME_W * BONUS_FRAMES, FRAME_H)
    for f in range(BONUS_FRAMES):
        t = f / (BONUS_FRAMES - 1)
        scale = 0.35 + 0.65 * t + 0.12 * math.sin(t * math.pi) * (1 - t) * 2
        ribbon(ctx, text, light, dark, 0, ox=f * FRAME_W, scale=scale, alpha=min(1.0, 0.3 + t))
        if t > 0.5:
            ctx.save()
            ctx.rectangle(f * FRAME_W, 0, FRAME_W, FRAME_H)
            ctx.clip()
            badge(ctx, f * FRAME_W + 128, 108, 15 * min(1.0, (t - 0.5) * 2 + 0.3))
            ctx.restore()
    return surface


def cloud_arrow(ctx, cx, cy, s):
    """A curved throw arc with an arrowhead."""
    ctx.new_path()
    ctx.move_to(cx - s * 1.4, cy + s * 0.3)
    ctx.curve_to(cx - s * 0.6, cy - s * 0.9, cx + s * 0.5, cy - s * 0.9, cx + s * 1.1, cy - s * 0.1)
    ctx.set_line_width(5)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_source_rgb(*INK)
    ctx.stroke_preserve()
    ctx.set_line_width(2.5)
    ctx.set_source_rgb(*rgb("goldlight"))
    ctx.stroke()
    ctx.move_to(cx + s * 1.5, cy + s * 0.35)
    ctx.line_to(cx + s * 0.55, cy + s * 0.1)
    ctx.line_to(cx + s * 1.25, cy - s * 0.6)
    ctx.close_path()
    ctx.set_source_rgb(*rgb("gold"))
    ctx.fill_preserve()
    ctx.set_line_width(2.5)
    ctx.set_source_rgb(*INK)
    ctx.stroke()


def main(game):
    gui = os.path.join(game, "Art Assets", "Textures", "GOLD GUI ASSETS HERE")
    save_png(heart(), os.path.join(gui, "HUD", "HUD_Heart.png"))
    save_png(coin(), os.path.join(gui, "HUD", "HUD_Coin.png"))
    for name, text, light, dark, shine in RATINGS:
        save_png(rating(text, light, dark, shine), os.path.join(gui, "Combo", name))
    save_png(bonus_sheet("Float Bonus!", "lilac", "periwinkle", butterfly),
             os.path.join(gui, "Combo", "Combo_Float.png"))
    save_png(bonus_sheet("Throw Bonus!", "amber", "golddeep", cloud_arrow),
             os.path.join(gui, "Combo", "Combo_Throw.png"))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "game"))
