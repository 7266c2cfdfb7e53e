#!/usr/bin/python3
"""Paints the story and the screens around it, in the menus' look (menuart): the fourteen pages of
the introduction and the ten of the ending, the swaying vine beside them, the game-complete
picture and its text, the level selection's backdrop with its nine tiles and eight locked
pictures, and the level-clear picture with its two texts.

  /usr/bin/python3 tools/art/story.py GAME_FOLDER

The illustrations are the game as its renderer draws it: the stills in tools/art/stills/ (made by
tools/art/render_stills.sh, tools/art/pause_stills.py and tools/art/story_stills.py with the
built game) are graded, framed and lettered here, so this painter needs no built game.

Sizes are those the widgets are scaled from (1280 x 720 is the whole screen):
- a page fills the screen; its picture and text card keep to the middle, clear of the vines
  that stand over the bottom fifth of each side (0.2 W wide, 0.6 H tall);
- the vine sheet holds 16 frames of 256 x 512 in one row, a loop at 0.05 s a frame;
- a level tile is 340 x 160 (it pulses to 110 %, still inside the 384 x 180 grid cell);
- the complete text is 900 x 190, drawn at 0.7 of the screen's height;
- the level-clear pictures are screen-sized: the text pictures are drawn shifted by a few pixels
  from the screen's centre, so their type is painted where that shift brings it onto the card.
"""

import math
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import numpy as np  # noqa: E402
from PIL import Image, ImageFilter  # noqa: E402

from canvas import (canvas, from_array, image_surface, image_to_array, rounded_rect, save_png,  # noqa: E402
                    soft_blob, to_image, vertical_gradient)
from menuart import (ACCENT, BODY, INK, SOFT, TITLE, H, W, Page, mix, panel, rgb, sparkle,  # noqa: E402
                     text_layer, text_width)

GUI = os.path.join("Art Assets", "Textures", "GOLD GUI ASSETS HERE")
STILLS = os.path.join(HERE, "stills")

# The page's picture and card, between the vines.
PIC = (276, 34, 728, 430)
CARD = (276, 484, 728, 206)
LINE_PX = 32


def still(name):
    """A still by name: "title", "pause/float", "story/river" ..."""
    return Image.open(os.path.join(STILLS, name + ".png")).convert("RGBA")


# --- grading the stills ----------------------------------------------------------------------

def played(name):
    """A level as the game shows it, below the HUD's counters and down to the ground's edge."""
    img = still(name)
    return img.crop((0, int(img.size[1] * 0.2), img.size[0], int(img.size[1] * 0.8)))


def graded(img, tint=(1, 1, 1), lift=(0, 0, 0)):
    a = image_to_array(img)
    rgb_ = a[..., :3] * np.array(tint) + np.array(lift)
    return from_array(rgb_, a[..., 3])


def unlit(img):
    """The forest with its lanterns out: cold, dim and grey."""
    a = image_to_array(img)
    grey = a[..., :3].mean(axis=2, keepdims=True)
    rgb_ = (a[..., :3] * 0.45 + grey * 0.55) * np.array([0.42, 0.45, 0.66])
    return from_array(rgb_, a[..., 3])


def snowy(img, seed=7):
    """Night on the peaks: the sky deep blue, the grass under snow, the pines dark, snow falling."""
    a = image_to_array(img)[..., :3]
    r, g, b = a[..., 0], a[..., 1], a[..., 2]
    lum = 0.3 * r + 0.59 * g + 0.11 * b
    green = np.clip((g - b) * 3.5, 0, 1) * np.clip((g - r + 0.08) * 6.0, 0, 1)   # grass and leaves
    snow = np.dstack([0.80 + 0.18 * lum, 0.86 + 0.13 * lum, 0.98 + 0.02 * lum])
    night = a * np.array([0.50, 0.56, 0.82]) + np.array([0.02, 0.04, 0.10])
    # bright green (grass in the light) turns to snow; dark green (pine needles) stays dark
    cover = green[..., None] * np.clip(lum * 2.6 - 0.45, 0, 1)[..., None]
    out = night * (1 - cover) + snow * cover
    img = from_array(out)
    surface, ctx = canvas(*img.size)
    ctx.set_source_surface(image_surface(img))
    ctx.paint()
    w, h = img.size
    rng = np.random.RandomState(seed)
    soft_blob(ctx, w * 0.82, h * 0.14, h * 0.16, rgb("moon"), 0.5, 0.35)
    ctx.arc(w * 0.82, h * 0.14, h * 0.055, 0, 2 * math.pi)
    ctx.set_source_rgb(*rgb("moon"))
    ctx.fill()
    for _ in range(int(w * h / 2600)):
        x, y, s = rng.rand() * w, rng.rand() * h, 1.0 + rng.rand() * 2.6
        soft_blob(ctx, x, y, s * 1.8, rgb("white"), 0.85, 0.45)
    return to_image(surface)


def misty(img, seed=5, cave=False):
    """The riverbank: a cool blue-green grade, a river across the foot and mist lying on it; in
    the cave, darker, under a rock arch, with glow-worms."""
    a = image_to_array(img)[..., :3]
    grey = a.mean(axis=2, keepdims=True)
    out = (a * 0.75 + grey * 0.25) * np.array([0.62, 0.82, 0.95]) + np.array([0.02, 0.05, 0.08])
    if cave:
        out = out * 0.55
    img = from_array(out)
    w, h = img.size
    surface, ctx = canvas(w, h)
    ctx.set_source_surface(image_surface(img))
    ctx.paint()
    # the river
    top = h * 0.80
    ctx.move_to(0, top)
    for i in range(9):
        ctx.curve_to(w * (i + 0.3) / 8, top - 8, w * (i + 0.7) / 8, top + 8, w * (i + 1) / 8, top)
    ctx.line_to(w, h)
    ctx.line_to(0, h)
    ctx.close_path()
    ctx.set_source(vertical_gradient(top, h, [(0, (*rgb("skyblue"), 0.85)), (1, (*rgb("teal"), 0.95))]))
    ctx.fill()
    rng = np.random.RandomState(seed)
    for _ in range(26):
        x, y = rng.rand() * w, top + 8 + rng.rand() * (h - top - 10)
        ctx.move_to(x, y)
        ctx.line_to(x + 14 + rng.rand() * 30, y)
        ctx.set_line_width(2.2)
        ctx.set_source_rgba(1, 1, 1, 0.55)
        ctx.stroke()
    # mist
    for i in range(5):
        y = h * (0.55 + 0.07 * i)
        soft_blob(ctx, w * ((i * 0.37) % 1.0), y, w * 0.35, rgb("moon"), 0.14, 0.0)
    if cave:
        ctx.rectangle(0, 0, w, h)
        ctx.new_sub_path()
        ctx.save()
        ctx.translate(w / 2, h * 0.62)
        ctx.scale(w * 0.52, h * 0.72)
        ctx.arc_negative(0, 0, 1, 0, -math.pi)
        ctx.restore()
        ctx.line_to(w * 0.02, h)
        ctx.line_to(w * 0.98, h)
        ctx.close_path()
        ctx.set_fill_rule(1)  # even-odd: the rock around the arch
        ctx.set_source(vertical_gradient(0, h, [(0, rgb("slatedark")), (1, rgb("night"))]))
        ctx.fill()
        ctx.set_fill_rule(0)
        for _ in range(40):
            x, y = rng.rand() * w, rng.rand() * h * 0.5
            soft_blob(ctx, x, y, 6 + rng.rand() * 5, rgb("aqua"), 0.8, 0.3)
    return to_image(surface)


def glowing(img, spots, seed=3):
    """Light coming back: warm glows at spots (fractions of the picture) and golden motes."""
    img = graded(img, (1.04, 1.0, 0.92), (0.04, 0.03, 0.0))
    w, h = img.size
    surface, ctx = canvas(w, h)
    ctx.set_source_surface(image_surface(img))
    ctx.paint()
    for fx, fy, fr in spots:
        soft_blob(ctx, fx * w, fy * h, fr * h, rgb("lantern"), 0.55, 0.0)
        soft_blob(ctx, fx * w, fy * h, fr * h * 0.3, rgb("goldlight", 1.3), 0.7, 0.3)
    rng = np.random.RandomState(seed)
    for _ in range(30):
        sparkle(ctx, rng.rand() * w, rng.rand() * h, 4 + rng.rand() * 6, 0.8)
    return to_image(surface)


def fireflies_over(img, seed=11, count=34):
    w, h = img.size
    surface, ctx = canvas(w, h)
    ctx.set_source_surface(image_surface(img))
    ctx.paint()
    rng = np.random.RandomState(seed)
    for _ in range(count):
        x, y = rng.rand() * w, h * (0.15 + rng.rand() * 0.6)
        soft_blob(ctx, x, y, 9 + rng.rand() * 8, rgb("goldlight", 1.2), 0.75, 0.3)
    return to_image(surface)


def three_settings():
    """The way ahead: the dusk meadow, the misty river and the snowy peaks side by side."""
    w, h = PIC[2], PIC[3]
    surface, ctx = canvas(w, h)
    pictures = [played("story/level1"), misty(still("story/river")), snowy(still("story/peaks"))]
    pw = (w - 2 * 14) / 3
    for i, img in enumerate(pictures):
        iw, ih = img.size
        scale = max(pw / iw, h / ih)
        cw, ch = pw / scale, h / scale
        crop = img.crop((int((iw - cw) / 2), int((ih - ch) / 2), int((iw + cw) / 2), int((ih + ch) / 2)))
        crop = crop.resize((int(pw), h), Image.LANCZOS)
        ctx.set_source_surface(image_surface(crop), i * (pw + 14), 0)
        ctx.paint()
    for i in (1, 2):
        x = i * (pw + 14) - 7
        ctx.move_to(x, 0)
        ctx.line_to(x, h)
        ctx.set_line_width(14)
        ctx.set_source_rgb(*rgb("gold"))
        ctx.stroke()
        ctx.move_to(x - 7, 0)
        ctx.line_to(x - 7, h)
        ctx.move_to(x + 7, 0)
        ctx.line_to(x + 7, h)
        ctx.set_line_width(3)
        ctx.set_source_rgb(*INK)
        ctx.stroke()
    return to_image(surface)


# --- a page ----------------------------------------------------------------------------------

def story_page(picture, lines, number, total, hint, seed):
    """The picture framed at the top, the lines on a card below it, the page count and the keys
    in the card's foot."""
    page = Page(seed=seed, dim=0.2)
    page.picture(picture, *PIC, r=26)
    page.panel(*CARD, r=32)
    cx = CARD[0] + CARD[2] / 2
    y = CARD[1] + 48 if len(lines) > 1 else CARD[1] + 72
    for line in lines:
        px = LINE_PX
        while text_width(line, px) > CARD[2] - 60:
            px -= 1
        page.text(line, cx, y, px, BODY)
        y += 50
    foot = CARD[1] + CARD[3] - 34
    page.text("%d / %d" % (number, total), CARD[0] + 44, foot, 24, SOFT, anchor="lm")
    page.text(hint, CARD[0] + CARD[2] - 40, foot, 24, SOFT, anchor="rm")
    return page.image().convert("RGB")


STORY = [
    (lambda: fireflies_over(still("title")),
     ["Beyond the hills lies Quillwick Forest.", "Each dusk, lanterns light all its paths."]),
    (lambda: still("pause/float"),
     ["This is Ridaz. His ears are so long", "that he floats on them like a leaf."]),
    (lambda: still("htp_friends"),
     ["And this is the rabbit, his best friend.", "Its legs are springs: it jumps twice!"]),
    (lambda: still("story/rest"),
     ["The two live by the old log, and", "each evening they light the lanterns."]),
    (lambda: unlit(still("pause/door")),
     ["But one evening, no lantern would light.", "One by one, the lantern doors fell shut."]),
    (lambda: snowy(still("story/peaks")),
     ["High on the peaks, the Last Lantern", "had gone out. Without it, none can glow."]),
    (lambda: unlit(still("story/grumpy")),
     ["In the dark, the squirrels grew cross,", "and the chargers and turrets ran wild."]),
    (lambda: still("story/set_out"),
     ["\"We will bring the light back!\" said Ridaz,", "and the rabbit was already on its way."]),
    (lambda: still("htp_lift"),
     ["Ridaz can lift crates, even the rabbit,", "and throw them up to high places."]),
    (lambda: still("pause/spring"),
     ["The rabbit is a spring: Ridaz bounces", "off its head to ledges high above."]),
    (lambda: still("htp_coins"),
     ["Coins lie scattered along the paths.", "Gathered, they make the lanterns glow."]),
    (lambda: still("htp_door"),
     ["Each lantern door opens only for two:", "the friends must reach it together."]),
    (three_settings,
     ["Over the meadow, along the misty river,", "up the peaks to the Last Lantern."]),
    (lambda: still("story/door_coins"),
     ["The forest is counting on them.", "Together, always. Off they go!"]),
]

ENDING = [
    (lambda: snowy(still("pause/door"), seed=17),
     ["At the top of the peaks, in the snow,", "stood the door of the Last Lantern."]),
    (lambda: snowy(still("story/door_coins"), seed=19),
     ["Ridaz and the rabbit opened it", "side by side, as they do everything."]),
    (lambda: glowing(still("story/door_coins"), [(0.5, 0.35, 0.6)]),
     ["Out spilled a warm golden light,", "brighter than it had ever been."]),
    (lambda: glowing(snowy(still("story/peaks"), seed=23), [(0.3, 0.4, 0.3), (0.75, 0.3, 0.3)]),
     ["It rolled down the snowy peaks ...", ""]),
    (lambda: glowing(misty(still("story/river")), [(0.2, 0.4, 0.3), (0.8, 0.35, 0.3)]),
     ["... along the misty river ...", ""]),
    (lambda: glowing(played("story/level1"), [(0.3, 0.3, 0.25), (0.7, 0.35, 0.25)]),
     ["... and across the meadow,", "lantern after lantern after lantern."]),
    (lambda: glowing(fireflies_over(still("story/calm"), seed=37), [(0.82, 0.28, 0.3)]),
     ["The squirrels calmed down at last,", "and the chargers dozed off on their feet."]),
    (lambda: fireflies_over(still("story/rest"), seed=29),
     ["Back at the old log, the two friends", "sat down at last, tired and happy."]),
    (lambda: glowing(still("pause/float"), [(0.45, 0.25, 0.3)]),
     ["Ridaz floated up over the trees", "to see the whole forest shine."]),
    (lambda: fireflies_over(still("title"), seed=31, count=60),
     ["And every evening since,", "Quillwick Forest glows at dusk."]),
]


def complete_screen():
    """The end: "The End" over the two friends cheering in a wide frame; the lower part of the
    screen stays calm for the text drawn over it."""
    page = Page(seed=97, dim=0.15)
    ctx = page.shapes()
    soft_blob(ctx, W / 2, 300, 560, rgb("skygold"), 0.3, 0.0)
    page.text("The End", W / 2, 74, 104, rgb("goldlight", 1.2), outline=6, shadow=9)
    ctx = page.shapes()
    sparkle(ctx, W / 2 + text_width("The End", 104) / 2 + 20, 42, 20)
    sparkle(ctx, W / 2 - text_width("The End", 104) / 2 - 10, 104, 14)
    page.text("The lanterns of Quillwick shine again.", W / 2, 150, 32, rgb("cream", 1.3), outline=2.5, shadow=4)
    cheer = still("story/cheer")
    w, h = cheer.size
    band = int(w * 232 / 820)
    top = int(h * 0.4)
    page.picture(cheer.crop((0, top, w, top + band)), W / 2 - 410, 182, 820, 232, r=26)
    ctx = page.shapes()
    for x, y in ((W / 2 - 440, 190), (W / 2 + 430, 400), (W / 2 + 445, 200)):
        sparkle(ctx, x, y, 16)
    return page.image().convert("RGB")


def complete_text():
    w, h = 900, 190
    page = Page(w, h, backdrop=None)
    page.panel(10, 8, w - 20, h - 24, r=40)
    page.text("Thank you for playing Quillwick!", w / 2, 66, 40, ACCENT)
    page.text("Press Space or Enter for the main menu", w / 2, 122, 28, BODY)
    return page.image()


# --- the vine --------------------------------------------------------------------------------

VINE_FRAMES, VINE_W, VINE_H = 16, 256, 512


def vine_sheet():
    """A vine climbing from the foot of the frame, swaying in a slow loop, its lantern buds
    breathing light and two fireflies circling it."""
    surface, ctx = canvas(VINE_W * VINE_FRAMES, VINE_H)
    for f in range(VINE_FRAMES):
        phase = 2 * math.pi * f / VINE_FRAMES
        ox = f * VINE_W
        ctx.save()
        ctx.rectangle(ox, 0, VINE_W, VINE_H)
        ctx.clip()

        def at(t):
            sway = 16.0 * math.sin(phase) * t * t
            return (ox + 150 + 46 * math.sin(t * 5.2 + 0.6) * (0.3 + 0.7 * t) + sway - 40 * t, VINE_H - 8 - t * 470)

        steps = [at(i / 60.0) for i in range(61)]
        for width, colour in ((17, INK), (11, rgb("forest")), (5, rgb("leaf"))):
            ctx.move_to(*steps[0])
            for p in steps[1:]:
                ctx.line_to(*p)
            ctx.set_line_width(width * 1.0)
            ctx.set_line_cap(1)
            ctx.set_line_join(1)
            ctx.set_source_rgb(*colour)
            ctx.stroke()
        # leaves in pairs up the stem, nodding with the sway
        for i, t in enumerate([0.1, 0.2, 0.31, 0.42, 0.52, 0.63, 0.74, 0.85, 0.94]):
            x, y = at(t)
            side = 1 if i % 2 else -1
            size = 34 - 14 * t
            angle = side * (0.9 + 0.25 * math.sin(phase + i)) - 0.4
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(angle)
            ctx.move_to(0, 0)
            ctx.curve_to(size * 0.4, -size * 0.5, size * 1.1, -size * 0.4, size * 1.4, 0)
            ctx.curve_to(size * 1.1, size * 0.4, size * 0.4, size * 0.5, 0, 0)
            ctx.set_source(vertical_gradient(-size * 0.5, size * 0.5, [(0, rgb("lime")), (1, rgb("moss"))]))
            ctx.fill_preserve()
            ctx.set_line_width(3)
            ctx.set_source_rgb(*INK)
            ctx.stroke()
            ctx.move_to(2, 0)
            ctx.line_to(size * 1.2, 0)
            ctx.set_line_width(1.6)
            ctx.set_source_rgba(*rgb("pine"), 0.8)
            ctx.stroke()
            ctx.restore()
        # three lantern buds, breathing one after another
        for j, t in enumerate([0.36, 0.68, 0.99]):
            x, y = at(t)
            glow = 0.5 + 0.5 * math.sin(phase - j * 2.1)
            soft_blob(ctx, x, y + 16, 34 + 10 * glow, rgb("lantern"), 0.25 + 0.35 * glow, 0.0)
            ctx.move_to(x, y)
            ctx.line_to(x, y + 8)
            ctx.set_line_width(3)
            ctx.set_source_rgb(*INK)
            ctx.stroke()
            ctx.save()
            ctx.translate(x, y + 18)
            ctx.scale(10, 12)
            ctx.arc(0, 0, 1, 0, 2 * math.pi)
            ctx.restore()
            ctx.set_source(vertical_gradient(y + 6, y + 30, [(0, rgb("goldlight", 1.2 + 0.2 * glow)), (1, rgb("amber"))]))
            ctx.fill_preserve()
            ctx.set_line_width(2.6)
            ctx.set_source_rgb(*INK)
            ctx.stroke()
        # fireflies circling
        for k in range(2):
            a = phase + k * math.pi
            x = ox + 128 + 70 * math.cos(a)
            y = VINE_H * (0.45 + 0.25 * k) + 30 * math.sin(a)
            soft_blob(ctx, x, y, 12, rgb("goldlight", 1.3), 0.9, 0.35)
        ctx.restore()
    return to_image(surface)


# --- the level selection ---------------------------------------------------------------------

TILE_W, TILE_H = 340, 160
COLUMNS = [0.2, 0.5, 0.8]
ROWS = [0.25, 0.5, 0.75]
SETTINGS = [("Dusk meadow", rgb("amber")), ("Misty river", rgb("seateal")), ("Snowy peaks", rgb("periwinkle"))]
LEVEL_NAMES = ["Dusk Meadow", "Lantern Hollow", "Lantern Ravines", "Misty Ford", "The Old Weir",
               "Bramble Falls", "Frozen Ridge", "Moonlit Pass", "The Last Lantern"]


def level_pictures():
    """Each level's look, as the game draws it a moment after the level starts."""
    return [played("story/level%d" % n) for n in range(1, 10)]


def tile(picture, level, locked):
    """A level's tile: its picture in a gold rim, its number on a badge and its name on a band;
    locked, the picture goes grey under a padlock."""
    w, h = TILE_W, TILE_H
    if locked:
        grey = image_to_array(picture)[..., :3].mean(axis=2, keepdims=True)
        picture = from_array(np.repeat(grey, 3, axis=2) * np.array([0.45, 0.47, 0.6])).filter(
            ImageFilter.GaussianBlur(3))
    page = Page(w, h, backdrop=None)
    page.picture(picture, 8, 6, w - 16, h - 16, r=20, line=3.5)
    ctx = page.shapes()
    ctx.save()
    rounded_rect(ctx, 8, 6, w - 16, h - 16, 20)
    ctx.clip()
    ctx.rectangle(8, h - 52, w - 16, 44)
    ctx.set_source_rgba(*INK, 0.62)
    ctx.fill()
    ctx.restore()
    name = LEVEL_NAMES[level - 1] if not locked else "Not reached yet"
    px = 26
    while text_width(name, px) > w - 110 and px > 22:
        px -= 1
    page.text(name, w / 2 + 22, h - 30, px, rgb("cream", 1.3), outline=2)
    ctx = page.shapes()
    cx, cy, r = 40, h - 38, 27
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    face = (rgb("stonelight"), rgb("slate")) if locked else (rgb("goldlight", 1.2), rgb("golddeep"))
    ctx.set_source(vertical_gradient(cy - r, cy + r, [(0, face[0]), (1, face[1])]))
    ctx.fill_preserve()
    ctx.set_line_width(3.5)
    ctx.set_source_rgb(*INK)
    ctx.stroke()
    page.text(str(level), cx, cy + 1, 30, INK)
    if locked:
        ctx = page.shapes()
        lx, ly = w / 2, h * 0.36
        ctx.arc(lx, ly - 14, 20, math.pi, 0)
        ctx.set_line_width(11)
        ctx.set_source_rgb(*INK)
        ctx.stroke_preserve()
        ctx.set_line_width(6)
        ctx.set_source_rgb(*rgb("stonelight"))
        ctx.stroke()
        rounded_rect(ctx, lx - 30, ly - 14, 60, 46, 10)
        ctx.set_source(vertical_gradient(ly - 14, ly + 32, [(0, rgb("gold")), (1, rgb("golddeep"))]))
        ctx.fill_preserve()
        ctx.set_line_width(3.5)
        ctx.set_source_rgb(*INK)
        ctx.stroke()
        ctx.arc(lx, ly + 4, 6, 0, 2 * math.pi)
        ctx.set_source_rgb(*INK)
        ctx.fill()
        ctx.rectangle(lx - 2.5, ly + 4, 5, 14)
        ctx.fill()
    return page.image()


def selection_backdrop():
    page = Page(seed=61, dim=0.3)
    ctx = page.shapes()
    for i, (label, colour) in enumerate(SETTINGS):
        cx = COLUMNS[i] * W
        x, y, cw, ch = cx - 190, 88, 380, 550
        rounded_rect(ctx, x, y, cw, ch, 34)
        ctx.set_source(vertical_gradient(y, y + ch, [(0, (*mix(colour, INK, 0.35), 0.55)),
                                                     (1, (*mix(colour, INK, 0.6), 0.75))]))
        ctx.fill_preserve()
        ctx.set_line_width(4)
        ctx.set_source_rgba(*mix(colour, (1, 1, 1), 0.3), 0.9)
        ctx.stroke()
        rng = np.random.RandomState(70 + i)
        for _ in range(22):
            px_, py_ = x + 20 + rng.rand() * (cw - 40), y + 20 + rng.rand() * (ch - 40)
            tint = (rgb("goldlight", 1.2), rgb("moon"), rgb("white"))[i]
            soft_blob(ctx, px_, py_, 5 + rng.rand() * 6, tint, 0.55, 0.3)
    # a waiting place in every cell, which a tile covers once its level is there
    ctx = page.shapes()
    for cx in COLUMNS:
        for cy in ROWS:
            x, y = cx * W - TILE_W / 2 + 10, cy * H - TILE_H / 2 + 8
            rounded_rect(ctx, x, y, TILE_W - 20, TILE_H - 16, 20)
            ctx.set_source_rgba(*INK, 0.22)
            ctx.fill_preserve()
            ctx.set_dash([14, 10])
            ctx.set_line_width(3)
            ctx.set_source_rgba(*rgb("moon"), 0.45)
            ctx.stroke()
            ctx.set_dash([])
            sparkle(ctx, cx * W, cy * H, 14, 0.6)
    page.title("Choose a level", y=44, px=44)
    for i, (label, colour) in enumerate(SETTINGS):
        page.text(label, COLUMNS[i] * W, 678, 30, rgb("cream", 1.3), outline=2.5, shadow=4)
    return page.image().convert("RGB")


# --- the level-clear picture -----------------------------------------------------------------
# The three pictures are drawn screen-sized; the win text is drawn 29 pixels left and 61 up of
# the screen's centre, the coins picture 14 left and 185 down. On the 800 x 600 screen the card
# is centred and the texts land at (400, 215) and (400, 420).

def _on_screen(sx, sy, dx, dy):
    """Where, in a 1280 x 720 picture drawn shifted by (dx, dy) screen pixels at 800 x 600, a
    point must be painted to land at (sx, sy) on that screen."""
    return (sx - dx) * W / 800.0, (sy - dy) * H / 600.0


def win_picture():
    from portraits import rabbit, ridaz
    page = Page(backdrop=None)
    ctx = page.shapes()
    ctx.rectangle(0, 0, W, H)
    ctx.set_source_rgba(*INK, 0.45)
    ctx.fill()
    page.panel(W / 2 - 280, 150, 560, 440, r=44)
    ctx = page.shapes()
    ridaz(ctx, 0.55, W / 2 - 190, 335, shoulders=True)
    rabbit(ctx, 0.55, W / 2 + 50, 325, shoulders=True)
    page.title("Level clear!", y=150, px=50)
    page.text("Click to go on", W / 2, 556, 26, SOFT)
    return page.image()


def win_text():
    page = Page(backdrop=None)
    x, y = _on_screen(400, 215, -29, -61)
    page.text("The lantern door is open!", x, y, 34, ACCENT)
    return page.image()


def coins_collected():
    from hud import coin
    page = Page(backdrop=None)
    x, y = _on_screen(400, 420, -14, 185)
    page.text("Coins collected", x + 30, y, 32, BODY)
    img = to_image(coin())
    img = img.resize((56, int(56 * img.size[1] / img.size[0])), Image.LANCZOS)
    page.paste(img, int(x - text_width("Coins collected", 32) / 2 - 50), int(y - img.size[1] / 2))
    return page.image()


# --- writing ---------------------------------------------------------------------------------

def main(game):
    gui = os.path.join(game, GUI)
    story = os.path.join(gui, "Story")
    out = {}
    for i, (picture, lines) in enumerate(STORY):
        out[os.path.join(story, "Introduction", "StoryLayer3_%d.png" % (i + 1))] = story_page(
            picture(), lines, i + 1, len(STORY), "Space: next    Esc: skip", seed=51 + i)
    for i, (picture, lines) in enumerate(ENDING):
        out[os.path.join(story, "Ending", "StoryEndLayer3_%d.png" % (i + 1))] = story_page(
            picture(), [line for line in lines if line], i + 1, len(ENDING), "Space: next", seed=81 + i)
    out[os.path.join(story, "Ending", "GameCompleteScreen.png")] = complete_screen()
    out[os.path.join(story, "Ending", "GameCompleteScreenText.png")] = complete_text()
    out[os.path.join(story, "VineSmall.png")] = vine_sheet()
    selection = os.path.join(gui, "Level Selection")
    out[os.path.join(selection, "QLW_LevelSelection_Bg.png")] = selection_backdrop()
    for level, picture in enumerate(level_pictures(), start=1):
        c, r = (level - 1) // 3 + 1, (level - 1) % 3 + 1
        name = "SelectLevel1.png" if level == 1 else "SelectLevel%d_%d.png" % (c, r)
        out[os.path.join(selection, "Select Level", name)] = tile(picture, level, locked=False)
        if level > 1:
            out[os.path.join(selection, "Unlock Level", "SelectLevel_Locked_%d_%d.png" % (c, r))] = tile(
                picture, level, locked=True)
    win = os.path.join(game, "Art Assets", "Textures", "Win")
    out[os.path.join(win, "Win.png")] = win_picture()
    out[os.path.join(win, "WinText.png")] = win_text()
    out[os.path.join(win, "CoinsCollected.png")] = coins_collected()
    for path, img in sorted(out.items()):
        save_png(img, path)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    main(sys.argv[1])
