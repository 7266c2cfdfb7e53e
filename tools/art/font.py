"""Paints the bitmap font sheet: 128 x 128 cells, ten to a row, digits on row 0,
'a' to 'y' on rows 1 to 3, the space at row 9 column 0 (an empty cell).

usage: font.py GAME_DIR   (writes Art Assets/Textures/custom_fonts_sprite_sheet.PNG)

The game draws each glyph twice as wide as it advances, so the ink is kept within
the middle half of its cell and centred there."""

import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

from canvas import FONT_BOLD, from_array, rgb, save_png

CELL = 128
COLUMNS = 10
ROWS = 10
SIZE = 84            # font size in pixels
DIGIT_HEIGHT = 60    # digits are scaled to this many pixels
LETTER_SCALE = 1.16  # letters a little larger, so the small x-height reads beside digits
MAX_INK_WIDTH = 70   # wider glyphs (m, w) are narrowed to this
BASELINE = 82        # pixels from the cell top; leaves room below for descenders and shadow
BOLDEN = 5           # extra stroke weight, in pixels of the enlarged drawing
OUTLINE = 6          # outline radius in pixels
SUPER = 4            # glyphs are drawn this many times larger, then reduced

LAYOUT = [(0, "0123456789"), (1, "abcdefghij"), (2, "klmnopqrst"), (3, "uvwxy")]


def shifted(mask, dy, dx):
    """The mask moved by (dy, dx) pixels, with nothing wrapping round the cell."""
    h, w = mask.shape
    out = np.zeros_like(mask)
    out[max(dy, 0):h + min(dy, 0), max(dx, 0):w + min(dx, 0)] = \
        mask[max(-dy, 0):h - max(dy, 0), max(-dx, 0):w - max(dx, 0)]
    return out


def disk_dilate(mask, r):
    out = mask.copy()
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            if dx * dx + dy * dy <= r * r + r:
                out = np.maximum(out, shifted(mask, dy, dx))
    return out


def glyph_mask(ch, font, scale, baseline):
    """Coverage of one glyph in a cell, 0..1, ink centred horizontally."""
    big = CELL * SUPER
    img = Image.new("L", (big * 2, big * 2), 0)
    ImageDraw.Draw(img).text((big, big), ch, font=font, fill=255, anchor="ls")
    if BOLDEN:
        img = img.filter(ImageFilter.MaxFilter(2 * BOLDEN + 1)).filter(ImageFilter.GaussianBlur(1.5))
    box = img.getbbox()
    ink = img.crop(box)
    w = (box[2] - box[0]) * scale
    h = (box[3] - box[1]) * scale
    if w > MAX_INK_WIDTH * SUPER:
        w = MAX_INK_WIDTH * SUPER
    ink = ink.resize((max(1, round(w)), max(1, round(h))), Image.LANCZOS)
    top = round(baseline * SUPER + (box[1] - big) * scale)
    cell = Image.new("L", (big, big), 0)
    cell.paste(ink, ((big - ink.width) // 2, top))
    cell = cell.resize((CELL, CELL), Image.LANCZOS)
    return np.asarray(cell).astype(np.float64) / 255.0


def over(dst_rgb, dst_a, src_rgb, src_a):
    out_a = src_a + dst_a * (1 - src_a)
    safe = np.where(out_a > 0, out_a, 1)
    out_rgb = (src_rgb * src_a[..., None] + dst_rgb * (dst_a * (1 - src_a))[..., None]) \
        / safe[..., None]
    return out_rgb, out_a


def paint_cell(mask):
    h = CELL
    y = np.linspace(0, 1, h)[:, None, None]
    # warm gold type, lighter at the top, with a dark plum outline and a soft shadow
    top, mid, bottom = (np.array(rgb(n, k)) for n, k in
                        (("goldlight", 1.45), ("gold", 1.0), ("amber", 0.95)))
    fill = np.where(y < 0.5, top + (mid - top) * (y / 0.5), mid + (bottom - mid) * ((y - 0.5) / 0.5))
    fill = np.broadcast_to(fill, (h, CELL, 3))
    outline = np.clip(disk_dilate(mask, OUTLINE), 0, 1)
    shadow_img = Image.fromarray((shifted(outline, 5, 0) * 255).astype(np.uint8))
    shadow = np.asarray(shadow_img.filter(ImageFilter.GaussianBlur(3))) / 255.0 * 0.5
    ink = np.array(rgb("ink"))
    line = np.array(rgb("dusk", 0.7))
    col = np.zeros((h, CELL, 3))
    a = np.zeros((h, CELL))
    col, a = over(col, a, np.broadcast_to(ink, (h, CELL, 3)), shadow)
    col, a = over(col, a, np.broadcast_to(line, (h, CELL, 3)), outline)
    col, a = over(col, a, fill, mask)
    # a thin highlight just inside the top edge of each stroke
    edge = np.clip(mask - shifted(mask, 3, 0), 0, 1) * 0.55
    col, a = over(col, a, np.broadcast_to(np.array(rgb("white")), (h, CELL, 3)), edge * mask)
    return col, a


def main(game):
    font = ImageFont.truetype(FONT_BOLD, SIZE * SUPER)
    # one scale for every glyph, taken from the digits, so letters sit with them
    probe = Image.new("L", (CELL * SUPER * 2, CELL * SUPER * 2), 0)
    ImageDraw.Draw(probe).text((CELL * SUPER, CELL * SUPER), "0123456789", font=font,
                               fill=255, anchor="ls")
    box = probe.getbbox()
    scale = DIGIT_HEIGHT * SUPER / (box[3] - box[1])
    baseline = BASELINE

    sheet_rgb = np.zeros((ROWS * CELL, COLUMNS * CELL, 3))
    sheet_a = np.zeros((ROWS * CELL, COLUMNS * CELL))
    for row, chars in LAYOUT:
        for col, ch in enumerate(chars):
            k = scale if ch.isdigit() else scale * LETTER_SCALE
            c, a = paint_cell(glyph_mask(ch, font, k, baseline))
            ys, xs = row * CELL, col * CELL
            sheet_rgb[ys:ys + CELL, xs:xs + CELL] = c
            sheet_a[ys:ys + CELL, xs:xs + CELL] = a
    out = os.path.join(game, "Art Assets", "Textures", "custom_fonts_sprite_sheet.PNG")
    save_png(from_array(sheet_rgb, sheet_a), out)


if __name__ == "__main__":
    main(sys.argv[1])
