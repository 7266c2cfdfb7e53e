"""Paints the dwarf's dialogue pictures: full-width speech panels, each with Bramble's portrait
in a round frame, his name on a ribbon, his words in the game's rounded type on a speech card,
the page count and the keys that move on (E, or B on the pad). The game shows them over the
lower half of the screen, one after the other.

usage: dialogue.py GAME_DIR
Writes "Art Assets/Textures/GOLD GUI ASSETS HERE/Dialogue/Dwarf_<Name>_<page>.png", two pages
for each dialogue in DIALOGUES, at 1280 x 396 (the lower 55 % of the 1280 x 720 the menus are
painted for)."""

import math
import os
import sys

import numpy as np

from canvas import mix, rgb, rounded_rect, save_png, soft_blob, vertical_gradient
from mainmenu import lantern
from menuart import ACCENT, BODY, INK, SOFT, TITLE, Page, key_cap, ribbon, sparkle, text_width, wrap
from portraits import ellipse

W, H = 1280, 396
FOLDER = os.path.join("Art Assets", "Textures", "GOLD GUI ASSETS HERE", "Dialogue")
SPEECH_PX = 34
NAME = "Bramble"

# What he says, page by page: the level files name the pictures "Dwarf_<Name>_1.png" (shown
# first, attribute no0) and "_2.png" (no1).
DIALOGUES = {
    "Meadow": [
        "Evening, you two! I'm Bramble, and I keep the vine gates of this forest. Night is "
        "coming, so hurry on to the door with the lantern over it.",
        "The way ahead has wide gaps: Ridaz floats across on its ears, and the rabbit can jump "
        "twice. Both of you must reach the door together. Now, let me open this gate!",
    ],
    "Hollow": [
        "Ah, welcome to Lantern Hollow! Pick up coins quickly, one after another, and they make "
        "a combo. A good combo pays you extra coins.",
        "If one of you gets stuck, press M and play the other. The next door waits just past "
        "the little gap. Off you go, and mind your step!",
    ],
    "River": [
        "Good morning, you two! The mist lies thick on the river today. See the stone blocks "
        "with arrows? Run into one and it slides: push it against a high bank and climb it.",
        "Past my gate the old weir's slabs come and go, so wait for them. The door is up on "
        "the far bank, and there is another block to help you. Now, let me open this gate!",
    ],
}


def _hex(text):
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


# The model's colours (tools/models/palette.py swatches, top and bottom).
SKIN = (_hex("ffd9bc"), _hex("eba886"))
NOSE = (_hex("ffb29c"), _hex("e9806f"))
BEARD = (_hex("ffffff"), _hex("d9d3e8"))
HAT = (_hex("ff5d5d"), _hex("d23a3a"))
TUNIC = (_hex("6aa8ff"), _hex("3a66d8"))
EYE = _hex("2e2644")
LINE = 5.0


def _grad(pair, y0, y1):
    return vertical_gradient(y0, y1, [(0, pair[0]), (1, pair[1])])


def _fill(ctx, source, width=LINE):
    ctx.set_source(source)
    ctx.fill_preserve()
    ctx.set_line_width(width)
    ctx.set_line_join(1)
    ctx.set_source_rgb(*EYE)
    ctx.stroke()


def _tuft(ctx, cx, cy, r, seed):
    """A cloud of round bumps, the beard's and brows' curls."""
    rng = np.random.RandomState(seed)
    for k in range(7):
        a = 2 * math.pi * k / 7 + rng.uniform(-0.2, 0.2)
        ctx.new_sub_path()
        ctx.arc(cx + math.cos(a) * r * 0.55, cy + math.sin(a) * r * 0.55, r * rng.uniform(0.5, 0.62), 0, 2 * math.pi)


def dwarf(ctx, s=1.0, ox=0.0, oy=0.0, talking=False):
    """Bramble's head and shoulders in a 256 x 256 frame: a round pink face, a big nose, bushy
    white brows, a great white beard, a drooping red hat with a bobble and his blue tunic."""
    ctx.save()
    ctx.translate(ox, oy)
    ctx.scale(s, s)
    # shoulders in the tunic
    ctx.move_to(30, 262)
    ctx.curve_to(36, 206, 82, 184, 128, 184)
    ctx.curve_to(174, 184, 220, 206, 226, 262)
    ctx.close_path()
    _fill(ctx, _grad(TUNIC, 184, 262))
    # ears and face
    for side in (-1, 1):
        ellipse(ctx, 128 + side * 62, 124, 13, 20)
        _fill(ctx, _grad(SKIN, 104, 144))
    ellipse(ctx, 128, 122, 62, 58)
    _fill(ctx, _grad(SKIN, 64, 180))
    for side in (-1, 1):
        ellipse(ctx, 128 + side * 36, 136, 13, 8)
        ctx.set_source_rgba(*_hex("ff9cb3"), 0.8)
        ctx.fill()
    # the beard: curls from ear to ear, down to a rounded point
    ctx.move_to(64, 128)
    ctx.curve_to(58, 190, 90, 246, 128, 262)
    ctx.curve_to(166, 246, 198, 190, 192, 128)
    ctx.curve_to(176, 150, 150, 156, 128, 156)
    ctx.curve_to(106, 156, 80, 150, 64, 128)
    ctx.close_path()
    _fill(ctx, _grad(BEARD, 128, 262))
    for x, y, r in ((84, 172, 16), (108, 196, 18), (148, 196, 18), (172, 172, 16), (128, 226, 17)):
        ctx.arc(x, y, r, 0.3, math.pi - 0.3)
        ctx.set_line_width(LINE * 0.6)
        ctx.set_source_rgba(*mix(BEARD[1], EYE, 0.25), 0.8)
        ctx.stroke()
    # the mouth, open when he talks, under a curling moustache
    if talking:
        ellipse(ctx, 128, 164, 15, 11)
        _fill(ctx, vertical_gradient(153, 175, [(0, _hex("7a2f3f")), (1, _hex("4a1c2a"))]), LINE * 0.7)
        ellipse(ctx, 128, 170, 8, 4)
        ctx.set_source_rgb(*_hex("ff8fa0"))
        ctx.fill()
    for side in (-1, 1):
        ctx.move_to(128, 146)
        ctx.curve_to(128 + side * 20, 140, 128 + side * 44, 150, 128 + side * 56, 132)
        ctx.curve_to(128 + side * 60, 150, 128 + side * 40, 164, 128 + side * 18, 160)
        ctx.curve_to(128 + side * 8, 158, 128, 154, 128, 146)
        ctx.close_path()
        _fill(ctx, _grad(BEARD, 132, 164), LINE * 0.8)
    # the nose, eyes and bushy brows
    ellipse(ctx, 128, 132, 19, 17)
    _fill(ctx, _grad(NOSE, 115, 149))
    soft_blob(ctx, 121, 125, 6, (1, 1, 1), 0.8, 0.6)
    for side in (-1, 1):
        ellipse(ctx, 128 + side * 24, 108, 9, 11)
        ctx.set_source_rgb(*EYE)
        ctx.fill()
        soft_blob(ctx, 128 + side * 24 - 2, 104, 3.2, (1, 1, 1), 1.0, 0.7)
        ctx.save()
        ctx.translate(128 + side * 28, 84)
        ctx.rotate(side * 0.18)
        _tuft(ctx, 0, 0, 13, 3 + side)
        ctx.restore()
        _fill(ctx, _grad(BEARD, 76, 104), LINE * 0.7)
    # the hat: a brim round the brow, the cone drooping to the right with its bobble
    ctx.move_to(60, 82)
    ctx.curve_to(70, 30, 120, 6, 160, 14)
    ctx.curve_to(200, 20, 226, 44, 232, 78)
    ctx.curve_to(220, 64, 206, 56, 196, 62)
    ctx.curve_to(192, 70, 194, 78, 196, 84)
    ctx.close_path()
    _fill(ctx, _grad(HAT, 10, 88))
    ctx.arc(232, 88, 16, 0, 2 * math.pi)
    _fill(ctx, _grad(BEARD, 72, 104))
    rounded_rect(ctx, 54, 70, 148, 26, 13)
    _fill(ctx, _grad((mix(HAT[0], (1, 1, 1), 0.1), HAT[1]), 70, 96))
    ctx.restore()


def _pad_button(ctx, cx, cy, r, letter_colour):
    """The pad's round B button."""
    ctx.arc(cx, cy + r * 0.12, r, 0, 2 * math.pi)
    ctx.set_source_rgb(*mix(letter_colour, INK, 0.5))
    ctx.fill()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    _fill(ctx, vertical_gradient(cy - r, cy + r, [(0, mix(letter_colour, (1, 1, 1), 0.35)), (1, letter_colour)]), 3)


def speech_page(text, page, pages):
    """One picture: the panel, the portrait in its badge, the name, the words and the prompt."""
    pg = Page(W, H, backdrop=None)
    pg.panel(18, 14, W - 36, H - 34, r=44)
    ctx = pg.shapes()

    # the portrait in a round badge of evening sky, on the left
    bx, by, br = 178, 178, 132
    ctx.arc(bx, by + 8, br + 10, 0, 2 * math.pi)
    ctx.set_source_rgba(*INK, 0.25)
    ctx.fill()
    ctx.arc(bx, by, br + 10, 0, 2 * math.pi)
    ctx.set_source(vertical_gradient(by - br, by + br, [(0, rgb("goldlight", 1.1)), (1, rgb("golddeep"))]))
    ctx.fill_preserve()
    ctx.set_line_width(4)
    ctx.set_source_rgb(*INK)
    ctx.stroke()
    ctx.save()
    ctx.arc(bx, by, br, 0, 2 * math.pi)
    ctx.clip()
    ctx.set_source(vertical_gradient(by - br, by + br, [(0, rgb("violet")), (0.6, rgb("rose")), (1, rgb("peach"))]))
    ctx.paint()
    ctx.arc(bx - 40, by + br * 1.25, br * 1.0, 0, 2 * math.pi)
    ctx.set_source_rgb(*rgb("moss"))
    ctx.fill()
    ctx.arc(bx + 70, by + br * 1.35, br * 0.9, 0, 2 * math.pi)
    ctx.set_source_rgb(*rgb("forest"))
    ctx.fill()
    for k, (sx, sy) in enumerate(((-70, -80), (60, -96), (88, -30), (-96, -20))):
        sparkle(ctx, bx + sx, by + sy, 5 + 2 * (k % 2), 0.8)
    dwarf(ctx, 0.98, bx - 128 * 0.98, by - 118, talking=page == 0)
    ctx.restore()
    ctx.arc(bx, by, br, 0, 2 * math.pi)
    ctx.set_line_width(4)
    ctx.set_source_rgb(*INK)
    ctx.stroke()
    ribbon(ctx, bx, 336, 200, 52)
    pg.text(NAME, bx, 338, 32, TITLE, outline=2.5, shadow=3)

    # the speech card with its tail pointing at him
    cx0, cy0, cw, ch = 350, 40, 890, 258
    ctx = pg.shapes()
    ctx.move_to(cx0 + 4, cy0 + 120)
    ctx.line_to(cx0 - 34, cy0 + 150)
    ctx.line_to(cx0 + 4, cy0 + 166)
    ctx.close_path()
    ctx.set_source_rgb(*rgb("white"))
    ctx.fill_preserve()
    ctx.set_line_width(3.5)
    ctx.set_source_rgb(*INK)
    ctx.stroke()
    rounded_rect(ctx, cx0, cy0, cw, ch, 30)
    ctx.set_source(vertical_gradient(cy0, cy0 + ch, [(0, rgb("white")), (1, rgb("haze"))]))
    ctx.fill_preserve()
    ctx.set_line_width(3.5)
    ctx.set_source_rgb(*INK)
    ctx.stroke()
    ctx.move_to(cx0 + 1, cy0 + 124)
    ctx.line_to(cx0 + 1, cy0 + 162)
    ctx.set_line_width(6)
    ctx.set_source_rgb(*rgb("white"))
    ctx.stroke()

    lines = wrap(text, SPEECH_PX, cw - 80)
    assert len(lines) <= 4, "the words of one page fit on its card: %r" % text
    gap = SPEECH_PX * 1.5
    top = cy0 + ch / 2 - gap * (len(lines) - 1) / 2
    for i, line in enumerate(lines):
        pg.text(line, cx0 + 40, top + i * gap, SPEECH_PX, BODY, anchor="lm")

    # below the card: the page count and the keys that go on
    base = 336
    for i in range(pages):
        ctx = pg.shapes()
        ctx.arc(cx0 + 30 + i * 30, base, 9, 0, 2 * math.pi)
        ctx.set_source_rgb(*(ACCENT if i == page else rgb("stonelight")))
        ctx.fill_preserve()
        ctx.set_line_width(2.5)
        ctx.set_source_rgb(*INK)
        ctx.stroke()
    lantern(pg.shapes(), cx0 + 30 + pages * 30 + 24, base, 44)
    action = "next" if page < pages - 1 else "close"
    right = W - 60
    pg.text(action, right, base, 28, SOFT, anchor="rm")
    aw = text_width(action, 28)
    ctx = pg.shapes()
    bx2 = right - aw - 34
    _pad_button(ctx, bx2, base - 2, 20, rgb("red"))
    pg.text("B", bx2, base - 2, 26, rgb("white"), outline=2)
    pg.text("or", bx2 - 42, base, 26, SOFT)
    ctx = pg.shapes()
    kx = bx2 - 42 - 36 - 46
    key_cap(ctx, kx, base - 24, 46, 42)
    pg.text("E", kx + 23, base - 4, 28, INK)
    return pg.image()


def main(game):
    folder = os.path.join(game, FOLDER)
    os.makedirs(folder, exist_ok=True)
    for name, pages in sorted(DIALOGUES.items()):
        for page, text in enumerate(pages):
            save_png(speech_page(text, page, len(pages)), os.path.join(folder, "Dwarf_%s_%d.png" % (name, page + 1)))


if __name__ == "__main__":
    main(sys.argv[1])
