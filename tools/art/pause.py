#!/usr/bin/python3
"""The pause menu's pictures, in the menus' look (menuart): the pause card with its four
buttons, the eight half-screen how-to-play pages over the frozen level, the options card with
its slider, knob and full-screen switch, and the back button.

  /usr/bin/python3 tools/art/pause.py GAME_FOLDER

The how-to-play pages show the game as its renderer draws it: the stills in tools/art/stills/pause/
(made by tools/art/pause_stills.py with the built game) are framed and lettered here.

Sizes are those the widgets are scaled from (1280 x 720 is the whole screen):
- pause card 480 x 660, its buttons 256 x 128 frames;
- a page 1180 x 640: the card in the middle 710 wide, clear strips on both sides where the next
  and previous arrows (200 x 173 frames, centred on the strips' outer 200 pixels) and the back
  button (256 x 128, in the bottom-right corner under the next arrow) lie, so they show whichever
  way the screen orders the page and its buttons;
- options card 760 x 560, slider 340 x 56 and knob 24 x 48 (7 % of the slider, so at full volume
  the knob's edge meets the end of its track).
"""

import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from PIL import Image  # noqa: E402

from canvas import canvas, rounded_rect, save_png, soft_blob, to_image, vertical_gradient  # noqa: E402
from menuart import (ACCENT, BODY, INK, SOFT, TITLE, Page, button_sheet, knob, mix, panel, rgb,  # noqa: E402
                     round_button_sheet, screen_symbol, slider_track, text_width)

GUI = os.path.join("Art Assets", "Textures", "GOLD GUI ASSETS HERE")
STILLS = os.path.join(HERE, "stills", "pause")

PAUSE_CARD = (480, 660)
PAGE = (1180, 640)
PAGE_STRIP = 235          # clear on each side of a page's card
OPTIONS_CARD = (760, 560)
SLIDER = (340, 56)
KNOB = (24, 48)


# --- the pause card --------------------------------------------------------------------------

def pause_card():
    w, h = PAUSE_CARD
    page = Page(w, h, backdrop=None)
    page.panel(14, 10, w - 28, h - 34, r=40)
    page.title("Paused", y=78, px=56)
    page.text("The forest waits for you", w / 2, 158, 26, SOFT)
    return page.image()


PAUSE_BUTTONS = [("QLW_MainMenu_ResumeBtn.PNG", "Resume", False),
                 ("QLW_MainMenu_HowToPlayBtn.PNG", "How to play", False),
                 ("QLW_MainMenu_OptionsBtn.PNG", "Options", False),
                 ("QLW_MainMenu_ExitBtn.PNG", "Main menu", True)]


# --- the options card ------------------------------------------------------------------------

def options_card():
    """The card with its title and labels; the sliders, knobs and buttons are widgets laid over it
    at fractions of the card's size, so the labels stand where those fractions put the rows."""
    w, h = OPTIONS_CARD
    cx, cy = w / 2, h / 2
    page = Page(w, h, backdrop=None)
    page.panel(10, 10, w - 20, h - 28, r=40)
    page.title("Options", y=66, px=52)
    # rows: music at the music buttons' height, effects at theirs, full screen at its switch's
    rows = [("Music", cy - 0.15 * h), ("Effects", cy + 0.10 * h), ("Full screen", cy + 0.32 * h)]
    for label, y in rows:
        page.text(label, 44, y, 32, BODY, anchor="lm")
    # a soft well under each volume row, where its slider lies
    ctx = page.shapes()
    for y in (cy - 0.12 * h, cy + 0.12 * h):
        rounded_rect(ctx, cx - 0.185 * w - 50, y - 46, 0.57 * w + 100, 92, 46)
        ctx.set_source_rgba(*mix(rgb("parchment"), INK, 0.12), 0.55)
        ctx.fill()
    return page.image()


def slider_picture():
    w, h = SLIDER
    surface, ctx = canvas(w, h)
    # the groove runs the track (96.5 % of the slider, centred), a little above the middle where
    # the knob's centre sits
    y = h * 0.38
    end = w * 0.0175
    slider_track(ctx, end + 11, w - end - 11, y, thickness=22)
    return to_image(surface)


def knob_picture():
    """An upright gold handle with a berry stripe: narrow, so it travels the whole track."""
    w, h = KNOB
    surface, ctx = canvas(w, h)
    for i in range(3, 0, -1):
        rounded_rect(ctx, 2 - i * 0.6, 3 + i * 0.8, w - 4 + i * 1.2, h - 6, (w - 4) / 2)
        ctx.set_source_rgba(*INK, 0.10)
        ctx.fill()
    rounded_rect(ctx, 2, 2, w - 4, h - 7, (w - 4) / 2)
    ctx.set_source(vertical_gradient(2, h - 5, [(0, rgb("goldlight", 1.2)), (0.5, rgb("gold")),
                                                (1, rgb("golddeep"))]))
    ctx.fill_preserve()
    ctx.set_line_width(2.6)
    ctx.set_source_rgb(*INK)
    ctx.stroke()
    rounded_rect(ctx, w / 2 - 3, h * 0.22, 6, h * 0.46, 3)
    ctx.set_source_rgb(*rgb("berry"))
    ctx.fill()
    rounded_rect(ctx, 6, 6, 5, h * 0.3, 2.5)
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.fill()
    return to_image(surface)


def full_screen_sheet():
    return round_button_sheet(112, 122, screen_symbol)


# --- how-to-play pages -----------------------------------------------------------------------

def still(name):
    path = os.path.join(STILLS, name + ".png")
    return Image.open(path).convert("RGBA")


def framed_still(page, img, x, y, w, h, focus=0.5):
    """A still from the game in a rounded gold frame, cropped to the frame's proportions around
    the height `focus` (0 top, 1 bottom) of the still."""
    ctx = page.shapes()
    rounded_rect(ctx, x - 8, y - 8, w + 16, h + 16, 22)
    ctx.set_source(vertical_gradient(y - 8, y + h + 8, [(0, rgb("goldlight", 1.2)), (1, rgb("golddeep"))]))
    ctx.fill_preserve()
    ctx.set_line_width(3.5)
    ctx.set_source_rgb(*INK)
    ctx.stroke()
    # crop to the frame's proportions from the middle, then round the corners
    sw, sh = img.size
    want = w / h
    if sw / sh > want:
        cw = int(sh * want)
        img = img.crop(((sw - cw) // 2, 0, (sw - cw) // 2 + cw, sh))
    else:
        ch = int(sw / want)
        top = min(max(0, int(sh * focus - ch / 2)), sh - ch)
        img = img.crop((0, top, sw, top + ch))
    img = img.resize((int(w), int(h)), Image.LANCZOS)
    mask_surface, mctx = canvas(int(w), int(h))
    rounded_rect(mctx, 0, 0, w, h, 16)
    mctx.set_source_rgb(1, 1, 1)
    mctx.fill()
    mask = to_image(mask_surface).split()[3]
    img.putalpha(Image.composite(img.split()[3], Image.new("L", img.size, 0), mask))
    page.paste(img, x, y)
    ctx = page.shapes()
    rounded_rect(ctx, x, y, w, h, 16)
    ctx.set_line_width(3)
    ctx.set_source_rgb(*INK)
    ctx.stroke()


def key(page, label, x, y, w=None, px=28):
    """A key cap with its label, (x, y) its top-left; returns its right edge."""
    from menuart import key_cap
    w = w or max(52, text_width(label, px) + 30)
    key_cap(page.shapes(), x, y, w, 52, 10)
    page.text(label, x + w / 2, y + 24, px, INK)
    return x + w


class Sheet:
    """One half-screen page: the card between the arrow strips, its title, number and content."""

    def __init__(self, number, title):
        self.page = Page(PAGE[0], PAGE[1], backdrop=None)
        self.x0, self.x1 = PAGE_STRIP, PAGE[0] - PAGE_STRIP
        self.page.panel(self.x0, 16, self.x1 - self.x0, PAGE[1] - 40, r=40)
        self.cx = (self.x0 + self.x1) / 2
        self.page.title(title, y=76, px=46)
        self.page.text("%d / 8" % number, self.x0 + 56, PAGE[1] - 58, 24, SOFT)

    def line(self, text, y, px=28, colour=BODY, x=None, anchor="mm"):
        self.page.text(text, self.cx if x is None else x, y, px, colour, anchor=anchor)

    def lines(self, texts, y, px=28, gap=40, colour=BODY):
        for i, text in enumerate(texts):
            self.line(text, y + i * gap, px, colour)
        return y + len(texts) * gap

    def picture(self, name, y, h=270, w=None, focus=0.5):
        w = w or (self.x1 - self.x0 - 90)
        framed_still(self.page, still(name), self.cx - w / 2, y, w, h, focus)
        return y + h

    def image(self):
        return self.page.image()


def page_controls():
    s = Sheet(1, "How to play")
    p, left = s.page, s.x0 + 58
    rows = [(["A", "D"], "run left and right"), (["Space"], "jump, jump again, float"),
            (["N"], "lift and throw"), (["M"], "switch friends"), (["E"], "talk to someone"),
            (["W", "S"], "look up and down"), (["Esc"], "pause")]
    y = 126
    for keys, what in rows:
        x = left
        for k in keys:
            x = key(p, k, x, y, w=(150 if k == "Space" else None)) + 10
        p.text(what, left + 236, y + 26, 28, BODY, anchor="lm")
        y += 58
    s.line("Pad: A jumps, X lifts, Y switches", PAGE[1] - 70, 24, SOFT)
    return s.image()


def page_friends():
    s = Sheet(2, "Two friends")
    y = s.picture("friends", 128, focus=0.62)
    s.lines(["Ridaz floats, lifts and throws.", "The rabbit jumps twice and is a spring.",
             "Press M to switch between them."], y + 44, 28, 44)
    return s.image()


def page_float():
    s = Sheet(3, "Ridaz floats")
    y = s.picture("float", 128, focus=0.4)
    s.lines(["Jump, then press Space again in the air:", "Ridaz flaps his ears and glides over",
             "gaps too wide to jump. Again to drop."], y + 44, 28, 44)
    return s.image()


def page_spring():
    s = Sheet(4, "The rabbit's spring")
    y = s.picture("spring", 128, focus=0.42)
    s.lines(["In the air the rabbit can jump once more.", "Land Ridaz on the rabbit's head",
             "and he springs up to high ledges."], y + 44, 28, 44)
    return s.image()


def page_lift():
    s = Sheet(5, "Lift and throw")
    y = s.picture("lift", 128, focus=0.58)
    s.lines(["Beside a crate, Ridaz lifts it with N;", "N again throws it. He can throw the",
             "rabbit too! Run into a block to push it."], y + 44, 28, 44)
    return s.image()


def page_coins():
    s = Sheet(6, "Coins and combos")
    y = s.picture("coins", 128, focus=0.6)
    s.lines(["Gather the coins along the way.", "Take them quickly, one after another,",
             "for a combo bonus."], y + 44, 28, 44)
    return s.image()


def page_doors():
    s = Sheet(7, "Switches and doors")
    y = s.picture("door", 128, focus=0.6)
    s.lines(["Switches open doors that bar the way.", "Reach the lantern door at the end",
             "to finish the level."], y + 44, 28, 44)
    return s.image()


def page_dangers():
    s = Sheet(8, "Take care")
    p = s.page
    # the shared hearts, painted as the HUD does
    from hud import heart  # noqa: E402  (the HUD's own heart)
    hx = s.cx - 110
    for i in range(3):
        img = to_image(heart())
        img = img.resize((64, int(64 * img.size[1] / img.size[0])), Image.LANCZOS)
        p.paste(img, int(hx + i * 78), 126)
    s.line("Both friends share these hearts.", 216, 28)
    s.lines(["Squirrels, chargers and card turrets", "take a heart when they hit you.",
             "Jump on a squirrel to stun it, then lift it."], 262, 28, 44)
    s.lines(["Checkpoints remember where you were:", "fall, and you start again from the last."], 420, 28,
            44, ACCENT)
    return s.image()


PAGES = [page_controls, page_friends, page_float, page_spring, page_lift, page_coins, page_doors, page_dangers]


# --- writing ---------------------------------------------------------------------------------

def main(game):
    gui = os.path.join(game, GUI)
    out = {
        os.path.join("Pause", "QLW_HowToPlay_Pause2.png"): pause_card(),
        os.path.join("Pause", "Half Screen Options", "QLW_Options.png"): options_card(),
        os.path.join("Pause", "Half Screen Options", "VolumeSliderBg.png"): slider_picture(),
        os.path.join("Pause", "Half Screen Options", "SliderKnob.png"): knob_picture(),
        os.path.join("Pause", "Half Screen Options", "KnobButton_1.png"): full_screen_sheet(),
        os.path.join("Main Menu", "Buttons", "QLW_BackBtn.PNG"): button_sheet("Back", 256, 128, cool=True),
    }
    for name, label, cool in PAUSE_BUTTONS:
        out[os.path.join("Pause", name)] = button_sheet(label, 256, 128, cool=cool)
    for i, build in enumerate(PAGES):
        out[os.path.join("How to play", "Half Screen", "QLW_HowToPlay_%d.png" % (i + 1))] = build()
    for rel, img in sorted(out.items()):
        path = os.path.join(gui, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        save_png(img, path)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    main(sys.argv[1])
