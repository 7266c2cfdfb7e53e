"""Paints the main menu: the team's logo and the second splash, the title picture over the game's
own view of the forest, the pulsing press text, every button's hover sheet, the keyboard page and
the seven how-to-play pages, the three credits pages, the options panel with its slider parts and
the quit question.

usage: mainmenu.py GAME_DIR
Writes under GAME_DIR/Art Assets/Textures/GOLD GUI ASSETS HERE/ (the names the menu loads). The
pictures of the game are stills shot through the game's renderer (tools/art/render_stills.sh) and
kept in tools/art/stills/, so this painter needs no built game."""

import math
import os
import sys

from PIL import Image

sys.dont_write_bytecode = True

from canvas import rounded_rect, soft_blob, star_path, to_image, vertical_gradient, canvas  # noqa: E402
from menuart import (ACCENT, BODY, BODY_PX, HEADING_PX, INK, SOFT, TITLE, H, W, Page, arrow_symbol,  # noqa: E402
                     button_sheet, key_cap, knob, minus_symbol, mix, panel, plus_symbol, rgb, round_button_sheet,
                     save_png, screen_symbol, slider_track, sparkle, text_layer, text_width)
from portraits import rabbit, ridaz  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
STILLS = os.path.join(HERE, "stills")


def still(name):
    return Image.open(os.path.join(STILLS, name + ".png")).convert("RGBA")


# --- small paintings ----------------------------------------------------------------------------

def lantern(ctx, cx, cy, s, glow=True):
    """The game's lantern: a gold cage with a warm flame, hung from a ring; s is its height."""
    if glow:
        soft_blob(ctx, cx, cy, s * 1.3, rgb("lantern"), 0.45, 0.0)
        soft_blob(ctx, cx, cy, s * 0.55, rgb("goldlight", 1.3), 0.6, 0.3)
    w = s * 0.5
    ctx.set_line_width(max(2.0, s * 0.04))
    ctx.arc(cx, cy - s * 0.52, s * 0.09, 0, 2 * math.pi)
    ctx.set_source_rgb(*INK)
    ctx.stroke()
    # roof
    ctx.move_to(cx - w * 0.62, cy - s * 0.28)
    ctx.line_to(cx, cy - s * 0.46)
    ctx.line_to(cx + w * 0.62, cy - s * 0.28)
    ctx.close_path()
    ctx.set_source(vertical_gradient(cy - s * 0.46, cy - s * 0.28, [(0, rgb("golddeep")), (1, rgb("copper"))]))
    ctx.fill_preserve()
    ctx.set_source_rgb(*INK)
    ctx.stroke()
    # glass
    rounded_rect(ctx, cx - w / 2, cy - s * 0.28, w, s * 0.56, s * 0.08)
    ctx.set_source(vertical_gradient(cy - s * 0.28, cy + s * 0.28, [(0, rgb("goldlight", 1.3)), (1, rgb("amber"))]))
    ctx.fill_preserve()
    ctx.set_source_rgb(*INK)
    ctx.stroke()
    # flame
    ctx.move_to(cx, cy - s * 0.16)
    ctx.curve_to(cx + s * 0.12, cy, cx + s * 0.08, cy + s * 0.14, cx, cy + s * 0.14)
    ctx.curve_to(cx - s * 0.08, cy + s * 0.14, cx - s * 0.12, cy, cx, cy - s * 0.16)
    ctx.set_source_rgb(*rgb("white"))
    ctx.fill()
    for dx in (-w * 0.2, w * 0.2):
        ctx.move_to(cx + dx, cy - s * 0.28)
        ctx.line_to(cx + dx, cy + s * 0.28)
    ctx.set_source_rgba(*INK, 0.6)
    ctx.stroke()
    # base
    rounded_rect(ctx, cx - w * 0.62, cy + s * 0.26, w * 1.24, s * 0.12, s * 0.04)
    ctx.set_source_rgb(*rgb("golddeep"))
    ctx.fill_preserve()
    ctx.set_source_rgb(*INK)
    ctx.stroke()


def heart(ctx, cx, cy, r, full=True):
    ctx.move_to(cx, cy + r * 0.9)
    ctx.curve_to(cx - r * 1.4, cy - r * 0.1, cx - r * 0.7, cy - r * 1.15, cx, cy - r * 0.45)
    ctx.curve_to(cx + r * 0.7, cy - r * 1.15, cx + r * 1.4, cy - r * 0.1, cx, cy + r * 0.9)
    ctx.close_path()
    ctx.set_source(vertical_gradient(cy - r, cy + r, [(0, rgb("pink")), (1, rgb("berry"))]) if full
                   else vertical_gradient(cy - r, cy + r, [(0, rgb("pebble")), (1, rgb("stone"))]))
    ctx.fill_preserve()
    ctx.set_line_width(max(2.5, r * 0.14))
    ctx.set_source_rgb(*INK)
    ctx.stroke()


def switch_button(ctx, cx, cy, s, on):
    """A floor switch: a stone ring with a round pad, red and raised when off, green and glowing
    when a friend has touched it."""
    if on:
        soft_blob(ctx, cx, cy - s * 0.1, s * 0.9, rgb("lime"), 0.5, 0.0)
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(1.0, 0.45)
    ctx.arc(0, 0, s * 0.55, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source(vertical_gradient(cy - s * 0.25, cy + s * 0.25, [(0, rgb("stonelight")), (1, rgb("slate"))]))
    ctx.fill_preserve()
    ctx.set_line_width(3)
    ctx.set_source_rgb(*INK)
    ctx.stroke()
    lift = 0.02 if on else 0.16
    top, low = (rgb("lime", 1.1), rgb("moss")) if on else (rgb("red", 1.15), rgb("berry"))
    ctx.save()
    ctx.translate(cx, cy - s * lift)
    ctx.scale(1.0, 0.45)
    ctx.arc(0, 0, s * 0.36, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source(vertical_gradient(cy - s * 0.3, cy + s * 0.1, [(0, top), (1, low)]))
    ctx.fill_preserve()
    ctx.set_source_rgb(*INK)
    ctx.stroke()


def acorn(ctx, cx, cy, s):
    """The squirrels' sign: an acorn."""
    ctx.save()
    ctx.translate(cx, cy + s * 0.12)
    ctx.scale(s * 0.36, s * 0.42)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source(vertical_gradient(cy - s * 0.3, cy + s * 0.55, [(0, rgb("woodlight")), (1, rgb("wood"))]))
    ctx.fill_preserve()
    ctx.set_line_width(3)
    ctx.set_source_rgb(*INK)
    ctx.stroke()
    ctx.save()
    ctx.translate(cx, cy - s * 0.12)
    ctx.scale(s * 0.44, s * 0.22)
    ctx.arc(0, 0, 1, math.pi, 2 * math.pi)
    ctx.restore()
    ctx.close_path()
    ctx.set_source_rgb(*rgb("bark"))
    ctx.fill_preserve()
    ctx.set_source_rgb(*INK)
    ctx.stroke()
    ctx.move_to(cx, cy - s * 0.33)
    ctx.line_to(cx + s * 0.06, cy - s * 0.48)
    ctx.stroke()


def card_turret(ctx, cx, cy, s):
    """A card turret and the arrow it shoots."""
    ctx.save()
    ctx.translate(cx - s * 0.2, cy)
    ctx.rotate(-0.12)
    rounded_rect(ctx, -s * 0.26, -s * 0.38, s * 0.52, s * 0.76, s * 0.07)
    ctx.set_source_rgb(*rgb("cream"))
    ctx.fill_preserve()
    ctx.set_line_width(3)
    ctx.set_source_rgb(*INK)
    ctx.stroke()
    star_path(ctx, 0, 0, 4, s * 0.16, s * 0.06, roundness=0.2)
    ctx.set_source_rgb(*rgb("berry"))
    ctx.fill()
    ctx.restore()
    y = cy - s * 0.05
    ctx.move_to(cx + s * 0.12, y)
    ctx.line_to(cx + s * 0.55, y)
    ctx.set_line_width(4)
    ctx.set_source_rgb(*INK)
    ctx.stroke()
    ctx.move_to(cx + s * 0.62, y)
    ctx.line_to(cx + s * 0.5, y - s * 0.07)
    ctx.line_to(cx + s * 0.5, y + s * 0.07)
    ctx.close_path()
    ctx.fill()


def charger(ctx, cx, cy, s):
    """The chargers' sign: two curled horns over speed lines."""
    for i in range(3):
        ctx.move_to(cx - s * 0.6, cy + s * (0.05 + 0.13 * i))
        ctx.line_to(cx - s * 0.25, cy + s * (0.05 + 0.13 * i))
    ctx.set_line_width(4)
    ctx.set_line_cap(1)
    ctx.set_source_rgba(*INK, 0.7)
    ctx.stroke()
    ctx.arc(cx + s * 0.05, cy + s * 0.15, s * 0.3, 0, 2 * math.pi)
    ctx.set_source(vertical_gradient(cy - s * 0.15, cy + s * 0.45, [(0, rgb("greyfur")), (1, rgb("stone"))]))
    ctx.fill_preserve()
    ctx.set_line_width(3)
    ctx.set_source_rgb(*INK)
    ctx.stroke()
    for side in (-1, 1):
        ctx.move_to(cx + s * 0.05 + side * s * 0.14, cy - s * 0.08)
        ctx.curve_to(cx + s * 0.05 + side * s * 0.4, cy - s * 0.2, cx + side * s * 0.48, cy - s * 0.45,
                     cx + s * 0.05 + side * s * 0.22, cy - s * 0.42)
        ctx.set_line_width(s * 0.08)
        ctx.set_source_rgb(*INK)
        ctx.stroke_preserve()
        ctx.set_line_width(s * 0.045)
        ctx.set_source_rgb(*rgb("straw"))
        ctx.stroke()
    for side in (-1, 1):
        ctx.arc(cx + s * 0.05 + side * s * 0.1, cy + s * 0.1, s * 0.04, 0, 2 * math.pi)
        ctx.set_source_rgb(*INK)
        ctx.fill()


# --- splashes and the title ---------------------------------------------------------------------

def logo():
    """The team's splash: the lantern over the team's name on the deep dusk."""
    surface, ctx = canvas(W, H)
    ctx.rectangle(0, 0, W, H)
    ctx.set_source(vertical_gradient(0, H, [(0, rgb("night")), (0.6, rgb("indigo", 0.8)), (1, rgb("night"))]))
    ctx.fill()
    soft_blob(ctx, W / 2, H * 0.42, W * 0.45, rgb("violet"), 0.35, 0.0)
    for i in range(40):
        a = i * 2.399
        r = 120 + (i * 37 % 400)
        x, y = W / 2 + math.cos(a) * r * 1.5, H * 0.42 + math.sin(a) * r * 0.6
        soft_blob(ctx, x, y, 3 + (i % 4), rgb("goldlight", 1.3), 0.5 + 0.1 * (i % 5), 0.4)
    lantern(ctx, W / 2, H * 0.36, 230)
    img = to_image(surface)
    words = text_layer((W, H), [
        dict(text="LORVENT", px=112, x=W / 2, y=H * 0.70, colour=rgb("goldlight", 1.25), outline=4, shadow=6),
        dict(text="a small team of game makers", px=34, x=W / 2, y=H * 0.83, colour=rgb("lilac", 1.3)),
    ])
    return Image.alpha_composite(img, words).convert("RGB")


def second_splash():
    """The second page, drawn at 0.8 x the screen: the two friends on a card of the dusk sky."""
    w, h = 1024, 576
    surface, ctx = canvas(w, h)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(vertical_gradient(0, h, [(0, rgb("indigo")), (0.55, rgb("plum")), (0.85, rgb("rose")),
                                            (1, rgb("peach"))]))
    ctx.fill()
    soft_blob(ctx, w / 2, h * 0.75, w * 0.5, rgb("skygold"), 0.4, 0.0)
    for i in range(30):
        x, y = (i * 131.7) % w, (i * 57.3) % (h * 0.45)
        soft_blob(ctx, x, y, 3 + i % 3, rgb("moon"), 0.8, 0.4)
    ctx.save()
    ridaz(ctx, 0.95, w * 0.28 - 122, h * 0.52 - 130, shoulders=True)
    rabbit(ctx, 0.95, w * 0.72 - 122, h * 0.52 - 150, shoulders=True)
    ctx.restore()
    # a hill the two stand behind
    ctx.move_to(0, h)
    ctx.curve_to(w * 0.25, h * 0.72, w * 0.75, h * 0.72, w, h)
    ctx.close_path()
    ctx.set_source(vertical_gradient(h * 0.72, h, [(0, rgb("moss")), (1, rgb("forest"))]))
    ctx.fill()
    ctx.rectangle(4, 4, w - 8, h - 8)
    ctx.set_line_width(8)
    ctx.set_source_rgb(*rgb("gold"))
    ctx.stroke()
    img = to_image(surface)
    words = text_layer((w, h), [
        dict(text="Ridaz and the rabbit", px=58, x=w / 2, y=h * 0.12, colour=TITLE, outline=3, shadow=5),
        dict(text="Two friends, one forest, every jump together.", px=32, x=w / 2, y=h * 0.91,
             colour=rgb("cream", 1.3), outline=2, shadow=4),
    ])
    return Image.alpha_composite(img, words).convert("RGB")


def title_word(page, y=96, px=150):
    """"Quillwick" in gold over a soft glow, the game's name as the title shows it."""
    ctx = page.shapes()
    soft_blob(ctx, W / 2, y, text_width("Quillwick", px) * 0.62, rgb("skygold"), 0.35, 0.0)
    page.text("Quillwick", W / 2, y, px, rgb("goldlight", 1.2), outline=7, shadow=10)
    ctx = page.shapes()
    sparkle(ctx, W / 2 + text_width("Quillwick", px) * 0.5 + 6, y - px * 0.32, 20)
    sparkle(ctx, W / 2 - text_width("Quillwick", px) * 0.5 + 8, y + px * 0.28, 13)


def background():
    """The title: the game's forest with the two friends, the name above them."""
    page = Page(backdrop=still("title"))
    ctx = page.shapes()
    # darker at the top for the name and at the foot for the press text
    ctx.rectangle(0, 0, W, H)
    ctx.set_source(vertical_gradient(0, H, [(0, (*rgb("indigo", 0.6), 0.55)), (0.3, (*INK, 0.0)),
                                            (0.75, (*INK, 0.0)), (1, (*INK, 0.45))]))
    ctx.fill()
    title_word(page)
    return page.image().convert("RGB")


def press_text():
    """"Press any key" on a big key cap with a warm glow. The menu pulses it by whole pixels on both
    sides at once, so it is about square on the screen and grows evenly."""
    size = 180
    surface, ctx = canvas(size, size)
    soft_blob(ctx, size / 2, size / 2, size * 0.5, rgb("lantern"), 0.55, 0.35)
    key_cap(ctx, 18, 16, size - 36, size - 44, r=26)
    ctx.set_line_width(5)
    rounded_rect(ctx, 18, 16, size - 36, (size - 44) * 0.9, 26)
    ctx.set_source_rgba(*rgb("gold"), 0.9)
    ctx.stroke()
    img = to_image(surface)
    words = text_layer((size, size), [dict(text="Press", px=36, x=size / 2, y=size * 0.36, colour=INK),
                                      dict(text="any key", px=34, x=size / 2, y=size * 0.58, colour=ACCENT)])
    return Image.alpha_composite(img, words)


# --- pages --------------------------------------------------------------------------------------
# Next and previous sit at 0.1 and 0.9 of the width, the back button at the bottom right: the
# panel stays between the arrows and its text clear of the back button's corner.

PANEL = (212, 120, 856, 580)
INNER_X, INNER_W = PANEL[0] + 34, PANEL[2] - 68


def page_frame(title, seed=31):
    page = Page(seed=seed, dim=0.3)
    page.title(title)
    page.panel(*PANEL)
    return page


def caption(page, text, y, colour=SOFT, px=24):
    page.text(text, W / 2, y, px, colour)


PIC_W, PIC_H = 400, 300


def picture_page(title, picture, paragraphs, heading=None, seed=31, below=None):
    """A picture on the left, text on the right, and a line across the foot of the panel."""
    page = page_frame(title, seed)
    px, py = INNER_X, PANEL[1] + 34
    page.picture(picture, px, py, PIC_W, PIC_H)
    text_column(page, paragraphs, heading, below)
    return page


def text_column(page, paragraphs, heading=None, below=None):
    """The text beside a page's picture; below runs across the panel under the picture."""
    px, py = INNER_X, PANEL[1] + 34
    tx = px + PIC_W + 28
    tw = PANEL[0] + PANEL[2] - 30 - tx
    y = py
    if heading:
        hp = HEADING_PX - 6
        while hp > 26 and text_width(heading, hp) > tw:
            hp -= 1
        page.text(heading, tx, y + 4, hp, ACCENT, anchor="la")
        y += 52
    for text in paragraphs:
        y = page.paragraph(text, tx, y, tw, px=26) + 12
    if below:
        page.paragraph(below, INNER_X, py + PIC_H + 30, INNER_W - 120, px=26)


def keyboard_page():
    page = page_frame("Controls")
    rows = [
        (["A", "D"], "d-pad", "Run left and right"),
        (["Space"], "A", "Jump, double jump, float"),
        (["N"], "X", "Lift and throw (Ridaz)"),
        (["M"], "Y", "Switch between the two friends"),
        (["E"], "B", "Talk and go on with a talk"),
        (["W", "S"], "", "Look up and down"),
        (["Esc"], "Start", "Pause"),
    ]
    ctx = page.shapes()
    x0, y0, step = INNER_X, PANEL[1] + 44, 70
    page.text("Keyboard", x0 + 78, y0 - 8, 24, SOFT)
    page.text("Pad", x0 + 222, y0 - 8, 24, SOFT)
    for i, (keys, pad, what) in enumerate(rows):
        y = y0 + 26 + i * step
        ctx = page.shapes()
        x = x0
        for k in keys:
            kw = 132 if k == "Space" else (74 if len(k) > 1 else 58)
            key_cap(ctx, x, y, kw, 52)
            page.text(k, x + kw / 2, y + 24, 26, INK)
            ctx = page.shapes()
            x += kw + 10
        if pad:
            pw = max(58, text_width(pad, 24) + 28)
            px = x0 + 222 - pw / 2
            rounded_rect(ctx, px, y + 2, pw, 48, 24)
            ctx.set_source(vertical_gradient(y, y + 50, [(0, rgb("slate")), (1, rgb("slatedark"))]))
            ctx.fill_preserve()
            ctx.set_line_width(3)
            ctx.set_source_rgb(*INK)
            ctx.stroke()
            page.text(pad, x0 + 222, y + 26, 24, rgb("cream", 1.3))
        page.text(what, x0 + 290, y + 26, 27, BODY, anchor="lm")
    return page.image().convert("RGB")


def page_two_friends():
    return picture_page("Two friends", still("htp_door"), [
        "You play Ridaz and the rabbit together, one at a time.",
        "Press M to switch: the friend you leave stands still and waits.",
    ], heading="Switch with M",
        below="A level is done when both friends stand at its exit door. Each friend can reach "
              "places the other cannot, so you will need them both.")


def page_abilities():
    return picture_page("What each friend can do", still("htp_friends"), [
        "Ridaz: press Space again in the air to float down slowly on its ears, far over gaps.",
        "The rabbit: press Space again in the air for a second jump.",
    ], heading="Float and double jump",
        below="The rabbit is a spring: jump onto its head with Ridaz and you bounce up high, to ledges "
              "no jump reaches.")


def page_lift():
    return picture_page("Lift and throw", still("htp_lift"), [
        "Walk Ridaz up to a crate and press N to lift it over its head. Press N again to throw it.",
        "Run against a block to push it.",
    ], heading="N lifts, N throws",
        below="Ridaz can lift the rabbit too, and throw it up to a ledge; then switch with M and play on "
              "from up there.")


def page_coins():
    page = picture_page("Coins and combos", still("htp_coins"), [
        "Pick up coins one after another, quickly, for a combo.",
        "Coins caught while Ridaz floats, or while the rabbit flies from a throw, are worth more.",
    ], heading="Keep them coming")
    page.text("The longer the combo, the better the cheer:", INNER_X, PANEL[1] + 34 + PIC_H + 30, 26, BODY,
              anchor="la")
    ctx = page.shapes()
    y = PANEL[1] + 34 + PIC_H + 80
    x = INNER_X + 10
    for i, (word, colour) in enumerate([("Not bad", rgb("skyblue")), ("Good", rgb("leaf")),
                                        ("Excellent", rgb("amber")), ("Awesome!", rgb("berry"))]):
        w = text_width(word, 26) + 36
        rounded_rect(ctx, x, y, w, 50, 25)
        ctx.set_source(vertical_gradient(y, y + 50, [(0, mix(colour, (1, 1, 1), 0.3)), (1, colour)]))
        ctx.fill_preserve()
        ctx.set_line_width(3)
        ctx.set_source_rgb(*INK)
        ctx.stroke()
        page.text(word, x + w / 2, y + 26, 26, rgb("cream", 1.3), outline=2)
        ctx = page.shapes()
        x += w + 16
    return page


def painted_panel(page, x, y, w, h, draw):
    """A picture painted for a page, on a soft evening card."""
    ctx = page.shapes()
    panel(ctx, x, y, w, h, r=22, face=(rgb("violet", 1.25), rgb("lilac", 1.35)), rim=False, shadow=True)
    ctx.save()
    rounded_rect(ctx, x, y, w, h, 22)
    ctx.clip()
    draw(ctx)
    ctx.restore()


def page_switches():
    page = page_frame("Switches and doors")
    px, py = INNER_X, PANEL[1] + 34

    def paint(ctx):
        switch_button(ctx, px + 100, py + 190, 130, on=False)
        switch_button(ctx, px + 300, py + 190, 130, on=True)
        ctx.move_to(px + 165, py + 130)
        ctx.curve_to(px + 185, py + 90, px + 220, py + 90, px + 238, py + 130)
        ctx.set_line_width(5)
        ctx.set_source_rgb(*INK)
        ctx.stroke()
        ctx.move_to(px + 246, py + 142)
        ctx.line_to(px + 226, py + 130)
        ctx.line_to(px + 248, py + 120)
        ctx.close_path()
        ctx.fill()
    painted_panel(page, px, py, PIC_W, PIC_H, paint)
    page.text("off", px + 100, py + 262, 26, INK)
    page.text("on", px + 300, py + 262, 26, INK)
    text_column(page, [
        "Touch a switch with either friend to turn it on: it sets moving, vanishing and dropping "
        "platforms going.",
        "Some doors open after a talk: walk up to whoever waits there and press E.",
    ], heading="Touch to turn on",
        below="The exit door has a lantern over it. Bring both friends to it and press Space to go through.")
    return page


def page_enemies():
    page = page_frame("Watch out")
    x, y = INNER_X + 6, PANEL[1] + 40
    ctx = page.shapes()
    for i in range(3):
        heart(ctx, x + 30 + i * 56, y + 30, 22, full=i < 2)
    page.paragraph("The two friends share their hearts. A hit from an enemy takes one; when none are left "
                   "the game is over.", x + 190, y + 4, INNER_W - 200, px=26)
    rows = [
        (acorn, "Squirrels", "patrol and chase you. Jump on one to stun it, then Ridaz can carry it off."),
        (charger, "Chargers", "run at you head first. Jump over them or keep out of their way."),
        (card_turret, "Card turrets", "turn to face you and shoot arrows. Duck behind cover and time your run."),
    ]
    y += 112
    for draw, name, text in rows:
        ctx = page.shapes()
        panel(ctx, x, y, 96, 96, r=20, face=(rgb("lilac", 1.4), rgb("lilac", 1.2)), rim=False, shadow=False,
              line=3)
        draw(ctx, x + 48, y + 50, 74)
        page.text(name, x + 120, y + 8, 28, ACCENT, anchor="la")
        page.paragraph(text, x + 120, y + 44, INNER_W - 250, px=24)
        y += 128
    return page


def page_checkpoints():
    page = page_frame("Checkpoints")
    px, py = INNER_X, PANEL[1] + 34

    def paint(ctx):
        ctx.rectangle(px, py, PIC_W, PIC_H)
        ctx.set_source(vertical_gradient(py, py + 300, [(0, rgb("indigo")), (0.7, rgb("plum")), (1, rgb("rose"))]))
        ctx.fill()
        ctx.move_to(px, py + 300)
        ctx.curve_to(px + 110, py + 220, px + 290, py + 230, px + PIC_W, py + 250)
        ctx.line_to(px + PIC_W, py + 300)
        ctx.close_path()
        ctx.set_source(vertical_gradient(py + 220, py + 300, [(0, rgb("moss")), (1, rgb("forest"))]))
        ctx.fill()
        ctx.rectangle(px + 194, py + 92, 12, 150)
        ctx.set_source_rgb(*rgb("bark"))
        ctx.fill_preserve()
        ctx.set_line_width(3)
        ctx.set_source_rgb(*INK)
        ctx.stroke()
        ctx.move_to(px + 200, py + 92)
        ctx.line_to(px + 242, py + 92)
        ctx.line_to(px + 242, py + 108)
        ctx.stroke()
        lantern(ctx, px + 242, py + 150, 90)
    painted_panel(page, px, py, PIC_W, PIC_H, paint)
    text_column(page, [
        "Run past a checkpoint and the forest keeps the spot.",
        "Fall out of the world or touch a hazard: both friends come back at the last one.",
    ], heading="Back in a moment",
        below="Escape pauses the game: there you can read these pages again and change the volume.")
    return page


HOW_TO_PLAY = [page_two_friends, page_abilities, page_lift, page_coins, page_switches, page_enemies,
               page_checkpoints]


# --- credits ------------------------------------------------------------------------------------

def credits_page(title, sections, seed):
    page = page_frame(title, seed)
    y = PANEL[1] + 36
    for heading, lines in sections:
        page.text(heading, INNER_X, y, 30, ACCENT, anchor="la")
        y += 42
        for left, right in lines:
            page.text(left, INNER_X + 20, y, 24, BODY, anchor="la")
            if right:
                page.text(right, INNER_X + 420, y, 24, SOFT, anchor="la")
            y += 33
        y += 12
    return page.image().convert("RGB")


def credits_pages():
    made = credits_page("Credits", [
        ("Quillwick", [("a game by the Lorvent team", ""), ("design, code, art, music, sound", "the Lorvent team")]),
        ("Made by the game's own tools", [("models, animations and levels", "Python generators"),
                                          ("pictures and menus", "cairo and Pillow painters"),
                                          ("music", "scores in code, FluidSynth"),
                                          ("sound effects", "our own synthesiser")]),
        ("Thank you for playing!", [("see you in the forest", "")]),
    ], seed=41)
    fonts = credits_page("Type and sound", [
        ("Fonts", [("Comfortaa (menus, font sheet)", "SIL Open Font License 1.1"),
                   ("DejaVu Sans (overlay text)", "Bitstream Vera licence, free")]),
        ("Sound font", [("FluidR3 General MIDI (music)", "MIT licence")]),
        ("Sound", [("OpenAL Soft (output)", "LGPL 2 or later"), ("libsndfile (decoding)", "LGPL 2.1 or later"),
                   ("Ogg and Vorbis (music files)", "BSD 3-clause"), ("FLAC", "BSD 3-clause")]),
    ], seed=43)
    libs = credits_page("Libraries", [
        ("The game runs on", [("SDL 2 (window, input, pad)", "zlib licence"), ("libepoxy (OpenGL)", "MIT licence"),
                              ("Mesa (OpenGL drivers)", "MIT licence"), ("Open Asset Import (models)", "BSD 3-clause"),
                              ("TinyXML-2 (levels)", "zlib licence"), ("stb (images, type)", "MIT or public domain"),
                              ("JSON for Modern C++", "MIT licence"), ("CLI11 (command line)", "BSD 3-clause")]),
        ("Our tools use", [("FluidSynth, vorbis-tools", "LGPL 2.1+, GPL 2"), ("cairo, Pillow, NumPy", "LGPL/MPL, HPND, BSD")]),
    ], seed=47)
    return [made, fonts, libs]


# --- options and quit ---------------------------------------------------------------------------

def options_panel():
    """The options page; the menu puts the knobs, the plus and minus buttons and the full-screen
    switch over it at fixed fractions of the screen, so the tracks and labels sit where those go."""
    page = page_frame("Options", seed=37)
    ctx = page.shapes()
    for label, fy in (("Music", 0.44), ("Effects", 0.61)):
        y = fy * H
        slider_track(ctx, 0.4 * W, 0.75 * W, y)
        page.text(label, INNER_X + 10, y, 34, ACCENT, anchor="lm")
        ctx = page.shapes()
    page.text("quiet", 0.4 * W, 0.44 * H - 44, 24, SOFT)
    page.text("loud", 0.75 * W, 0.44 * H - 44, 24, SOFT)
    page.text("Screen", INNER_X + 10, 0.775 * H, 34, ACCENT, anchor="lm")
    page.text("Full screen or window", 0.425 * W + 60, 0.775 * H, 28, BODY, anchor="lm")
    page.text("Press - and + to set each volume.", W / 2 - 40, PANEL[1] + 50, 26, SOFT)
    return page.image().convert("RGB")


def quit_panel():
    """The question, drawn at its own size (600 x 380) in the middle of the screen; the yes and no
    buttons come over its lower part."""
    w, h = 600, 380
    page = Page(w, h, backdrop=None)
    page.panel(10, 10, w - 20, h - 20, r=40)
    ctx = page.shapes()
    lantern(ctx, 76, 96, 86)
    page.text("Leave Quillwick?", w / 2 + 30, 92, 46, INK)
    page.text("Ridaz and the rabbit", w / 2, 170, 28, BODY)
    page.text("will wait for you here.", w / 2, 208, 28, BODY)
    return page.image()


# --- everything ---------------------------------------------------------------------------------

def main(game):
    gui = os.path.join(game, "Art Assets", "Textures", "GOLD GUI ASSETS HERE")
    mm = os.path.join(gui, "Main Menu")
    save_png(logo(), os.path.join(gui, "lorvent_logo.png"))
    save_png(second_splash(), os.path.join(gui, "Splash", "QLW_SplashScreen2.png"))
    save_png(background(), os.path.join(mm, "QLW_MainMenu_Background.png"))
    save_png(press_text(), os.path.join(mm, "QLW_MainMenu_PressText.PNG"))
    for name, label, cool in (("NewGame", "New game", False), ("HowToPlay", "How to play", False),
                              ("Options", "Options", False), ("Credits", "Credits", False), ("Exit", "Exit", True)):
        save_png(button_sheet(label, cool=cool), os.path.join(mm, "Buttons", "QLW_MainMenu_%sBtn.PNG" % name))
    htp = os.path.join(mm, "New How to Play")
    save_png(keyboard_page(), os.path.join(htp, "NewMainMenu_HowToPlay_Keyboard.png"))
    save_png(round_button_sheet(200, 173, arrow_symbol(1)), os.path.join(htp, "NewMainMenu_NextBtn.png"))
    save_png(round_button_sheet(200, 173, arrow_symbol(-1)), os.path.join(htp, "NewMainMenu_PrevBtn.png"))
    for i, paint in enumerate(HOW_TO_PLAY):
        page = paint()
        img = page.image() if isinstance(page, Page) else page
        save_png(img.convert("RGB"), os.path.join(gui, "How to play", "NewMainMenu_HowToPlay_Page%d.png" % (i + 1)))
    for i, img in enumerate(credits_pages()):
        save_png(img, os.path.join(mm, "New Credits", "QLW_Credits_%d.png" % (i + 1)))
    opts = os.path.join(gui, "Options")
    save_png(options_panel(), os.path.join(opts, "NewMainMenu_HowToPlay_Options2.png"))
    save_png(knob(48), os.path.join(opts, "SliderKnob.png"))
    save_png(round_button_sheet(112, 122, minus_symbol), os.path.join(opts, "VolBtnMinusAni.PNG"))
    save_png(round_button_sheet(112, 122, plus_symbol), os.path.join(opts, "VolBtnPlusAni.png"))
    save_png(round_button_sheet(112, 122, screen_symbol), os.path.join(opts, "KnobButton_1.png"))
    quit_dir = os.path.join(gui, "Quit")
    save_png(quit_panel(), os.path.join(quit_dir, "NewMainMenu_Quit2.png"))
    save_png(button_sheet("Yes"), os.path.join(quit_dir, "NewMainMenu_YesBtn.png"))
    save_png(button_sheet("No", cool=True), os.path.join(quit_dir, "NewMainMenu_NoBtn.png"))


if __name__ == "__main__":
    main(sys.argv[1])
