"""The menus' shared look: colour roles, the rounded type, soft painted panels, ribbons and the
buttons' hover sprite sheets. The main menu, the pause menu and the story and selection screens
paint with it, so every screen of the game reads as one hand.

Pictures are painted at 1280 x 720 (the size the widgets are scaled from) with cairo for shapes
and PIL for type. Text is never smaller than BODY_MIN pixels there, which stays legible when a
full-screen page is squeezed to 800 x 600.

    from menuart import (Page, button_sheet, round_button_sheet, panel, ribbon, ...)

    page = Page()                      # 1280 x 720, the dusk backdrop dimmed behind a panel
    page.panel(90, 110, 1100, 520)     # shapes with cairo ...
    page.title("How to play")          # ... type with PIL, in painting order
    page.paragraph("Run with A and D.", 140, 200, 500)
    save_png(page.image(), path)

    sheet = button_sheet("New game", 256, 128)   # six frames in one row, the last fully hovered
"""

import math
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

from canvas import (FONT_DIR, canvas, image_surface, mix, rgb, rounded_rect, save_png, soft_blob, star_path,
                    to_image, vertical_gradient)

W, H = 1280, 720

# --- colour roles -------------------------------------------------------------------------------
INK = rgb("ink")                      # outlines and dark type
CARD = rgb("cream")                   # panel face, top
CARD_LOW = rgb("parchment")           # panel face, bottom
RIM_TOP, RIM_MID, RIM_LOW = rgb("goldlight", 1.2), rgb("gold"), rgb("golddeep")
TITLE = rgb("goldlight", 1.25)        # titles over the dusk
BODY = mix(rgb("ink"), rgb("dusk"), 0.35)   # paragraph type on a card
ACCENT = rgb("berry")                 # keys and highlighted words on a card
SOFT = rgb("slate")                   # captions, fine print
BUTTON_FACE = (rgb("amber"), rgb("pumpkin"))       # button body, top and bottom, at rest
BUTTON_HOVER = (rgb("goldlight", 1.1), rgb("gold"))  # ... fully hovered
BUTTON_COOL = (rgb("seateal"), rgb("teal"))         # secondary buttons (no, back)
BUTTON_COOL_HOVER = (rgb("aqua"), rgb("seateal"))

# --- type ---------------------------------------------------------------------------------------
FONT_BOLD = os.path.join(FONT_DIR, "Comfortaa-Bold.ttf")
FONT_REGULAR = os.path.join(FONT_DIR, "Comfortaa-Regular.ttf")
TITLE_PX = 64
HEADING_PX = 40
BODY_PX = 30
BODY_MIN = 24          # the smallest type any menu picture uses at 1280 x 720
SUPERSAMPLE = 2        # type is drawn at twice the size and reduced, for clean edges

_fonts = {}


def font(px, bold=True):
    key = (px, bold)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(FONT_BOLD if bold else FONT_REGULAR, px)
    return _fonts[key]


def text_width(text, px, bold=True):
    return font(px, bold).getlength(text)


def wrap(text, px, width, bold=True):
    """The lines of text broken at spaces to fit width pixels; an explicit newline always breaks."""
    lines = []
    for para in text.split("\n"):
        words, line = para.split(" "), ""
        for word in words:
            trial = word if not line else line + " " + word
            if line and text_width(trial, px, bold) > width:
                lines.append(line)
                line = word
            else:
                line = trial
        lines.append(line)
    return lines


def _c255(colour, alpha=1.0):
    return tuple(int(c * 255 + 0.5) for c in colour[:3]) + (int(alpha * 255 + 0.5),)


def text_layer(size, items):
    """A transparent layer of type: items are dicts with text, px, x, y and optional anchor ("mm"
    centred, "lm" left-middle, "la" left-top ...), colour, bold, outline (px of an ink rim),
    outline_colour, shadow (px of a soft drop shadow, 0 for none)."""
    k = SUPERSAMPLE
    big = (size[0] * k, size[1] * k)
    shadow = Image.new("L", big, 0)
    fill = Image.new("RGBA", big, (0, 0, 0, 0))
    blur = 0
    for it in items:
        f = ImageFont.truetype(FONT_BOLD if it.get("bold", True) else FONT_REGULAR, it["px"] * k)
        pos = (it["x"] * k, it["y"] * k)
        anchor = it.get("anchor", "mm")
        outline = int(round(it.get("outline", 0) * k))
        if it.get("shadow", 0):
            ImageDraw.Draw(shadow).text((pos[0], pos[1] + it["shadow"] * k * 0.6), it["text"], font=f,
                                        fill=190, anchor=anchor, stroke_width=outline)
            blur = max(blur, it["shadow"])
        ImageDraw.Draw(fill).text(pos, it["text"], font=f, fill=_c255(it.get("colour", BODY)), anchor=anchor,
                                  stroke_width=outline, stroke_fill=_c255(it.get("outline_colour", INK)))
    out = Image.new("RGBA", big, (0, 0, 0, 0))
    if blur:
        shadow = shadow.filter(ImageFilter.GaussianBlur(blur * k))
        dark = Image.new("RGBA", big, _c255(INK, 0.0))
        dark.putalpha(shadow)
        out = Image.alpha_composite(out, dark)
    out = Image.alpha_composite(out, fill)
    return out.resize(size, Image.LANCZOS)


# --- shapes -------------------------------------------------------------------------------------

def drop_shadow(ctx, x, y, w, h, r, depth=10, alpha=0.35):
    """A soft shadow under a rounded shape, a few stacked widening outlines."""
    for i in range(6, 0, -1):
        grow = depth * i / 6.0
        rounded_rect(ctx, x - grow * 0.5, y + depth * 0.6 - grow * 0.2, w + grow, h + grow, r + grow * 0.5)
        ctx.set_source_rgba(*INK, alpha / 6.0)
        ctx.fill()


def panel(ctx, x, y, w, h, r=36, face=(CARD, CARD_LOW), rim=True, shadow=True, line=4.0):
    """The menus' card: a soft shadow, a gold rim, a cream face with an inner highlight and an
    ink outline. face may be any (top, bottom) pair of colours."""
    if shadow:
        drop_shadow(ctx, x, y, w, h, r, depth=max(8.0, h * 0.03))
    inset = 0.0
    if rim:
        rounded_rect(ctx, x, y, w, h, r)
        ctx.set_source(vertical_gradient(y, y + h, [(0, RIM_TOP), (0.5, RIM_MID), (1, RIM_LOW)]))
        ctx.fill_preserve()
        ctx.set_line_width(line)
        ctx.set_source_rgb(*INK)
        ctx.stroke()
        inset = max(6.0, min(w, h) * 0.02)
    fx, fy, fw, fh, fr = x + inset, y + inset, w - 2 * inset, h - 2 * inset, max(4.0, r - inset)
    rounded_rect(ctx, fx, fy, fw, fh, fr)
    ctx.set_source(vertical_gradient(fy, fy + fh, [(0, face[0]), (1, face[1])]))
    ctx.fill_preserve()
    ctx.set_line_width(line * 0.75)
    ctx.set_source_rgba(*INK, 0.85)
    ctx.stroke()
    # a sheen along the top edge
    rounded_rect(ctx, fx + fr * 0.5, fy + line, fw - fr, min(fh * 0.18, 40), fr * 0.6)
    ctx.set_source(vertical_gradient(fy, fy + min(fh * 0.18, 40), [(0, (1, 1, 1, 0.45)), (1, (1, 1, 1, 0.0))]))
    ctx.fill()


def ribbon(ctx, cx, cy, w, h, colour=None):
    """A banner with folded tails, for a page's title; returns the text box (x, y, w, h)."""
    colour = colour or rgb("berry")
    dark = mix(colour, INK, 0.45)
    tail = h * 0.55
    for side in (-1, 1):
        x0 = cx + side * (w / 2 - tail * 0.2)
        ctx.move_to(x0, cy - h * 0.3)
        ctx.line_to(x0 + side * tail * 1.3, cy - h * 0.3)
        ctx.line_to(x0 + side * tail * 0.9, cy + h * 0.15)
        ctx.line_to(x0 + side * tail * 1.3, cy + h * 0.6)
        ctx.line_to(x0, cy + h * 0.6)
        ctx.close_path()
        ctx.set_source_rgb(*dark)
        ctx.fill_preserve()
        ctx.set_line_width(3.5)
        ctx.set_source_rgb(*INK)
        ctx.stroke()
    rounded_rect(ctx, cx - w / 2, cy - h / 2, w, h, h * 0.3)
    ctx.set_source(vertical_gradient(cy - h / 2, cy + h / 2, [(0, mix(colour, (1, 1, 1), 0.25)), (1, colour)]))
    ctx.fill_preserve()
    ctx.set_line_width(4)
    ctx.set_source_rgb(*INK)
    ctx.stroke()
    return (cx - w / 2, cy - h / 2, w, h)


def key_cap(ctx, x, y, w, h, r=10):
    """A keyboard key: a pale cap on a darker base, for pictures that name keys."""
    rounded_rect(ctx, x, y + h * 0.12, w, h, r)
    ctx.set_source_rgb(*rgb("stonelight", 0.8))
    ctx.fill_preserve()
    ctx.set_line_width(3)
    ctx.set_source_rgb(*INK)
    ctx.stroke()
    rounded_rect(ctx, x, y, w, h * 0.9, r)
    ctx.set_source(vertical_gradient(y, y + h, [(0, rgb("white")), (1, rgb("pebble"))]))
    ctx.fill_preserve()
    ctx.set_line_width(3)
    ctx.set_source_rgb(*INK)
    ctx.stroke()


def sparkle(ctx, x, y, r, alpha=1.0):
    soft_blob(ctx, x, y, r * 2.2, rgb("goldlight"), 0.35 * alpha, 0.0)
    star_path(ctx, x, y, 4, r, r * 0.3, roundness=0.2)
    ctx.set_source_rgba(*rgb("white"), alpha)
    ctx.fill()


def dusk_backdrop(w=W, h=H, seed=31, dim=0.0):
    """The evening forest behind the menus (the loading picture's sky, clouds, hills and
    fireflies), optionally dimmed towards ink so panels stand out."""
    from loading import clouds, fireflies, hills, sky
    horizon = h * 0.62
    back, ctx = canvas(w, h)
    sky(ctx, w, h, horizon, seed=seed)
    cloudy = clouds(to_image(back), horizon, seed=seed + 3).convert("RGBA")
    surface, ctx = canvas(w, h)
    ctx.set_source_surface(image_surface(cloudy))
    ctx.paint()
    hills(ctx, w, h, horizon, seed=seed + 1)
    fireflies(ctx, w, h, seed=seed + 2, count=int(26 * w / W))
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(vertical_gradient(0, h, [(0, (*INK, 0.30 + dim)), (0.35, (*INK, dim)),
                                            (0.7, (*INK, dim)), (1, (*INK, 0.45 + dim))]))
    ctx.fill()
    return to_image(surface)


# --- a page: shapes and type in painting order ---------------------------------------------------

class Page:
    """A picture built in painting order: cairo shapes and PIL type interleave freely. Starts
    from a backdrop image (the dimmed dusk by default) or transparent."""

    def __init__(self, w=W, h=H, backdrop="dusk", seed=31, dim=0.25):
        self.w, self.h = w, h
        if backdrop == "dusk":
            base = dusk_backdrop(w, h, seed=seed, dim=dim)
        elif isinstance(backdrop, Image.Image):
            base = backdrop.convert("RGBA").resize((w, h), Image.LANCZOS) if backdrop.size != (w, h) \
                else backdrop.convert("RGBA")
        else:
            base = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        self.surface, self.ctx = canvas(w, h)
        self.ctx.set_source_surface(image_surface(base))
        self.ctx.paint()
        self._items = []

    def _flush(self):
        """Puts pending type onto the surface, so later shapes paint over it."""
        if not self._items:
            return
        img = Image.alpha_composite(to_image(self.surface), text_layer((self.w, self.h), self._items))
        self._items = []
        self.surface, self.ctx = canvas(self.w, self.h)
        self.ctx.set_source_surface(image_surface(img))
        self.ctx.paint()

    def shapes(self):
        """The cairo context to paint on, after every piece of type given so far."""
        self._flush()
        return self.ctx

    def paste(self, img, x, y, w=None, h=None):
        """An image (for instance a screenshot of the game) placed at (x, y), optionally resized."""
        ctx = self.shapes()
        if w and h and (w, h) != img.size:
            img = img.convert("RGBA").resize((int(w), int(h)), Image.LANCZOS)
        ctx.set_source_surface(image_surface(img), x, y)
        ctx.paint()

    def panel(self, x, y, w, h, **kw):
        panel(self.shapes(), x, y, w, h, **kw)

    def picture(self, img, x, y, w, h, r=22, line=4.0):
        """A picture (a still of the game) cropped to fill w x h, in a rounded frame with a rim."""
        ctx = self.shapes()
        iw, ih = img.size
        scale = max(w / iw, h / ih)
        cw, ch = w / scale, h / scale
        left, top = (iw - cw) / 2, (ih - ch) / 2
        crop = img.convert("RGBA").crop((int(left), int(top), int(left + cw), int(top + ch)))
        crop = crop.resize((int(round(w)), int(round(h))), Image.LANCZOS)
        drop_shadow(ctx, x, y, w, h, r, depth=8)
        ctx.save()
        rounded_rect(ctx, x, y, w, h, r)
        ctx.clip()
        ctx.set_source_surface(image_surface(crop), x, y)
        ctx.paint()
        ctx.restore()
        rounded_rect(ctx, x, y, w, h, r)
        ctx.set_line_width(line * 2.2)
        ctx.set_source_rgb(*RIM_MID)
        ctx.stroke_preserve()
        ctx.set_line_width(line)
        ctx.set_source_rgb(*INK)
        ctx.stroke()

    def text(self, text, x, y, px=BODY_PX, colour=BODY, anchor="mm", bold=True, outline=0, shadow=0,
             outline_colour=INK):
        assert px >= BODY_MIN or px >= 20 and outline, "menu type stays legible at 800 x 600"
        self._items.append(dict(text=text, x=x, y=y, px=px, colour=colour, anchor=anchor, bold=bold,
                                outline=outline, shadow=shadow, outline_colour=outline_colour))

    def title(self, text, y=70, px=TITLE_PX, ribbon_colour=None):
        """A page title on a ribbon across the top."""
        w = text_width(text, px) + 120
        ribbon(self.shapes(), self.w / 2, y, w, px * 1.45, ribbon_colour)
        self.text(text, self.w / 2, y + 2, px, TITLE, outline=3, shadow=4)

    def paragraph(self, text, x, y, width, px=BODY_PX, colour=BODY, gap=1.35, bold=True):
        """Left-aligned wrapped text from (x, y) top; returns the y below the last line."""
        for line in wrap(text, px, width, bold):
            self.text(line, x, y, px, colour, anchor="la", bold=bold)
            y += px * gap
        return y

    def image(self):
        self._flush()
        return to_image(self.surface)


# --- buttons ------------------------------------------------------------------------------------

HOVER_FRAMES = 6   # frames of a hover animation; the sheet holds them in one row


def _ease(t):
    return t * t * (3 - 2 * t)


def _frame_canvas(fw, fh, frames):
    return canvas(fw * frames, fh)


def button_sheet(label, fw=256, fh=128, frames=HOVER_FRAMES, cool=False, icon=None, px=None):
    """A pill button with a label, frames in one row: frame 0 at rest, the last fully hovered (the
    body swells, warms to gold, a glow and a sparkle come up). icon(ctx, cx, cy, size, t) may draw
    a small picture left of the label."""
    surface, ctx = _frame_canvas(fw, fh, frames)
    rest, hover = (BUTTON_COOL, BUTTON_COOL_HOVER) if cool else (BUTTON_FACE, BUTTON_HOVER)
    px = px or int(fh * 0.33)
    items = []
    for f in range(frames):
        t = _ease(f / max(1, frames - 1))
        ox = f * fw
        scale = 0.88 + 0.08 * t
        bw, bh = fw * scale * 0.94, fh * scale * 0.72
        cx, cy = ox + fw / 2, fh / 2 - 2 * t
        x, y = cx - bw / 2, cy - bh / 2
        ctx.save()
        ctx.rectangle(ox, 0, fw, fh)
        ctx.clip()
        if t > 0:
            soft_blob(ctx, cx, cy, bw * 0.62, rgb("goldlight"), 0.45 * t, 0.35)
        drop_shadow(ctx, x, y, bw, bh, bh / 2, depth=6 + 2 * (1 - t), alpha=0.4)
        rounded_rect(ctx, x, y, bw, bh, bh / 2)
        top, low = mix(rest[0], hover[0], t), mix(rest[1], hover[1], t)
        ctx.set_source(vertical_gradient(y, y + bh, [(0, mix(top, (1, 1, 1), 0.25)), (0.5, top), (1, low)]))
        ctx.fill_preserve()
        ctx.set_line_width(4)
        ctx.set_source_rgb(*INK)
        ctx.stroke()
        # the glossy upper half
        rounded_rect(ctx, x + bh * 0.3, y + 5, bw - bh * 0.6, bh * 0.36, bh * 0.18)
        ctx.set_source_rgba(1, 1, 1, 0.30 + 0.15 * t)
        ctx.fill()
        label_x = cx
        if icon:
            icon(ctx, x + bh * 0.62, cy, bh * 0.62, t)
            label_x = cx + bh * 0.28
        if t > 0.3:
            sparkle(ctx, x + bw - bh * 0.45, y + bh * 0.22, bh * 0.16 * t, min(1.0, t * 1.4))
        ctx.restore()
        lp = px
        room = bw - (bh * 1.3 if icon else bh * 0.6)
        while lp > 16 and text_width(label, lp) > room:
            lp -= 1
        items.append(dict(text=label, x=label_x, y=cy + 2, px=lp, colour=rgb("cream", 1.3), outline=2.5,
                          shadow=0))
    img = Image.alpha_composite(to_image(surface), text_layer((fw * frames, fh), items))
    return img


def round_button_sheet(fw, fh, draw_symbol, frames=HOVER_FRAMES, face=None, hover_face=None):
    """A round button (arrows, plus and minus, toggles), frames in one row as button_sheet.
    draw_symbol(ctx, cx, cy, r, t) paints the symbol; t runs 0..1 over the hover."""
    surface, ctx = _frame_canvas(fw, fh, frames)
    face = face or BUTTON_COOL
    hover_face = hover_face or BUTTON_HOVER
    for f in range(frames):
        t = _ease(f / max(1, frames - 1))
        ox = f * fw
        cx, cy = ox + fw / 2, fh / 2 - 2 * t
        r = min(fw, fh) * (0.36 + 0.04 * t)
        ctx.save()
        ctx.rectangle(ox, 0, fw, fh)
        ctx.clip()
        if t > 0:
            soft_blob(ctx, cx, cy, r * 1.45, rgb("goldlight"), 0.5 * t, 0.3)
        for i in range(5, 0, -1):
            ctx.arc(cx, cy + r * 0.12, r + i * 1.6, 0, 2 * math.pi)
            ctx.set_source_rgba(*INK, 0.07)
            ctx.fill()
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        top, low = mix(face[0], hover_face[0], t), mix(face[1], hover_face[1], t)
        ctx.set_source(vertical_gradient(cy - r, cy + r, [(0, mix(top, (1, 1, 1), 0.25)), (0.55, top), (1, low)]))
        ctx.fill_preserve()
        ctx.set_line_width(max(3.0, r * 0.08))
        ctx.set_source_rgb(*INK)
        ctx.stroke()
        ctx.save()
        ctx.translate(cx, cy - r * 0.45)
        ctx.scale(r * 0.62, r * 0.3)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source_rgba(1, 1, 1, 0.3 + 0.15 * t)
        ctx.fill()
        draw_symbol(ctx, cx, cy, r, t)
        ctx.restore()
    return to_image(surface)


def _stroke_symbol(ctx, r):
    ctx.set_line_join(1)  # round
    ctx.set_line_cap(1)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(r * 0.26)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*rgb("cream", 1.3))
    ctx.set_line_width(r * 0.14)
    ctx.stroke()


def arrow_symbol(direction):
    """A chevron pointing right (+1) or left (-1) that nudges forward on hover."""
    def draw(ctx, cx, cy, r, t):
        d = direction
        x0 = cx - d * r * 0.18 + d * r * 0.1 * t
        ctx.move_to(x0 - d * r * 0.1, cy - r * 0.42)
        ctx.line_to(x0 + d * r * 0.32, cy)
        ctx.line_to(x0 - d * r * 0.1, cy + r * 0.42)
        _stroke_symbol(ctx, r)
    return draw


def plus_symbol(ctx, cx, cy, r, t):
    a = r * (0.42 + 0.04 * t)
    ctx.move_to(cx - a, cy)
    ctx.line_to(cx + a, cy)
    ctx.move_to(cx, cy - a)
    ctx.line_to(cx, cy + a)
    _stroke_symbol(ctx, r)


def minus_symbol(ctx, cx, cy, r, t):
    a = r * (0.42 + 0.04 * t)
    ctx.move_to(cx - a, cy)
    ctx.line_to(cx + a, cy)
    _stroke_symbol(ctx, r)


def screen_symbol(ctx, cx, cy, r, t):
    """Four corner brackets opening outwards: full screen."""
    a = r * (0.36 + 0.06 * t)
    b = r * 0.2
    for sx in (-1, 1):
        for sy in (-1, 1):
            ctx.move_to(cx + sx * a, cy + sy * (a - b))
            ctx.line_to(cx + sx * a, cy + sy * a)
            ctx.line_to(cx + sx * (a - b), cy + sy * a)
    _stroke_symbol(ctx, r)


def slider_track(ctx, x0, x1, cy, thickness=26, steps=10):
    """A groove from x0 to x1 with a tick at every tenth, the fill of a volume slider."""
    rounded_rect(ctx, x0 - thickness / 2, cy - thickness / 2, x1 - x0 + thickness, thickness, thickness / 2)
    ctx.set_source(vertical_gradient(cy - thickness / 2, cy + thickness / 2,
                                     [(0, mix(INK, rgb("dusk"), 0.5)), (1, rgb("slate"))]))
    ctx.fill_preserve()
    ctx.set_line_width(3.5)
    ctx.set_source_rgb(*INK)
    ctx.stroke()
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i / steps
        ctx.arc(x, cy, 3.2 if i % 5 else 4.6, 0, 2 * math.pi)
        ctx.set_source_rgba(*rgb("goldlight"), 0.85)
        ctx.fill()


def knob(size=64):
    """The slider knob: a gold acorn-cap disc with a ring, on transparency."""
    surface, ctx = canvas(size, size)
    c, r = size / 2, size * 0.40
    for i in range(4, 0, -1):
        ctx.arc(c, c + r * 0.12, r + i * 1.2, 0, 2 * math.pi)
        ctx.set_source_rgba(*INK, 0.09)
        ctx.fill()
    ctx.arc(c, c, r, 0, 2 * math.pi)
    ctx.set_source(vertical_gradient(c - r, c + r, [(0, RIM_TOP), (0.5, RIM_MID), (1, RIM_LOW)]))
    ctx.fill_preserve()
    ctx.set_line_width(size * 0.055)
    ctx.set_source_rgb(*INK)
    ctx.stroke()
    ctx.arc(c, c, r * 0.5, 0, 2 * math.pi)
    ctx.set_source_rgb(*rgb("berry"))
    ctx.fill_preserve()
    ctx.set_line_width(size * 0.04)
    ctx.set_source_rgb(*INK)
    ctx.stroke()
    ctx.arc(c - r * 0.3, c - r * 0.35, r * 0.18, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.fill()
    return to_image(surface)


__all__ = ["W", "H", "INK", "CARD", "CARD_LOW", "TITLE", "BODY", "ACCENT", "SOFT", "TITLE_PX", "HEADING_PX",
           "BODY_PX", "BODY_MIN", "HOVER_FRAMES", "font", "text_width", "wrap", "text_layer", "image_surface",
           "drop_shadow", "panel", "ribbon", "key_cap", "sparkle", "dusk_backdrop", "Page", "button_sheet",
           "round_button_sheet", "arrow_symbol", "plus_symbol", "minus_symbol", "screen_symbol",
           "slider_track", "knob", "save_png", "rgb", "mix"]
