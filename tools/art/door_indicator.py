"""Paints the exit door's indicator: the speech bubble over a character who waits alone at the
door, saying "Waiting for" with the badge of the partner it waits for and dots that come and go.

usage: door_indicator.py GAME_DIR
Writes GAME_DIR/Art Assets/Textures/Sprites/DoorIndicator.png, a sheet of 256 x 256 frames,
four to a row: row 0 is Ridaz waiting (the rabbit's badge), row 1 the rabbit waiting (Ridaz's
badge). The game steps through a row's frames; every frame reads on its own."""

import math
import os
import sys

from PIL import Image, ImageDraw

from canvas import canvas, mix, rgb, rounded_rect, save_png, to_image, vertical_gradient
from menuart import font
import portraits

FRAME = 256
COLUMNS = 4
DOTS = [3, 1, 2, 3]  # per column; the game shows the first frame only when the bubble appears
INK = rgb("ink")


def bubble(ctx, bob):
    """A cream bubble with a gold rim; its tail points down to the lower left, where the waiting
    character stands."""
    x, y, w, h = 14, 12 + bob, 228, 186
    ctx.move_to(40, y + h - 6)
    ctx.curve_to(34, y + h + 20, 22, y + h + 36, 8, 248)
    ctx.curve_to(40, y + h + 30, 62, y + h + 16, 76, y + h - 6)
    ctx.close_path()
    rounded_rect(ctx, x, y, w, h, 40)
    ctx.set_source(vertical_gradient(y, y + h, [(0, rgb("cream", 1.3)), (1, rgb("parchment"))]))
    ctx.fill_preserve()
    ctx.set_line_width(12)
    ctx.set_line_join(1)
    ctx.set_source_rgb(*INK)
    ctx.stroke_preserve()
    ctx.set_line_width(6)
    ctx.set_source(vertical_gradient(y, y + h + 40, [(0, rgb("goldlight", 1.2)), (0.5, rgb("gold")),
                                                     (1, rgb("golddeep"))]))
    ctx.stroke()


def frame(partner_badge, dots, bob):
    surface, ctx = canvas(FRAME, FRAME)
    bubble(ctx, bob)
    img = to_image(surface)
    badge = partner_badge.resize((118, 118), Image.LANCZOS)
    img.alpha_composite(badge, (30, 70 + bob))
    draw = ImageDraw.Draw(img)
    colour = tuple(int(c * 255 + 0.5) for c in mix(INK, rgb("dusk"), 0.3))
    draw.text((FRAME // 2, 44 + bob), "Waiting for", font=font(30), fill=colour, anchor="mm")
    # the dots beside the badge
    for k in range(3):
        cx, cy = 172 + 24 * k, 132 + bob
        r = 9
        on = k < dots
        draw.ellipse((cx - r, cy - r, cx + r, cy + r),
                     fill=tuple(int(c * 255 + 0.5) for c in (rgb("berry") if on else rgb("stonelight"))) + (255,))
    return img


def sheet():
    badges = [portraits.portrait(portraits.rabbit, rgb("indigo"), rgb("plum"), mix(rgb("forest"), rgb("dusk"), 0.2),
                                 True),
              portraits.portrait(portraits.ridaz, rgb("violet"), rgb("rose"), mix(rgb("moss"), rgb("dusk"), 0.2),
                                 True)]
    out = Image.new("RGBA", (FRAME * COLUMNS, FRAME * 2), (0, 0, 0, 0))
    for row, badge in enumerate(badges):
        for column, dots in enumerate(DOTS):
            bob = round(3 * math.sin(2 * math.pi * column / COLUMNS))
            out.alpha_composite(frame(badge, dots, bob), (column * FRAME, row * FRAME))
    return out


def main(game):
    save_png(sheet(), os.path.join(game, "Art Assets", "Textures", "Sprites", "DoorIndicator.png"))


if __name__ == "__main__":
    main(sys.argv[1])
